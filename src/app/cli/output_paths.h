#pragma once
// What a run writes at its end (the report, the screenshot) must not land on a file the game
// needs: a careless `--report DATA/settings.db` would write the report over the save.
#include <string>

#include "app/session/session_options.h"

/// Refuses (false, with a one-line reason in `error`) an output path that names one of the game's
/// own files: the save's database with its log and index files, the data directory's lock and the
/// analytics file (of the run's data directory and of the usual one), the level and the input
/// script the run reads, or the run's other outputs (report, recording, screenshot). However the
/// path is spelt: an existing file is compared by identity (device and inode, so hard and symbolic
/// links are seen through), one that does not exist yet by the path it would be created at. `screenshotPath` is empty for sim; with
/// `printsReport`, standard output (where the report is printed) is checked too.
bool CheckOutputPaths(const SessionOptions& options, const std::string& screenshotPath, bool printsReport, std::string& error);
