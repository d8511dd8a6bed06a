#include "host/tty/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "host/tty/terminal_io.h"

namespace zud::host {

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int LoopSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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

void RestoreAndDie(int sig) {
  LeaveProgramMode(true);
  signal(sig, SIG_DFL);
  raise(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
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

  for (int sig : LoopSignals) Install(sig, NoteSignal, SA_RESTART);
  // Reset on entry and not blocked, so that the raise in the handler kills at once. These
  // replace the handlers a sanitizer may have installed.
  for (int sig : CrashSignals) Install(sig, RestoreAndDie, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
}

int SignalWakeFd() {
  return WakePipe[0];
}

void ClearSignalWake() {
  char bytes[64];
  while (WakePipe[0] >= 0 && read(WakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

int TakeEndSignal() {
  for (int sig : EndSignals)
    if (TakeSignal(sig)) return sig;
  return 0;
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

}  // namespace zud::host
