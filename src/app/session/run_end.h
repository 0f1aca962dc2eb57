#pragma once
// How a run of `play` or `sim` ends once its report is made, the same for both.
#include <string>

/// Writes the report to `reportPath` (when one was asked for), then says what was never saved;
/// returns the run's exit status: 1 when the report file could not be written or progress was
/// lost, else the stop signal's status, else 0. The report goes out even when progress was lost:
/// it says what the run did, only not all of it was kept.
int FinishRun(const std::string& reportPath, const std::string& reportText, const std::string& unsaved);
