#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a run the way closing the window does: the handler only notes
// the signal, and the shell's frame loop, which looks before every frame, stops, writes the
// report and closes the save as at any other end. A second signal of the same kind ends the
// process at once, for a run that no longer answers.

/// Installs the handlers (once is enough; calling again does no harm).
void CatchStopSignals();

/// The signal that asked the run to stop, or 0 while none has.
int StopSignal();

/// The exit status of a run that `signal` stopped: 128 + its number, as shells report a process
/// the signal ended (130 for SIGINT, 143 for SIGTERM).
int StopStatus(int signal);
