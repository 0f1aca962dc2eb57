/*
 * Writes a run's outputs one after another and gathers the failures in one flag. A failed write is
 * told on the error stream and sets the flag, so the later steps still run and the exit status is
 * settled at the end.
 */
#include "app/session/run_end.h"

#include <cstdio>

#include "app/session/exit_status.h"
#include "app/session/report.h"
#include "app/session/stop_signal.h"
#include "platform/resources/output_file.h"

int FinishRun(const RunOutputs& outputs) {
    bool failed = false;
    if (!outputs.recordPath.empty()) {
        try {
            WriteOutputFile(outputs.recordPath, outputs.recordText);
        } catch (const OutputFileError& e) {
            std::fprintf(stderr, "tidepaws: cannot write the recording to %s: %s\n", outputs.recordPath.c_str(), e.what());
            failed = true;
        }
    }
    if (!outputs.reportPath.empty()) {
        try {
            WriteReportFile(outputs.reportPath, outputs.reportText);
        } catch (const OutputFileError& e) {
            std::fprintf(stderr, "tidepaws: cannot write the report to %s: %s\n", outputs.reportPath.c_str(), e.what());
            failed = true;
        }
    }
    // The flush is part of the check: fputs may only fill the buffer, and a full disk then shows
    // first at fflush.
    if (outputs.print && (std::fputs(outputs.reportText.c_str(), stdout) < 0 || std::fflush(stdout) != 0)) {
        std::fprintf(stderr, "tidepaws: cannot write the report to the standard output\n");
        failed = true;
    }
    if (!outputs.damaged.empty()) std::fprintf(stderr, "tidepaws: %s\n", outputs.damaged.c_str());
    if (!outputs.unsaved.empty()) {
        std::fprintf(stderr, "tidepaws: %s\n", outputs.unsaved.c_str());
        failed = true;
    }
    // Failure goes before the signal: a stopped run that also lost its report returns
    // kExitFailure.
    if (failed) return kExitFailure;
    return StopSignal() ? StopStatus(StopSignal()) : kExitOk;
}
