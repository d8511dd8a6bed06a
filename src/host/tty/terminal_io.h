// The link to the real terminal: its descriptors, the settings it had at start, and the few
// calls that change, write and read it. The signal handlers use it too, so the state is
// plain data and the calls they make are async-signal-safe.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace zud::host {

struct TerminalLink {
  int In = -1;   // read from, and the one whose settings change
  int Out = -1;  // written to (the same descriptor unless standard input and output are used)
  termios Saved{};
  char Restore[96] = {};  // the bytes that put the screen back, built before any change
  std::size_t RestoreSize = 0;
  bool Mouse = false;           // mouse reporting is on while the program's page shows
  bool LinuxCursor = false;     // the cursor's shapes are the Linux console's (CSI ? n c)
  bool AskCursorStyle = false;  // the next entry asks the terminal for its cursor's style
  int CursorStyle = -1;         // the terminal's cursor style (DECSCUSR 0 to 6), or -1
  char Enter[64] = {};          // what EnterProgramMode leaves for the next write to send first
  std::size_t EnterSize = 0;
  volatile sig_atomic_t ProgramMode = 0;  // raw settings and the alternate screen are on
  volatile sig_atomic_t OnScreen = 0;     // the alternate screen's bytes have gone out
  volatile sig_atomic_t Gone = 0;         // hung up: nothing more is written to it
};

extern TerminalLink Terminal;

// Opens /dev/tty, else standard input and output when both are terminals, and saves the
// settings. Returns null, or why there is no terminal.
const char* OpenTerminal();

// Prepares the bytes LeaveProgramMode writes, which depend on how the cursor shape resets
// and on whether mouse reporting is to be switched off. Outside the Linux console, the
// first EnterProgramMode asks the terminal for its cursor's style.
void PrepareRestore(bool linuxCursor);

// The cursor style the terminal said it had (DECRQSS): the restore puts it back, in place
// of the terminal's default (CSI 0 SP q). Holds the signals while it changes the restore.
void KeepCursorStyle(int style);

// Raw settings; then the alternate screen (unless still on it), the program's modes and, the
// first time, the question for the cursor's style, sent with the next write, so that
// start-up is one write with the first frame, which clears (and so wipes whatever a
// terminal that does not know the question may print for it).
void EnterProgramMode();

// Puts the screen modes and the saved settings back, waiting at most 20 ms for a terminal
// that does not read, and until 90 ms from the start for one that stops in the middle of
// the final screen. A final screen is written between the two, as the
// modes are, unless the terminal did not read them: written before the settings are back,
// it is not echoed over. A Ctrl+C that comes once they are back makes the kernel throw away
// all the terminal has not read yet (unless the settings say noflsh), and nothing tells a
// program when a terminal has read.
// Async-signal-safe; say inSignal in a handler.
void LeaveProgramMode(bool inSignal, std::string_view finalScreen = {});

// Writes what EnterProgramMode left, then all of bytes (one write unless the terminal takes
// less). False, and Gone set, once the terminal has gone away.
bool WriteTerminal(std::string_view bytes);

// Reads what is there, at least one byte (call when poll says so). Returns the count, or 0
// with Gone set when the terminal hung up, or 0 after an interruption.
std::size_t ReadTerminal(char* buffer, std::size_t size);

// Reads and discards input that is waiting, so that it does not reach the shell.
void DrainTerminalInput();

struct TerminalSize {
  int Columns = 0;  // 0 when the terminal does not say
  int Rows = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

TerminalSize ReadTerminalSize();

// Writes "zudapp: " and what to standard error, with write alone, so that a signal handler
// may call it: how a failed system call is said where nothing else can be done.
void SayFailure(std::string_view what);

}  // namespace zud::host
