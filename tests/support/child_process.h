// Another program that a test runs beside ours (a tosser, a mailer): started by its pid,
// with its output in a file, and ended by that pid within a bounded time.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
 public:
  // Starts program with args in directory, standard output appended to logPath and standard
  // error to errPath (logPath when empty), with the variables of env ("NAME=value") set on
  // top of the test's own; Pid() is -1 when it could not be started.
  ChildProcess(const std::vector<std::string>& args, const std::string& directory,
               const std::string& logPath, const std::string& errPath = "",
               const std::vector<std::string>& env = {}) {
    std::vector<std::string> copies = args;
    std::vector<std::string> settings = env;
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      const int err =
          errPath.empty() ? log : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      const int nothing = ::open("/dev/null", O_RDONLY);
      if (log < 0 || err < 0 || nothing < 0 || chdir(directory.c_str()) != 0) _exit(126);
      setsid();  // no controlling terminal: what runs here needs none
      for (std::string& setting : settings) putenv(setting.data());
      dup2(nothing, 0);
      dup2(log, 1);
      dup2(err, 2);
      close_range(3, ~0U, 0);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ChildProcess() { End(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }

  // Waits until the program ends by itself, at most limit; then ends it (SIGKILL). Returns
  // its wait status, or -1 when it had to be killed.
  int Wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill(SIGKILL);
    return -1;
  }

  // Ends the program: SIGTERM, and SIGKILL when it has not ended a few seconds later.
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill(SIGKILL);
  }

 private:
  void Kill(int signal) {
    ::kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
};
