#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a run the way closing the window does. How depends on what the
// game has open:
//   - while its save is open, the handler only notes the signal, and the shell's frame loop, which
//     looks before every frame, stops, writes the report and closes the save as at any other end;
//   - while nothing is open that a clean end must close (the level and the input script being read
//     before the save opens, the report and the picture being written after it has closed), the
//     signal ends the process at once with its status, so that neither a long load nor an output
//     that no one reads (a full pipe) keeps the game from answering it.
// A second signal of the same kind ends the process at once, for a run that no longer answers.

/// Installs the handlers, ending the process at once (calling again does no harm), and unblocks the
/// two signals in case the game was started with them blocked.
void CatchStopSignals();

/// The save is about to open: from now on a signal is noted for the frame loop.
void NoteStopSignals();

/// The save is closed: from now on a signal ends the process at once.
void EndAtOnceOnStopSignals();

/// The signal that asked the run to stop, or 0 while none has.
int StopSignal();

/// The exit status of a run that `signal` stopped: 128 + its number, as shells report a process
/// the signal ended (130 for SIGINT, 143 for SIGTERM).
int StopStatus(int signal);
