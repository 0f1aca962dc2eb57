#pragma once
// `tidepaws play`: the desktop shell. It opens the window (or, for a screenshot, a hidden one),
// feeds the window's mouse and keys to the game's input, runs a frame per wall-clock tick (fixed
// 1/60 s frames for a screenshot) and draws each one; haptic pulses go to the desktop's device.
#include <string>

#include "app/session/session_options.h"

struct PlayOptions : SessionOptions {
    /// When set, render without showing a window and write the last frame here as PNG. Without an
    /// explicit data directory such a run keeps progress in memory, so it never touches a real save.
    std::string screenshotPath;
    int width = 540, height = 960;
    /// When set (>= 0) and no display can be opened for a window: the caller runs this many game
    /// seconds headless instead (RunPlay only says so).
    float headlessFallbackSeconds = -1.0f;
};

/// Runs the game window. Returns an ExitStatus: kExitUsage for a bad level or input script,
/// kExitNoDisplay (and a one-line message) when no display can be opened, so a caller can fall
/// back to a headless run; kExitFailure when GL, the save, the screenshot or the report fails, or
/// when some progress could not be saved by the end (after the screenshot and report are written).
int RunPlay(const PlayOptions& options);
