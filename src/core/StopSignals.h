// Ctrl-C (SIGINT) and SIGTERM end any run, windowed or headless, at the next frame: the
// frame loop sees the request, writes the report and closes the store as on a normal end.
#pragma once

// Replaces the handlers (SDL's too). A second signal of the same kind ends the process at once.
void InstallStopSignals();
// The first stop signal received, 0 while none.
int StopSignal();
// The exit status of a run a signal stopped: 128 + the signal (130 for Ctrl-C, 143 for SIGTERM).
int StopSignalStatus();
