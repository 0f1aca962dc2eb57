/*
 * Turns the end of a run into its exit status. A report that cannot be written is checked first,
 * then unsaved progress, and a stop signal counts only when both went well.
 */
#include "app/session/run_end.h"

#include <cstdio>

#include "app/session/exit_status.h"
#include "app/session/report.h"
#include "app/session/stop_signal.h"

int FinishRun(const std::string& reportPath, const std::string& reportText, const std::string& unsaved) {
    if (!reportPath.empty() && !WriteReportFile(reportPath, reportText)) {
        std::fprintf(stderr, "tidepaws: cannot write the report to %s\n", reportPath.c_str());
        return kExitFailure;
    }
    if (!unsaved.empty()) {
        std::fprintf(stderr, "tidepaws: %s\n", unsaved.c_str());
        return kExitFailure;
    }
    return StopSignal() ? StopStatus(StopSignal()) : kExitOk;
}
