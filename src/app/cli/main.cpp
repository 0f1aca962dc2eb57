// The game's entry point: reads the command and hands over to its shell.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/flags.h"
#include "app/cli/output_paths.h"
#include "app/cli/standard_descriptors.h"
#include "app/cli/usage.h"
#include "app/plot/economy_plot.h"
#include "app/session/exit_status.h"

namespace {
// Returns the exit status as well, so a caller can print the reason and leave main in one
// statement.
int Usage(const std::string& error) {
    std::fprintf(stderr, "tidepaws: %s\n", error.c_str());
    std::fputs(UsageText(), stderr);
    return kExitUsage;
}

// Falls back to a headless run only when the display is missing, a fallback time of 0 or more is
// set, and no screenshot was asked for.
int Play(const PlayOptions& options) {
    const int status = RunPlay(options);
    if (status != kExitNoDisplay || options.headlessFallbackSeconds < 0 || !options.screenshotPath.empty()) return status;
    // RunPlay has said in its one line that the same game runs headless instead.
    SimOptions sim;
    // Copies just the shared session part; the fields SimOptions adds, such as dt, keep their
    // defaults.
    static_cast<SessionOptions&>(sim) = options;
    sim.seconds = options.headlessFallbackSeconds;
    // An input script keeps the steering if there is one, so the two are never set together, as
    // CheckSteering demands.
    sim.autopilot = options.inputPath.empty();
    return RunSim(sim);
}
}  // namespace

int main(int argc, char** argv) {
    HoldStandardDescriptors();
    // Guards argv[1] and the argv + 2 below.
    if (argc < 2) {
        std::fputs(UsageText(), stderr);
        return kExitUsage;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    std::string error;
    if (command == "play") {
        PlayOptions options;
        // The paths are checked only after a successful parse, and before the run starts. Standard
        // output counts as an output here only if the headless fallback may run.
        if (!ParsePlayOptions(args, options, error) || !CheckOutputPaths(options, options.screenshotPath, options.headlessFallbackSeconds >= 0, error))
            return Usage(error);
        return Play(options);
    }
    if (command == "sim") {
        SimOptions options;
        if (!ParseSimOptions(args, options, error) || !CheckOutputPaths(options, "", true, error)) return Usage(error);
        return RunSim(options);
    }
    if (command == "plot") return RunPlot(args);
    return Usage("unknown command '" + command + "'");
}
