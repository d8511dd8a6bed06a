#include "support/pty_launch.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Variables of the caller's own environment that the program gets too.
constexpr const char* PassedThrough[] = {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

// For the child, which may only make system calls.
void Say(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t n = write(STDERR_FILENO, text, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    left -= std::size_t(n);
  }
}

// A descriptor moved above the ones being put in place, so that no dup2 overwrites it
// first; -1 stays -1.
int Lifted(int fd) {
  return fd < 0 ? fd : fcntl(fd, F_DUPFD, 10);
}

// Puts from on to, blocking: the program gets blocking streams, whatever the reader made
// of its own ends.
void PutOn(int from, int to) {
  dup2(from, to);
  fcntl(to, F_SETFL, fcntl(to, F_GETFL) & ~O_NONBLOCK);
}

}  // namespace

std::vector<std::string> ProgramEnvironment(const std::string& home, const std::string& stateHome,
                                            const EnvChanges& changes) {
  EnvChanges env = {
      {"TERM", "xterm-256color"},
      {"LANG", "C.UTF-8"},
      {"HOME", home},
      {"XDG_STATE_HOME", stateHome},
  };
  for (const char* name : PassedThrough)
    if (const char* value = std::getenv(name)) env[name] = value;
  for (const auto& [name, value] : changes) env[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : env)
    if (value) result.push_back(name + '=' + *value);
  return result;
}

bool OpenTerminal(int rows, int columns, int& master, int& slave) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master, &slave, nullptr, nullptr, &size) < 0) return false;
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return true;
}

PreparedChild::PreparedChild(ChildSetup setup) : setup_(std::move(setup)) {
  for (std::string& arg : setup_.Argv) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
  for (std::string& entry : setup_.Env) envp_.push_back(entry.data());
  envp_.push_back(nullptr);
}

void PreparedChild::Become() const {
  const ChildSetup& s = setup_;
  if (s.NewSession) {
    setsid();
    ioctl(s.Terminal, TIOCSCTTY, 0);
  }
  if (s.ForegroundGroup) {
    setpgid(0, 0);
    // Taking the foreground from the background would stop us with SIGTTOU.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(s.Terminal, getpid());
    signal(SIGTTOU, SIG_DFL);
  }
  // A killed program leaves no core file behind.
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (s.FileSizeLimit) {
    rlimit fileSize{*s.FileSizeLimit, *s.FileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  const int terminal = Lifted(s.Terminal);
  const int out = Lifted(s.Stdout < 0 ? s.Terminal : s.Stdout);
  const int err = s.Stderr == KeepStderr ? -1 : Lifted(s.Stderr < 0 ? s.Terminal : s.Stderr);
  const int frame = Lifted(s.FrameWrite);
  PutOn(terminal, STDIN_FILENO);
  PutOn(out, STDOUT_FILENO);
  if (err >= 0) PutOn(err, STDERR_FILENO);
  if (frame >= 0) dup2(frame, FrameFd);
  close_range(frame >= 0 ? FrameFd + 1 : FrameFd, ~0U, 0);

  if (!s.Directory.empty() && chdir(s.Directory.c_str()) != 0) {
    Say("cannot change to the program's directory\r\n");
    _exit(126);
  }
  execvpe(argv_[0], argv_.data(), envp_.data());  // a name without a slash is looked up in PATH
  Say("cannot start ");
  Say(argv_[0]);
  Say("\r\n");
  _exit(127);
}

pid_t LaunchChild(const PreparedChild& child) {
  const pid_t pid = fork();
  if (pid == 0) child.Become();
  return pid;
}
