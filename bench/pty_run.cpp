#include "pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/pty_launch.h"

bool PtyProgram::Start(const std::vector<std::string>& args, bool frameReport,
                       const std::vector<std::string>& extraEnv) {
  int slave = -1;
  if (!OpenTerminal(25, 80, master_, slave)) {
    std::perror("bench: openpty");
    return false;
  }
  int framePipe[2] = {-1, -1};
  if (frameReport && pipe2(framePipe, O_CLOEXEC) < 0) {
    std::perror("bench: pipe");
    return false;
  }
  // Nothing of the user's own state is read or left: the bench's directory is the home, and
  // each run has a state directory of its own there, so that no run finds the draft of
  // another.
  static int runs = 0;
  const std::string home = std::filesystem::current_path().string();
  EnvChanges changes;
  if (frameReport) changes["ZUDAPP_FRAME_FD"] = std::to_string(FrameFd);
  for (const std::string& variable : extraEnv) {
    const std::size_t equals = variable.find('=');
    changes[variable.substr(0, equals)] = variable.substr(equals + 1);
  }
  const PreparedChild program(
      {.Argv = args,
       .Env = ProgramEnvironment(home, home + "/state-" + std::to_string(++runs), changes),
       .Terminal = slave,
       .Stderr = KeepStderr,
       .FrameWrite = framePipe[1]});
  pid_ = LaunchChild(program);
  close(slave);
  if (frameReport) {
    close(framePipe[1]);
    frames_ = framePipe[0];
  }
  if (pid_ < 0) {
    std::perror("bench: fork");
    return false;
  }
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
