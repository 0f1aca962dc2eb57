#pragma once
// `tidepaws sim`: runs the game headless for a number of simulated seconds and prints the report.
//
// Order matters for bad input: the input script and the level are read and checked first; only
// then is the data directory opened, so a run refused for a bad file writes nothing there.
#include "app/command_line.h"

/// Runs the simulation. Returns an ExitStatus: kExitUsage for a bad level or input script (with
/// one line naming the file, the JSON path and the rule), kExitFailure when the data directory or
/// the report file cannot be written, else kExitOk. The report goes to stdout.
int RunSim(const SimOptions& options);
