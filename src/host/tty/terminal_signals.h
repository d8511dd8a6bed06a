// Signals while the program owns the terminal. Those that end the run, stop it or change the
// screen are only noted by their handlers and announced on a self-pipe, so that the wait for
// input wakes and the main loop acts on them. Crashes restore the terminal in the handler
// and die of the same signal.
#pragma once

namespace zud::host {

// Installs the handlers and an alternate signal stack (so that even a stack overflow can
// restore). Call after the terminal is open and its restore bytes are prepared.
void InstallSignalHandlers();

// The descriptor that becomes readable when a signal was noted.
int SignalWakeFd();

// Empties the self-pipe; the noted signals stay noted until taken.
void ClearSignalWake();

// Takes a noted SIGTERM, SIGHUP, SIGINT or SIGQUIT: its number, or 0 when none.
int TakeEndSignal();

// Takes the noted signal sig (SIGTSTP, SIGCONT or SIGWINCH): whether it was noted.
bool TakeSignal(int sig);

// Stops the process as SIGTSTP would without a handler; returns once continued.
void StopProcess();

}  // namespace zud::host
