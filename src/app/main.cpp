// The game's entry point: reads the command and hands over to it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/debug_overlay.h"
#include "app/game_level.h"
#include "app/game_probe.h"
#include "app/play.h"
#include "app/recording_services.h"
#include "app/report.h"
#include "app/sales_recorder.h"
#include "app/sim.h"
#include "events/game_types.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "platform/services/services.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/sqlite_stored_settings.h"

namespace {
// F3: who the player is and what the progress record holds, live.
void AddGameLines(DebugLines& lines) {
    const char* state = PlayerStateName();
    lines.Addf("player: %s", state ? state : "-");
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    const Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
    if (!data) {
        lines.Add("PlayerData: not loaded");
        return;
    }
    lines.Addf("PlayerData: Money %d  CurrentFishLevel %d  CurrentZoneLevel %d", data->Money, data->CurrentFishLevel,
               data->CurrentZoneLevel);
    lines.Addf("            IsVibration %s  isFirstLaunch %s", data->IsVibration ? "true" : "false",
               data->isFirstLaunch ? "true" : "false");
    if (data->ZooConfigurations)
        for (const ZooConfigurationSave& zoo : *data->ZooConfigurations)
            lines.Addf("            %s level %d", ToString(zoo.zooType), zoo.level);
    else
        lines.Add("            ZooConfigurations: none yet");
    lines.Add("GameData: (no fields)");
}

int Play(const PlayOptions& options) {
    GameLevel level;
    try {
        level = LoadGameLevel(DefaultLevelPath());
    } catch (const LevelError& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitUsage;
    }

    // Progress goes to the player's database, analytics beside it; a screenshot run without an
    // explicit directory keeps everything in memory so that it never touches a real save.
    const bool persistent = options.screenshotPath.empty() || !options.dataDir.empty();
    std::unique_ptr<SqliteStoredSettings> fileStore;
    std::unique_ptr<JsonLinesAnalytics> analyticsFile;
    NativeHaptics haptics;
    SystemWebBrowser browser;
    if (persistent) {
        try {
            const std::filesystem::path dir = DataDirectory::Open(options.dataDir);
            fileStore = std::make_unique<SqliteStoredSettings>(dir / SqliteStoredSettings::kFileName);
            analyticsFile = std::make_unique<JsonLinesAnalytics>(dir / JsonLinesAnalytics::kFileName);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tidepaws: cannot open the save: %s\n", e.what());
            return kExitFailure;
        }
    }
    // A run that reports keeps the design events it sends (passing them on to the file as usual).
    const bool reporting = !options.reportPath.empty();
    RecordingAnalytics recordedAnalytics(analyticsFile.get());
    IAnalytics* analytics = reporting ? static_cast<IAnalytics*>(&recordedAnalytics) : analyticsFile.get();

    std::unique_ptr<SalesRecorder> sales;
    PlayHooks hooks;
    hooks.buildScene = [&](World& world) {
        // Without a file the world's own in-memory store and sink serve; only a window the player
        // sits at may start a browser.
        Services& services = world.services();
        if (fileStore) services.storedSettings = fileStore.get();
        if (analytics) services.analytics = analytics;
        services.haptics = &haptics;
        if (options.screenshotPath.empty()) services.webBrowser = &browser;
        BuildGameScene(world, level);
        if (reporting) sales = std::make_unique<SalesRecorder>(world);
    };
    hooks.debugLines = AddGameLines;
    if (reporting) {
        hooks.afterFrame = [&](World&) { sales->AfterFrame(); };
        hooks.finished = [&](const World& world, const PlayRun& ran) {
            // Frames follow the wall clock here, so there is no one frame time to give.
            RunDescription run;
            run.level = level.label;
            run.seconds = options.seconds;
            run.input = "window";
            run.frames = ran.frames;
            run.simulatedTime = world.time();
            const std::string text =
                ReportText(MakeReport(run, world, {&recordedAnalytics, nullptr, &sales->sales(), ran.frameStats, nullptr}));
            sales.reset();
            if (WriteReportFile(options.reportPath, text)) return true;
            std::fprintf(stderr, "tidepaws: cannot write the report to %s\n", options.reportPath.c_str());
            return false;
        };
    }
    const int status = RunPlay(options, hooks);
    sales.reset();
    fileStore.reset();  // closed before the headless run below opens the same database

    if (status != kExitNoDisplay || options.headlessFallbackSeconds < 0 || !options.screenshotPath.empty()) return status;
    // RunPlay has said in its one line that the autopilot runs instead.
    SimOptions sim;
    sim.seconds = options.headlessFallbackSeconds;
    sim.autopilot = true;
    sim.dataDir = options.dataDir;
    sim.reportPath = options.reportPath;
    return RunSim(sim);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(UsageText(), stderr);
        return kExitUsage;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    std::string error;
    if (command == "play") {
        PlayOptions options;
        if (!ParsePlayOptions(args, options, error)) {
            std::fprintf(stderr, "tidepaws: %s\n", error.c_str());
            std::fputs(UsageText(), stderr);
            return kExitUsage;
        }
        return Play(options);
    }
    if (command == "sim") {
        SimOptions options;
        if (!ParseSimOptions(args, options, error)) {
            std::fprintf(stderr, "tidepaws: %s\n", error.c_str());
            std::fputs(UsageText(), stderr);
            return kExitUsage;
        }
        return RunSim(options);
    }
    std::fprintf(stderr, "tidepaws: unknown command '%s'\n", command.c_str());
    std::fputs(UsageText(), stderr);
    return kExitUsage;
}
