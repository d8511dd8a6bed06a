#include "host/tty/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "host/render/renderer.h"
#include "host/tty/terminal_io.h"
#include "runtime/file_output.h"

namespace zud::host {

namespace {

// Every signal whose default action ends the process, the crashes included. The real-time
// signals, whose numbers are known only at run time, are added to these.
constexpr int EndingSignals[] = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
    SIGTRAP, SIGSYS, SIGPWR, SIGSTKFLT, SIGIO,   SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT,
};
constexpr int NotedSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// After these the final screen is printed as after a normal end: they are how a user or a
// script stops the program, whereas after SIGHUP there is no terminal, and the others are
// faults or a program's own signals.
constexpr int FinalScreenSignals[] = {SIGTERM, SIGINT, SIGQUIT};
constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ};

// The last frame shown, for its final screen: the one at Ready is whole while the other is
// being replaced (-1: none), and the bytes are rendered in the handler into a buffer that
// holds the worst case, so that nothing is allocated there.
struct FinalFrameCopy {
  Frame Frames[2];
  TerminalCaps Caps[2];
  volatile sig_atomic_t Ready = -1;
  char Bytes[MaxFinalScreenBytes];
};

FinalFrameCopy Final;

volatile sig_atomic_t Noted[NSIG] = {};
int WakePipe[2] = {-1, -1};

// Large enough for the restore and for the sanitizers' interceptors of write and tcsetattr.
alignas(16) char AltStack[64 * 1024];

void NoteSignal(int sig) {
  const int savedErrno = errno;
  Noted[sig] = 1;
  const char byte = char(sig);
  if (write(WakePipe[1], &byte, 1) < 0) {
    // The pipe is full: a wake-up is already waiting.
  }
  errno = savedErrno;
}

// Without the address sanitizer's bookkeeping before a call that does not return, which
// allocates, and so waits for ever on a signal that came in the middle of an allocation.
[[gnu::no_sanitize_address]] void EndOnSignal(int sig) {
  DieOfSignal(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // Nothing interrupts an ending; the noted signals only wait on each other.
  if (handler == EndOnSignal)
    sigfillset(&action.sa_mask);
  else
    sigemptyset(&action.sa_mask);
  if (sigaction(sig, &action, nullptr) < 0) SayFailure("cannot install a signal handler");
}

// The final screen of the kept frame, or empty when there is none. Async-signal-safe.
std::string_view FinalScreenOfKeptFrame() {
  const int ready = Final.Ready;
  if (ready < 0) return {};
  const std::size_t size = WriteFinalScreen(Final.Bytes, sizeof Final.Bytes, Final.Frames[ready],
                                            Final.Caps[ready], FinalScreenEnd::AfterSignal);
  return {Final.Bytes, size};
}

}  // namespace

void InstallSignalHandlers() {
  if (pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) < 0) {
    WakePipe[0] = WakePipe[1] = -1;
    SayFailure("cannot make the signal pipe; signals wait for the next key");
  }

  stack_t stack{};
  stack.ss_sp = AltStack;
  stack.ss_size = sizeof AltStack;
  if (sigaltstack(&stack, nullptr) < 0)
    SayFailure("cannot set up the signal stack; a stack overflow may leave the terminal raw");

  for (int sig : NotedSignals) Install(sig, NoteSignal, SA_RESTART);
  for (int sig : IgnoredSignals) Install(sig, SIG_IGN, 0);
  // These replace the handlers a sanitizer may have installed for the crashes.
  for (int sig : EndingSignals) Install(sig, EndOnSignal, SA_ONSTACK);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, EndOnSignal, SA_ONSTACK);
}

int SignalWakeFd() {
  return WakePipe[0];
}

bool SignalNoted() {
  for (int sig : NotedSignals)
    if (Noted[sig]) return true;
  return false;
}

void ClearSignalWake() {
  char bytes[64];
  for (;;) {
    pollfd wake{WakePipe[0], POLLIN, 0};
    if (WakePipe[0] < 0 || poll(&wake, 1, 0) <= 0 || (wake.revents & POLLIN) == 0) return;
    // A read that does not fill the buffer has taken everything there was.
    if (read(WakePipe[0], bytes, sizeof bytes) < ssize_t(sizeof bytes)) return;
  }
}

bool TakeSignal(int sig) {
  if (!Noted[sig]) return false;
  Noted[sig] = 0;
  return true;
}

void StopProcess() {
  struct sigaction mine {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &mine);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
}

void KeepFinalFrame(const Frame& frame, const TerminalCaps& caps) {
  const int spare = Final.Ready == 0 ? 1 : 0;
  Final.Frames[spare] = frame;
  Final.Caps[spare] = caps;
  // A handler that comes now finds the new frame whole, or the old one.
  std::atomic_signal_fence(std::memory_order_release);
  Final.Ready = spare;
}

void DropFinalFrame() {
  Final.Ready = -1;
}

void HoldKeyboardSignals() {
  sigset_t keyboard;
  sigemptyset(&keyboard);
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP}) sigaddset(&keyboard, sig);
  sigprocmask(SIG_BLOCK, &keyboard, nullptr);
}

void EndTerminalForSignal(int sig) {
  DrainTerminalInput();
  std::string_view finalScreen;
  for (int printing : FinalScreenSignals)
    if (sig == printing) finalScreen = FinalScreenOfKeptFrame();
  LeaveProgramMode(true, finalScreen);
  RemoveTemporaryFile();
}

// Without the sanitizer's bookkeeping, as EndOnSignal.
[[gnu::no_sanitize_address]] void DieOfSignal(int sig) {
  // Held already in a handler; called from the program, nothing may restore a second time.
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  EndTerminalForSignal(sig);
  // Once the file is in place the run has done its work, and ends with 0 whatever the
  // signal; it may be ending by itself already, in the exit's own work, which _Exit does
  // not run again.
  if (FileInPlace()) std::_Exit(0);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);  // not reached: each of these signals ends the process
}

}  // namespace zud::host
