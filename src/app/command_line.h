#pragma once
// The command line of the game: `tidepaws play [options]`.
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
};

/// Reads the words after `play`. On a bad word returns false with a one-line reason in `error`.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error);

/// The usage text (ends with a newline).
const char* UsageText();
