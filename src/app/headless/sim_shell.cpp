#include "app/headless/sim_shell.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/session/exit_status.h"
#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "app/session/native_save.h"
#include "platform/log/log.h"

int RunSim(const SimOptions& options) {
    // The game's own progress lines would drown the report; warnings and errors still show.
    Log::SetStderrLevel(LogLevel::Warning);

    const std::optional<GamePlan> plan = LoadGamePlan(options);
    if (!plan) return kExitUsage;

    try {
        NativeSave save(options.dataDir);
        // Rounded, so that 180 s of 0.0166667 s frames is 10800 frames and not 10799.
        const long long frames = std::llround(static_cast<double>(options.seconds) / options.dt);
        std::string text, unsaved;
        {
            GameSession session(*plan, save.Backends());
            for (long long i = 0; i < frames; ++i) session.RunFrame(options.dt);
            text = ReportText(session.Report(options.dt, options.seconds, "none"));
            unsaved = session.FinishSaving();
        }
        save.store.Save();

        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        if (!options.reportPath.empty() && !WriteReportFile(options.reportPath, text)) {
            std::fprintf(stderr, "tidepaws: cannot write the report to %s\n", options.reportPath.c_str());
            return kExitFailure;
        }
        // The report is out all the same: it says what the run did, only not all of it was kept.
        if (!unsaved.empty()) {
            std::fprintf(stderr, "tidepaws: %s\n", unsaved.c_str());
            return kExitFailure;
        }
        return kExitOk;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitFailure;
    }
}
