#include "app/session/stop_signal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;

void NoteStopSignal(int signal) { g_stopSignal = signal; }
}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Reset to the default on delivery: the second Ctrl-C is not caught.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return g_stopSignal; }

int StopStatus(int signal) { return 128 + signal; }
