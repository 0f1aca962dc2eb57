#pragma once
// The command line of the game: `tidepaws play [options]` and `tidepaws sim [options]`.
#include <string>
#include <vector>

/// Process exit statuses, so scripts can tell the cases apart.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailure = 1,    // something went wrong while running (GL, writing a file)
    kExitUsage = 2,      // unknown command or flag, bad value
    kExitNoDisplay = 3,  // no display to open a window on
};

struct PlayOptions {
    /// When set, render without showing a window and write the last frame here as PNG.
    std::string screenshotPath;
    /// Simulated seconds to run (fixed 1/60 s frames); negative: until the window closes.
    float seconds = -1.0f;
    int width = 540, height = 960;
    /// When set (>= 0) and no display can be opened for a window: run this many simulated seconds
    /// of the autopilot headless instead and print its report.
    float headlessFallbackSeconds = -1.0f;
    /// Where progress is saved; empty: the player's data directory (a screenshot run without it
    /// keeps progress in memory, so it never touches a real save).
    std::string dataDir;
    /// When set: when the run ends, write the same report as `tidepaws sim` to this file.
    std::string reportPath;
};

/// `tidepaws sim`: the same game without a window, for a fixed number of simulated seconds.
struct SimOptions {
    /// The level file; empty means the shipped harbour level.
    std::string levelPath;
    /// Simulated seconds to run (required).
    float seconds = -1.0f;
    /// Length of every frame in simulated seconds.
    float dt = 0.0166667f;
    int seed = 0;
    /// Where stored settings and analytics go; empty: the usual data directory.
    std::string dataDir;
    /// A joystick script (docs/input-script.md); empty: no script.
    std::string inputPath;
    /// Steer with the autopilot instead of a script.
    bool autopilot = false;
    /// Also write the report to this file.
    std::string reportPath;
};

/// Reads the words after `play`. On a bad word returns false with a one-line reason in `error`.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error);

/// Reads the words after `sim`; same contract as ParsePlayOptions.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error);

/// The usage text (ends with a newline).
const char* UsageText();
