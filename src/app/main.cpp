// The game's entry point: reads the command and hands over to it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_level.h"
#include "app/play.h"
#include "app/sim.h"

namespace {
int Play(const PlayOptions& options) {
    GameLevel level;
    try {
        level = LoadGameLevel(DefaultLevelPath());
    } catch (const LevelError& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitUsage;
    }
    PlayHooks hooks;
    hooks.buildScene = [&level](World& world) { BuildGameScene(world, level); };
    const int status = RunPlay(options, hooks);
    if (status != kExitNoDisplay || options.headlessFallbackSeconds < 0 || !options.screenshotPath.empty()) return status;
    // RunPlay has said in its one line that the autopilot runs instead.
    SimOptions sim;
    sim.seconds = options.headlessFallbackSeconds;
    sim.autopilot = true;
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
