#include "app/session/stop_signal.h"

#include <unistd.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
volatile std::sig_atomic_t g_endAtOnce = 1;

void OnStopSignal(int signal) {
    // Nothing to close at this point: _exit is safe in a handler, and the status tells the signal.
    if (g_endAtOnce) _exit(StopStatus(signal));
    g_stopSignal = signal;
}
}  // namespace

void CatchStopSignals() {
    g_endAtOnce = 1;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Reset to the default on delivery: the second Ctrl-C is not caught.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &both, nullptr);
}

void NoteStopSignals() { g_endAtOnce = 0; }

void EndAtOnceOnStopSignals() { g_endAtOnce = 1; }

int StopSignal() { return g_stopSignal; }

int StopStatus(int signal) { return 128 + signal; }
