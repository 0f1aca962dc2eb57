#pragma once
// The words after `tidepaws play` and `tidepaws sim`. Both take the session's flags (--level,
// --seed, --input, --autopilot, --data-dir, --report, --seconds, --scene); each adds those of its
// shell.
#include <string>
#include <vector>

#include "app/desktop/play_shell.h"
#include "app/headless/sim_shell.h"

/// Reads the words after `play`. On a bad word returns false with a one-line reason in `error`.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error);

/// Reads the words after `sim`; same contract as ParsePlayOptions. --seconds is required.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error);
