#pragma once
// A game started with standard input, output or error closed (`tidepaws sim >&-`) would hand
// those descriptor numbers to the first files it opens, and what it prints would land in them:
// the report in the data directory's lock file, say.

/// Fills each of descriptors 0, 1 and 2 that is closed with /dev/null opened read-only, so that
/// no file of the game gets its number and writing to it still fails as it does on a closed
/// descriptor. Ends the process with status 1 when /dev/null cannot be opened. Call it first.
void HoldStandardDescriptors();
