#include "pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr int FrameFdInChild = 3;

}  // namespace

bool PtyProgram::Start(const std::vector<std::string>& args, bool frameReport,
                       const std::vector<std::string>& extraEnv) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) < 0) {
    std::perror("bench: openpty");
    return false;
  }
  int framePipe[2] = {-1, -1};
  if (frameReport && pipe(framePipe) < 0) {
    std::perror("bench: pipe");
    return false;
  }
  // Nothing of the user's own state is read or left: the bench's directory is the home, and
  // each run has a state directory of its own there, so that no run finds the draft of
  // another.
  static int runs = 0;
  const std::string home = std::filesystem::current_path().string();
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + home,
                                  "XDG_STATE_HOME=" + home + "/state-" + std::to_string(++runs)};
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  if (frameReport) env.push_back("ZUDAPP_FRAME_FD=" + std::to_string(FrameFdInChild));
  for (const std::string& variable : extraEnv) {
    const std::string name = variable.substr(0, variable.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(variable);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) {
    std::perror("bench: fork");
    return false;
  }
  if (pid_ == 0) {
    close(master_);
    if (frameReport) close(framePipe[0]);
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    if (frameReport) dup2(framePipe[1], FrameFdInChild);
    execvpe(argv[0], argv.data(), envp.data());  // a name without a slash is looked up in PATH
    _exit(127);
  }
  close(slave);
  fcntl(master_, F_SETFD, FD_CLOEXEC);  // not for programs started later
  if (frameReport) {
    close(framePipe[1]);
    frames_ = framePipe[0];
    fcntl(frames_, F_SETFD, FD_CLOEXEC);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) Finish(true);
  if (master_ >= 0) close(master_);
  if (frames_ >= 0) close(frames_);
}

void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EAGAIN) {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;
    bytes.remove_prefix(std::size_t(n));
    sent_ += n;
  }
}

void PtyProgram::ReadAvailable() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    output_.append(buffer, std::size_t(n));
  }
}

bool PtyProgram::ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs) {
  const auto start = BenchClock::now();
  for (;;) {
    ReadAvailable();
    if (done(output_)) return true;
    const int left = timeoutMs - int(MillisecondsSince(start));
    if (left <= 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, left) > 0 && (p.revents & POLLIN) == 0) return false;  // hung up
  }
}

void PtyProgram::ReadUntilQuiet(int quietMs) {
  pollfd p{master_, POLLIN, 0};
  while (poll(&p, 1, quietMs) > 0 && (p.revents & POLLIN) != 0) ReadAvailable();
}

bool PtyProgram::WaitFrame(int timeoutMs) {
  const auto start = BenchClock::now();
  while (shown_ < sent_) {
    const int left = timeoutMs - int(MillisecondsSince(start));
    if (left <= 0) return false;
    pollfd fds[2] = {{frames_, POLLIN, 0}, {master_, POLLIN, 0}};
    if (poll(fds, 2, left) <= 0) continue;
    if (fds[1].revents & POLLIN) ReadAvailable();
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[256];
      const ssize_t n = read(frames_, buffer, sizeof buffer);
      if (n <= 0) return false;
      frameText_.append(buffer, std::size_t(n));
      for (std::size_t end; (end = frameText_.find('\n')) != std::string::npos;) {
        shown_ = std::max(shown_, std::atoll(frameText_.c_str() + 6));  // "frame N"
        frameText_.erase(0, end + 1);
      }
    }
  }
  // The frame was written before its line: it is all on the terminal now.
  ReadAvailable();
  return true;
}

std::string PtyProgram::Take() {
  std::string taken;
  taken.swap(output_);
  return taken;
}

int PtyProgram::Finish(bool terminate, rusage* usage) {
  if (pid_ <= 0) return -1;
  if (terminate) kill(pid_, SIGTERM);
  int status = -1;
  rusage used{};
  const auto start = BenchClock::now();
  for (;;) {
    const pid_t done = wait4(pid_, &status, WNOHANG, &used);
    if (done == pid_) break;
    if (done < 0 || MillisecondsSince(start) > 10000) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      status = -1;
      break;
    }
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 5) > 0) ReadAvailable();
  }
  ReadAvailable();
  pid_ = -1;
  if (usage) *usage = used;
  return status;
}

std::function<bool(const std::string&)> EndsWith(std::string_view suffix) {
  return [suffix](const std::string& text) { return text.ends_with(suffix); };
}

std::function<bool(const std::string&)> Contains(std::string_view marker) {
  return [marker](const std::string& text) { return text.find(marker) != std::string::npos; };
}

std::function<bool(const std::string&)> HasBytes(std::size_t count) {
  return [count](const std::string& text) { return text.size() >= count; };
}

Spread SpreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const std::size_t p99 = std::min(samples.size() - 1, samples.size() * 99 / 100);
  return {samples[samples.size() / 2], samples[p99]};
}

double MillisecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}
