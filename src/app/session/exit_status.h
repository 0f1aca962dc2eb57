#pragma once
// Process exit statuses of every command, so scripts can tell the cases apart.

enum ExitStatus : int {
    kExitOk = 0,
    kExitFailure = 1,    // something went wrong while running (GL, the save, writing a file)
    kExitUsage = 2,      // unknown command or flag, bad value, a level file or input script that breaks a rule
    kExitNoDisplay = 3,  // no display to open a window on
    // A run that SIGINT or SIGTERM stopped exits with 128 + the signal's number (stop_signal.h).
};
