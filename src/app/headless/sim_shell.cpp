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

    try {
        NativeSave save(options.dataDir);
        const long long frames = SimFrames(options);
        std::string text, unsaved, damaged;
        {
            GameSession session(*plan, save.Backends());
            for (long long i = 0; i < frames && !StopSignal(); ++i) session.RunFrame(options.dt);
            text = ReportText(session.Report(options.dt, options.seconds, "none"));
            unsaved = session.FinishSaving();
            damaged = DamagedSavesLine(session.damagedSaves());
        }
        save.store.Save();

        const bool printed = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        if (!printed) {
            std::fprintf(stderr, "tidepaws: cannot write the report to the standard output\n");
            return kExitFailure;
        }
        // What the window and the page show the player, said once here too (the run's status is
        // that of a good run: the game went on from a new start, and the old save is kept).
        if (!damaged.empty()) std::fprintf(stderr, "tidepaws: %s\n", damaged.c_str());
        return FinishRun(options.reportPath, text, unsaved);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitFailure;
    }
}
