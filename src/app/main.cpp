// The game's entry point: reads the command and hands over to it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/play.h"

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
        return RunPlay(options, PlayHooks{});
    }
    std::fprintf(stderr, "tidepaws: unknown command '%s'\n", command.c_str());
    std::fputs(UsageText(), stderr);
    return kExitUsage;
}
