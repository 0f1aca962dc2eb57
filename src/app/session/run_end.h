#pragma once
// How a run of `play` or `sim` ends once its report is made, the same for both. By then the game
// and its save are closed, so nothing the run kept is at stake however the writing below goes.
#include <string>

/// What a finished run hands out.
struct RunOutputs {
    /// The report, written to `reportPath` when one was asked for and printed when `print` is set.
    std::string reportText;
    std::string reportPath;
    bool print = false;
    /// The recording (--record), written to `recordPath` when one was asked for.
    std::string recordText;
    std::string recordPath;
    /// What the run could not save (empty when everything was saved).
    std::string unsaved;
    /// The saved records that could not be read, in one line (empty when all read well): said
    /// after the report, without failing the run (the game went on from a new start, the old save
    /// kept aside).
    std::string damaged;
};

/// Writes the recording and the report file, then prints the report, then says what was never saved; returns the
/// run's exit status: 1 when the report could not be written or printed or progress was lost, else
/// the stop signal's status, else 0. Each goes out even when one before it failed: the report says
/// what the run did, only not all of it was kept.
int FinishRun(const RunOutputs& outputs);
