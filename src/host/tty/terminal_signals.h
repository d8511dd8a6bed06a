// Signals while the program owns the terminal. Every signal whose default action ends the
// process is acted on in its handler, whatever the program is doing (a write to a terminal
// that stopped reading included): the terminal is restored, the temporary file being
// written is removed, and the process dies of that signal with its default action, so that
// a shell or a script sees it killed by that signal. Stopping, continuing and resizing are
// only noted and announced on a self-pipe, so that the wait for input wakes and the main
// loop acts on them. SIGPIPE and SIGXFSZ are ignored: the write fails with its error number
// instead and ends the run as any failed write does.
#pragma once

#include "host/frame.h"
#include "host/terminal_caps.h"

namespace zud::host {

// Installs the handlers and an alternate signal stack (so that even a stack overflow can
// restore). Call after the terminal is open and its restore bytes are prepared.
void InstallSignalHandlers();

// The descriptor that becomes readable when a signal was noted.
int SignalWakeFd();

// Whether a signal is noted and not yet taken; no system call.
bool SignalNoted();

// Empties the self-pipe, reading it only once poll says it holds something; the noted
// signals stay noted until taken.
void ClearSignalWake();

// Takes the noted signal sig (SIGTSTP, SIGCONT or SIGWINCH): whether it was noted.
bool TakeSignal(int sig);

// Stops the process as SIGTSTP would without a handler; returns once continued.
void StopProcess();

// Ends the run as sig does: late input drained, the terminal restored (and after SIGTERM,
// SIGINT and SIGQUIT the kept final screen printed), no temporary file, then death by sig
// with its default action. Async-signal-safe.
[[noreturn]] void DieOfSignal(int sig);

// DieOfSignal's part before the death, with every signal held: late input drained, the
// terminal restored with the kept final screen where sig prints one, no temporary file. It
// allocates nothing.
void EndTerminalForSignal(int sig);

// Keeps the last frame shown, whose final screen the handlers of SIGTERM, SIGINT and SIGQUIT
// print; DropFinalFrame when the page is not what the terminal shows. Cheap: a copy.
void KeepFinalFrame(const Frame& frame, const TerminalCaps& caps);
void DropFinalFrame();

// Holds the keyboard's signals (interrupt, quit, suspend) until the process exits: once the
// end of the run is decided, a key still arriving after the settings are back cannot change it.
void HoldKeyboardSignals();

}  // namespace zud::host
