/*
 * Plays one game from options to exit status: it loads the inputs, steps a session over storage in
 * the data directory, then saves the settings and delivers the report. The two try blocks decide
 * the status, since a script or level error caught by the first is a usage error and an exception
 * caught by the second is a failure. The session works through pointers to the level, script and
 * stores, so these are all declared ahead of it.
 */
#include "app/sim.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/game_level.h"
#include "app/input_script.h"
#include "app/sim_session.h"
#include "platform/log/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/sqlite_stored_settings.h"

namespace {
// Tests the script first because the session ignores the autopilot when it has a script; the
// report then names what really steered.
const char* InputKind(const SimOptions& o) {
    if (!o.inputPath.empty()) return "script";
    return o.autopilot ? "autopilot" : "none";
}
}  // namespace

int RunSim(const SimOptions& options) {
    // The game's own progress lines would drown the report; warnings and errors still show.
    Log::SetStderrLevel(LogLevel::Warning);

    std::optional<InputScript> script;
    std::optional<GameLevel> level;
    try {
        if (!options.inputPath.empty()) script = InputScript::Load(options.inputPath);
        level = LoadGameLevel(options.levelPath.empty() ? DefaultLevelPath() : std::filesystem::path(options.levelPath));
    } catch (const InputScriptError& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitUsage;
    } catch (const LevelError& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitUsage;
    }

    try {
        const std::filesystem::path dataDir = DataDirectory::Open(options.dataDir);
        SqliteStoredSettings store(dataDir / SqliteStoredSettings::kFileName);
        JsonLinesAnalytics analyticsFile(dataDir / JsonLinesAnalytics::kFileName);

        SimSetup setup;
        setup.level = &*level;
        setup.dt = options.dt;
        setup.seed = options.seed;
        setup.script = script ? &*script : nullptr;
        setup.autopilot = options.autopilot;
        setup.analyticsFile = &analyticsFile;
        setup.storedSettings = &store;

        // Rounded, so that 180 s of 0.0166667 s frames is 10800 frames and not 10799.
        const long long frames = std::llround(static_cast<double>(options.seconds) / options.dt);
        // Declared outside the block below because the report text is needed after the session has
        // gone.
        std::string text;
        {
            // The session ends with this block, before the settings are saved, so its world can
            // change nothing in the store after the save.
            SimSession session(setup);
            for (long long i = 0; i < frames; ++i) session.RunFrame();
            RunDescription run;
            run.level = level->label;
            run.seed = options.seed;
            run.dt = options.dt;
            run.seconds = options.seconds;
            run.input = InputKind(options);
            text = ReportText(session.Report(run));
        }
        store.Save();

        // Printed before the file is tried, so a report path that cannot be written still leaves
        // the report on stdout.
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        if (!options.reportPath.empty() && !WriteReportFile(options.reportPath, text)) {
            std::fprintf(stderr, "tidepaws: cannot write the report to %s\n", options.reportPath.c_str());
            return kExitFailure;
        }
        return kExitOk;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitFailure;
    }
}
