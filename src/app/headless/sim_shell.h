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

/// The shortest frame a run may step: below it a run is all bookkeeping and no game.
inline constexpr float kMinSimDt = 0.0001f;
/// The most frames one run may step: a day of 60 fps frames and then some.
inline constexpr long long kMaxSimFrames = 10'000'000;

/// Frames a run of these options steps: seconds / dt, rounded, so that 180 s of 0.0166667 s frames
/// is 10800 frames and not 10799.
long long SimFrames(const SimOptions& options);

/// Runs the simulation. Returns an ExitStatus: kExitUsage for a bad level or input script (with
/// one line naming the file, the JSON path and the rule), kExitFailure when the data directory
/// cannot be opened (another game uses it, its settings table is not the game's), the report file
/// cannot be written or some progress could not be saved by the end (the report is printed all the
/// same), else kExitOk. The report goes to stdout.
int RunSim(const SimOptions& options);
