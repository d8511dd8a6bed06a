// Runs a program on a pseudo-terminal of 80 x 25 for the benchmarks: sends it keys, reads
// what it draws, times both, and collects its exit status and resource use.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using BenchClock = std::chrono::steady_clock;

class PtyProgram {
 public:
  // Starts the program in an environment of TERM=xterm-256color, LANG=C.UTF-8, PATH, HOME the
  // current directory and XDG_STATE_HOME a directory of this run's own in it, with ZUDAPP_FRAME_FD
  // when frameReport
  // ("frame N" once all N input bytes are shown), and then extraEnv ("NAME=value", replacing a
  // variable of the same name); false (with a message on standard error) when it cannot.
  bool Start(const std::vector<std::string>& argv, bool frameReport = false,
             const std::vector<std::string>& extraEnv = {});
  ~PtyProgram();

  void Send(std::string_view bytes);
  // Reads the terminal until what was read since the last Take is done; false after
  // timeoutMs or when the terminal hangs up.
  bool ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs);
  // Reads the terminal until nothing more has come for quietMs.
  void ReadUntilQuiet(int quietMs);
  // Waits for a "frame N" line with N at least the bytes sent so far, then reads what the
  // terminal holds.
  bool WaitFrame(int timeoutMs);
  // What was read since the last call.
  std::string Take();
  // Waits for the end (sending SIGTERM first when asked), reading the terminal meanwhile;
  // the wait status, or -1.
  int Finish(bool terminate, rusage* usage = nullptr);

 private:
  void ReadAvailable();

  pid_t pid_ = -1;
  int master_ = -1;
  int frames_ = -1;
  long long sent_ = 0;
  long long shown_ = -1;
  std::string frameText_;
  std::string output_;
};

// Conditions for ReadUntil.
std::function<bool(const std::string&)> EndsWith(std::string_view suffix);
std::function<bool(const std::string&)> Contains(std::string_view marker);
std::function<bool(const std::string&)> HasBytes(std::size_t count);

// The median and the 99th percentile of samples, in milliseconds.
struct Spread {
  double Median = 0, P99 = 0;
};
Spread SpreadOf(std::vector<double> samples);

double MillisecondsSince(BenchClock::time_point start);
