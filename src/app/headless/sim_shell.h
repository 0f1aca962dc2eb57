#pragma once
// `tidepaws sim`: the headless shell. It runs a game for a number of game seconds in frames of one
// fixed length, with no input of its own (the plan's script or autopilot steers, or nothing does),
// keeps pulses instead of playing them, and prints the report.
//
// Order matters for bad input: the input script and the level are read and checked first; only
// then is the data directory opened, so a run refused for a bad file writes nothing there.
#include "app/session/session_options.h"

struct SimOptions : SessionOptions {
    /// Length of every frame in game seconds.
    float dt = 0.0166667f;
};

/// Runs the simulation. Returns an ExitStatus: kExitUsage for a bad level or input script (with
/// one line naming the file, the JSON path and the rule), kExitFailure when the data directory
/// cannot be opened (another game uses it, its settings table is not the game's), the report file
/// cannot be written or some progress could not be saved by the end (the report is printed all the
/// same), else kExitOk. The report goes to stdout.
int RunSim(const SimOptions& options);
