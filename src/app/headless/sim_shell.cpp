#include "app/headless/sim_shell.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/session/exit_status.h"
#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "app/session/native_save.h"
#include "app/session/run_end.h"
#include "app/session/stop_signal.h"
#include "platform/log/log.h"

long long SimFrames(const SimOptions& options) { return std::llround(static_cast<double>(options.seconds) / options.dt); }

namespace {
// The notice the window shows, as one line, with where each old save is kept.
std::string DamagedSavesLine(const std::vector<Tolvar::DamagedRecord>& damaged) {
    if (damaged.empty()) return {};
    std::string keys;
    for (const Tolvar::DamagedRecord& r : damaged) keys += (keys.empty() ? "" : ", ") + r.damagedKey;
    return std::string(Tolvar::DamagedRecords::kTitle) + ": " + Tolvar::DamagedRecords::Line(damaged) + " (under " + keys +
           "; docs/save-format.md says how to restore it)";
}
}  // namespace

int RunSim(const SimOptions& options) {
    // The game's own progress lines would drown the report; warnings and errors still show.
    Log::SetStderrLevel(LogLevel::Warning);
    CatchStopSignals();

    const std::optional<GamePlan> plan = LoadGamePlan(options);
    if (!plan) return kExitUsage;

    RunOutputs outputs;
    outputs.reportPath = options.reportPath;
    outputs.print = true;
    NoteStopSignals();
    try {
        NativeSave save(options.dataDir);
        const long long frames = SimFrames(options);
        {
            GameSession session(*plan, save.Backends());
            for (long long i = 0; i < frames && !StopSignal(); ++i) session.RunFrame(options.dt);
            outputs.reportText = ReportText(session.Report(options.dt, options.seconds, "none"));
            outputs.unsaved = session.FinishSaving();
            outputs.damaged = DamagedSavesLine(session.damagedSaves());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitFailure;
    }
    // The save is closed and its directory free for the next game: a report that no one reads (a
    // full pipe) may hold this process, but a signal still ends it, and nothing is lost by then.
    EndAtOnceOnStopSignals();
    return FinishRun(outputs);
}
