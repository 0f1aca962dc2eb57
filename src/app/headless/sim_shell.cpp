#include "app/headless/sim_shell.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/session/exit_status.h"
#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "app/session/native_save.h"
#include "app/session/run_end.h"
#include "app/session/stop_signal.h"
#include "platform/log/log.h"

long long SimFrames(const SimOptions& options) { return std::llround(static_cast<double>(options.seconds) / options.dt); }

int RunSim(const SimOptions& options) {
    // The game's own progress lines would drown the report; warnings and errors still show.
    Log::SetStderrLevel(LogLevel::Warning);
    CatchStopSignals();

    const std::optional<GamePlan> plan = LoadGamePlan(options);
    if (!plan) return kExitUsage;

    try {
        NativeSave save(options.dataDir);
        const long long frames = SimFrames(options);
        std::string text, unsaved;
        {
            GameSession session(*plan, save.Backends());
            for (long long i = 0; i < frames && !StopSignal(); ++i) session.RunFrame(options.dt);
            text = ReportText(session.Report(options.dt, options.seconds, "none"));
            unsaved = session.FinishSaving();
        }

        const bool printed = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        if (!printed) {
            std::fprintf(stderr, "tidepaws: cannot write the report to the standard output\n");
            return kExitFailure;
        }
        return FinishRun(options.reportPath, text, unsaved);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitFailure;
    }
}
