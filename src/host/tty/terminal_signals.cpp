#include "host/tty/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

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
constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ};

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

void EndOnSignal(int sig) {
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

void DieOfSignal(int sig) {
  // Held already in a handler; called from the program, nothing may restore a second time.
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  DrainTerminalInput();
  LeaveProgramMode(true);
  RemoveTemporaryFile();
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
