// The game's entry point: reads the command and hands over to it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/demo_scene.h"
#include "app/hud_renderer.h"
#include "app/play.h"
#include "platform/scene/world.h"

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
    if (command == "play") {
        PlayOptions options;
        std::string error;
        if (!ParsePlayOptions(args, options, error)) {
            std::fprintf(stderr, "tidepaws: %s\n", error.c_str());
            std::fputs(UsageText(), stderr);
            return kExitUsage;
        }
        PlayHooks hooks;
        hooks.drawHud = [](HudRenderer& hud, const RenderView& view, const World& world) {
            DrawDemoHud(hud, view, static_cast<float>(world.time()));
        };
        return RunPlay(options, hooks);
    }
    std::fprintf(stderr, "tidepaws: unknown command '%s'\n", command.c_str());
    std::fputs(UsageText(), stderr);
    return kExitUsage;
}
