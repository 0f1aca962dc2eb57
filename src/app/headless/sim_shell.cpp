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
#include "app/session/starting_save.h"
#include "app/session/stop_signal.h"
#include "platform/log/log.h"
#include "platform/storage/memory_stored_settings.h"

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
    const InputRecording* replay = plan->replay ? &*plan->replay : nullptr;
    if (!replay && options.seconds < 0) {
        std::fprintf(stderr, "tidepaws: sim needs --seconds N: of the input scripts, only a recording says how long it runs\n");
        return kExitUsage;
    }

    RunOutputs outputs;
    outputs.reportPath = options.reportPath;
    outputs.recordPath = options.recordPath;
    outputs.print = true;
    NoteStopSignals();
    try {
        // A replay plays on the save it recorded, kept in memory: it opens no data directory.
        std::optional<NativeSave> save;
        MemoryStoredSettings replaySave;
        if (replay) RestoreStartingSave(replaySave, replay->save);
        else save.emplace(options.dataDir);
        {
            GameSession session(*plan, save ? save->Backends() : ShellBackends{&replaySave});
            if (replay) {
                // Its own frames, each as long as it was; --seconds ends it early as it ends a window's run.
                float ran = 0;
                for (size_t i = 0; i < replay->frames.size() && !StopSignal() && (options.seconds < 0 || ran < options.seconds); ++i) {
                    session.RunFrame(replay->frames[i]);
                    ran += replay->frames[i];
                }
            } else {
                const long long frames = SimFrames(options);
                for (long long i = 0; i < frames && !StopSignal(); ++i) session.RunFrame(options.dt);
            }
            outputs.reportText = ReportText(session.Report(replay ? 0.0f : options.dt, options.seconds, "none"));
            outputs.recordText = session.RecordingText();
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
