#include "e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "support/pty_launch.h"

namespace {

// Generous: a healthy run answers in milliseconds, even under the sanitizers.
constexpr int TimeoutMs = 5000;
// What the job-control parent reports on the status pipe: first the program's pid, then
// each change of its state as a wait status.
struct StatusRecord {
  pid_t Pid;
  int Status;
};

// For the job-control parent's blocking pipes.
void WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    p += n;
    size -= static_cast<size_t>(n);
  }
}

// The session's environment: the program's, with a short Escape delay and the frame pipe.
// Every process of a session carries this variable, set to the session's own home, so that
// what a wrapper of the program leaves running can be found and ended with the session.
constexpr const char* SessionMark = "ZUDAPP_TEST_SESSION";

std::vector<std::string> SessionEnvironment(const PtyOptions& options, const std::string& home,
                                            const std::string& stateHome) {
  EnvChanges changes = {
      {"ESCDELAY", "5"}, {"ZUDAPP_FRAME_FD", std::to_string(FrameFd)}, {SessionMark, home}};
  for (const auto& [name, value] : options.Env) changes[name] = value;
  return ProgramEnvironment(home, stateHome, changes);
}

// Runs in the forked job-control parent: starts the program in its own foreground process
// group and reports its pid and every change of its state. Never returns.
[[noreturn]] void RunJobParent(const PreparedChild& program, int slave, int frameWrite,
                               int statusWrite) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  const pid_t pid = LaunchChild(program);
  if (pid > 0) setpgid(pid, pid);
  close(slave);
  close(frameWrite);
  StatusRecord started{pid, 0};
  WriteAll(statusWrite, &started, sizeof started);
  if (pid < 0) _exit(1);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WUNTRACED | WCONTINUED) < 0) {
      if (errno == EINTR) continue;
      _exit(1);
    }
    StatusRecord change{0, status};
    WriteAll(statusWrite, &change, sizeof change);
    if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
  }
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "\\e";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

long long ElapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               since)
      .count();
}

// The processes whose environment holds entry ("NAME=value"), by /proc.
std::vector<pid_t> ProcessesWith(const std::string& entry) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ(process.path() / "environ", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(environ), {}};
    if (('\0' + text).find('\0' + entry + '\0') != std::string::npos)
      found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

// Ends, by their pids, the processes of a session that outlived it: GNU screen's server,
// which leaves the session and keeps the program in its window, or a program under yasr,
// which inherits yasr's own end of its terminal and so never sees it hang up. SIGTERM, then
// SIGKILL for what is still there a second later; a second more at most.
void EndLeftovers(const std::string& entry) {
  for (int signal : {SIGTERM, SIGKILL}) {
    std::vector<pid_t> left = ProcessesWith(entry);
    if (left.empty()) return;
    for (pid_t pid : left) kill(pid, signal);
    const auto start = std::chrono::steady_clock::now();
    while (!ProcessesWith(entry).empty() && ElapsedMs(start) < 1000) usleep(10 * 1000);
  }
}

}  // namespace

PtySession::PtySession(const PtyOptions& options)
    : screen_(options.Rows, options.Columns, options.AltScreen) {
  screen_.Feed(options.ShownBefore);
  answering_ = options.Answers;
  stateBefore_ = screen_.StateText();
  if (directory_.Path().empty() || stateRoot_.Path().empty()) {
    ADD_FAILURE() << "no temporary directory: " << std::strerror(errno);
    return;
  }
  home_ = stateRoot_.Path() + "/home";
  stateHome_ = stateRoot_.Path() + "/state";
  std::filesystem::create_directory(home_);
  for (const auto& [name, bytes] : options.Files)
    std::ofstream(directory_.Path() + "/" + name, std::ios::binary) << bytes;

  if (!OpenTerminal(options.Rows, options.Columns, master_, slave_)) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return;
  }
  if (options.KeepOutputAtSignalKeys) {
    termios settings{};
    tcgetattr(slave_, &settings);
    settings.c_lflag |= NOFLSH;
    tcsetattr(slave_, TCSANOW, &settings);
  }
  tcgetattr(slave_, &termiosBefore_);

  int framePipe[2];
  int statusPipe[2];
  if (pipe2(framePipe, O_CLOEXEC) < 0 || pipe2(statusPipe, O_CLOEXEC) < 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return;
  }
  frameRead_ = framePipe[0];
  statusRead_ = statusPipe[0];
  fcntl(frameRead_, F_SETFL, O_NONBLOCK);
  int noReader[2] = {-1, -1};
  if (options.StderrWithoutReader && pipe2(noReader, O_CLOEXEC) == 0) close(noReader[0]);

  std::vector<std::string> argv = options.Under;
  argv.push_back(ZUDAPP_BINARY);
  argv.insert(argv.end(), options.Args.begin(), options.Args.end());
  const PreparedChild program({.Argv = argv,
                               .Env = SessionEnvironment(options, home_, stateHome_),
                               .Terminal = slave_,
                               .Stderr = noReader[1],
                               .FrameWrite = framePipe[1],
                               .NewSession = false,
                               .ForegroundGroup = true,
                               .Directory = directory_.Path(),
                               .FileSizeLimit = options.FileSizeLimit});
  parent_ = fork();
  if (parent_ == 0) {
    close(master_);
    close(frameRead_);
    close(statusRead_);
    RunJobParent(program, slave_, framePipe[1], statusPipe[1]);
  }
  close(framePipe[1]);
  close(statusPipe[1]);
  if (noReader[1] >= 0) close(noReader[1]);
  if (parent_ < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return;
  }
  pollfd in{statusRead_, POLLIN, 0};
  StatusRecord started{-1, 0};
  if (poll(&in, 1, TimeoutMs) != 1 || read(statusRead_, &started, sizeof started) < 0 ||
      started.Pid <= 0) {
    ADD_FAILURE() << "the program was not started";
    status_ = -1;
    return;
  }
  pid_ = started.Pid;
}

PtySession::~PtySession() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    auto start = std::chrono::steady_clock::now();
    while (!status_ && statusRead_ >= 0 && ElapsedMs(start) < TimeoutMs) {
      PollOnce(static_cast<int>(TimeoutMs - ElapsedMs(start)));
    }
  }
  if (parent_ > 0) {
    kill(parent_, SIGKILL);
    waitpid(parent_, nullptr, 0);
  }
  for (int fd : {master_, slave_, frameRead_, statusRead_}) {
    if (fd >= 0) close(fd);
  }
  EndLeftovers(std::string(SessionMark) + '=' + home_);
  // The directories go with their members, once the program is gone.
}

void PtySession::SendKeys(std::string_view bytes) {
  if (master_ < 0 || status_) return;
  bytesSent_ += static_cast<long long>(bytes.size());
  sending_ = true;
  auto start = std::chrono::steady_clock::now();
  while (!bytes.empty() && !status_) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      ADD_FAILURE() << "writing to the terminal: " << std::strerror(errno);
      break;
    } else if (ElapsedMs(start) >= TimeoutMs) {
      ADD_FAILURE() << "the program read no input for " << TimeoutMs << " ms\n" << ScreenDump();
      break;
    } else if (n < 0 && errno == EAGAIN) {
      // The program may be waiting for its output to be read before it reads on.
      PollOnce(static_cast<int>(TimeoutMs - ElapsedMs(start)), POLLOUT);
    }
  }
  sending_ = false;
  AnswerQueries();
}

void PtySession::SendTerminalKey(std::string_view bytes) {
  SendKeys(bytes);
  bytesSent_ -= static_cast<long long>(bytes.size());
}

testing::AssertionResult PtySession::WaitFrame() {
  return WaitFor(Wake::Frame, "a wait for input after byte " + std::to_string(bytesSent_));
}

testing::AssertionResult PtySession::Press(std::string_view bytes) {
  SendKeys(bytes);
  return WaitFrame();
}

testing::AssertionResult PtySession::Click(int column, int row) {
  screen_.MouseAt(column, row);
  screen_.MouseButton(1, true);
  screen_.MouseButton(1, false);
  AnswerQueries();
  return WaitFrame();
}

testing::AssertionResult PtySession::Wheel(int column, int row, bool down, int steps) {
  screen_.MouseAt(column, row);
  for (int i = 0; i < steps; ++i) screen_.MouseButton(down ? 5 : 4, true);
  AnswerQueries();
  return WaitFrame();
}

int PtySession::WaitExit() {
  testing::AssertionResult ended = WaitFor(Wake::Exit, "the end of the run");
  if (!ended) {
    ADD_FAILURE() << ended.message();
    return -1;
  }
  if (parent_ > 0) {
    waitpid(parent_, nullptr, 0);
    parent_ = -1;
  }
  return *status_;
}

testing::AssertionResult PtySession::WaitStopped() {
  return WaitFor(Wake::Stop, "the program to stop");
}

testing::AssertionResult PtySession::WaitOutput(std::string_view text) {
  auto start = std::chrono::steady_clock::now();
  while (output_.find(text) == std::string::npos) {
    if (status_ || ElapsedMs(start) >= TimeoutMs) {
      return testing::AssertionFailure()
             << "no " << Escaped(text) << " in the output " << Escaped(output_.substr(0, 400));
    }
    PollOnce(static_cast<int>(TimeoutMs - ElapsedMs(start)));
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult PtySession::WaitShown(std::string_view text, bool absent) {
  auto start = std::chrono::steady_clock::now();
  while (ScreenHas(screen_, text) == absent) {
    if (status_ || ElapsedMs(start) >= TimeoutMs) {
      ReadOutput();
      return testing::AssertionFailure()
             << (absent ? "still " : "no ") << Escaped(text) << " on the screen:\n"
             << ScreenDump();
    }
    PollOnce(static_cast<int>(TimeoutMs - ElapsedMs(start)));
  }
  return testing::AssertionSuccess();
}

void PtySession::ReadFor(int ms) {
  auto start = std::chrono::steady_clock::now();
  while (!status_ && ElapsedMs(start) < ms) PollOnce(static_cast<int>(ms - ElapsedMs(start)));
  ReadOutput();
}

bool PtySession::FillTerminal() {
  // A full redraw writes some ten kilobytes; a pty holds less than a hundred.
  constexpr int MaxRedraws = 100;
  constexpr int RedrawMs = 300;
  for (int i = 0; i < MaxRedraws && !status_; ++i) {
    Signal(SIGWINCH);
    auto start = std::chrono::steady_clock::now();
    while (!freshFrame_ && !status_ && ElapsedMs(start) < RedrawMs) {
      pollfd fds[] = {{frameRead_, POLLIN, 0}, {statusRead_, POLLIN, 0}};
      if (poll(fds, 2, static_cast<int>(RedrawMs - ElapsedMs(start))) <= 0) continue;
      if (fds[0].revents != 0) ReadFrameLines();
      if (fds[1].revents != 0) ReadStatus();
    }
    if (!freshFrame_) return !status_;
  }
  return false;
}

int PtySession::WaitExitUnread(int timeoutMs) {
  auto start = std::chrono::steady_clock::now();
  while (!status_ && statusRead_ >= 0 && ElapsedMs(start) < timeoutMs) {
    pollfd in{statusRead_, POLLIN, 0};
    if (poll(&in, 1, static_cast<int>(timeoutMs - ElapsedMs(start))) > 0) ReadStatus();
  }
  return status_.value_or(-1);
}

int PtySession::WaitExitReading(int timeoutMs) {
  auto start = std::chrono::steady_clock::now();
  while (!status_ && statusRead_ >= 0 && ElapsedMs(start) < timeoutMs)
    PollOnce(static_cast<int>(timeoutMs - ElapsedMs(start)));
  ReadOutput();
  return status_.value_or(-1);
}

void PtySession::Signal(int sig) {
  if (pid_ <= 0 || status_) return;
  ReadFrameLines();
  needFresh_ = true;
  freshFrame_ = false;
  kill(pid_, sig);
}

void PtySession::Resize(int rows, int columns) {
  ReadFrameLines();
  needFresh_ = true;
  freshFrame_ = false;
  screen_.Resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios PtySession::TermiosNow() const {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

std::string PtySession::ScreenDump() const {
  std::string dump;
  for (int row = 1; row <= screen_.Rows(); ++row) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d|", row);
    dump += number + screen_.RowText(row) + "\n";
  }
  return dump;
}

testing::AssertionResult PtySession::WaitFor(Wake what, std::string_view waitingFor) {
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    bool done = false;
    switch (what) {
      case Wake::Frame: done = lastFrame_ >= bytesSent_ && (!needFresh_ || freshFrame_); break;
      case Wake::Exit: done = status_.has_value(); break;
      case Wake::Stop: done = stopped_; break;
    }
    if (done) break;
    std::string failure;
    if (status_ && what != Wake::Exit) {
      failure = "the program ended (" + ExitText(*status_) + ")";
    } else if (ElapsedMs(start) >= TimeoutMs) {
      failure = "nothing happened for " + std::to_string(TimeoutMs) + " ms";
    }
    if (!failure.empty()) {
      ReadOutput();
      constexpr size_t TailBytes = 400;
      std::string_view tail = output_;
      if (tail.size() > TailBytes) tail.remove_prefix(tail.size() - TailBytes);
      return testing::AssertionFailure() << failure << " while waiting for " << waitingFor
                                         << " (last frame line: " << lastFrame_ << ")\nscreen:\n"
                                         << ScreenDump() << "last output: " << Escaped(tail);
    }
    PollOnce(static_cast<int>(TimeoutMs - ElapsedMs(start)));
  }
  // The program wrote the frame before it announced the wait, and a dead or stopped
  // program writes nothing more: all there is to read is on the pty now.
  ReadOutput();
  if (what == Wake::Frame) needFresh_ = false;
  return testing::AssertionSuccess();
}

void PtySession::PollOnce(int timeoutMs, short alsoOnTerminal) {
  pollfd fds[] = {{master_, static_cast<short>(POLLIN | alsoOnTerminal), 0},
                  {frameRead_, POLLIN, 0},
                  {statusRead_, POLLIN, 0}};
  if (poll(fds, 3, timeoutMs) <= 0) return;
  if ((fds[0].revents & ~POLLOUT) != 0) ReadOutput();
  if (fds[1].revents != 0) ReadFrameLines();
  if (fds[2].revents != 0) ReadStatus();
}

void PtySession::ReadOutput() {
  if (master_ < 0) return;
  char buffer[4096];
  // A read on an empty pty master first waits for the data still queued in the kernel, so
  // this takes everything written before the call.
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::string_view bytes(buffer, static_cast<size_t>(n));
    output_ += bytes;
    screen_.Feed(bytes);
  }
  AnswerQueries();
}

void PtySession::ReadFrameLines() {
  if (frameRead_ < 0) return;
  char buffer[512];
  for (;;) {
    ssize_t n = read(frameRead_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      // The program is gone; its exit comes through the status pipe.
      close(frameRead_);
      frameRead_ = -1;
    }
    if (n <= 0) break;
    frameText_.append(buffer, static_cast<size_t>(n));
  }
  size_t end;
  while ((end = frameText_.find('\n')) != std::string::npos) {
    long long frame = -1;
    if (std::sscanf(frameText_.c_str(), "frame %lld", &frame) == 1 && frame >= lastFrame_) {
      lastFrame_ = frame;
      freshFrame_ = true;
    }
    frameText_.erase(0, end + 1);
  }
}

void PtySession::ReadStatus() {
  StatusRecord record;
  ssize_t n = read(statusRead_, &record, sizeof record);
  if (n < 0 && errno == EINTR) return;
  if (n != static_cast<ssize_t>(sizeof record)) {
    close(statusRead_);
    statusRead_ = -1;
    if (!status_) status_ = -1;
    return;
  }
  if (WIFSTOPPED(record.Status)) {
    stopped_ = true;
  } else if (WIFCONTINUED(record.Status)) {
    stopped_ = false;
  } else {
    stopped_ = false;
    status_ = record.Status;
  }
}

// Answers go out between keys, never into the middle of a sequence being sent.
void PtySession::AnswerQueries() {
  answers_ += screen_.TakeOutput();
  if (!answering_) answers_.clear();
  if (sending_ || answers_.empty()) return;
  const std::string answer = std::move(answers_);
  answers_.clear();
  SendKeys(answer);
}

PtyOptions Preloading(const char* library) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {.Env = {{"LD_PRELOAD", library},
                  {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}}};
}

std::string ExitText(int status) {
  if (status == -1) return "no status";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  }
  return "wait status " + std::to_string(status);
}

std::string TermiosText(const termios& t) {
  char flags[96];
  std::snprintf(flags, sizeof flags, "iflag %#o oflag %#o cflag %#o lflag %#o cc", t.c_iflag,
                t.c_oflag, t.c_cflag, t.c_lflag);
  std::string text = flags;
  for (cc_t c : t.c_cc) text += ' ' + std::to_string(c);
  return text;
}

std::string CellColours(const VtScreen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    const bool blank = screen.Char(column, row) == U' ';
    text += (blank ? "_" : std::to_string(screen.ForegroundIndex(column, row))) + "/" +
            std::to_string(screen.BackgroundIndex(column, row)) + " ";
  }
  return text;
}

std::string CellColours(std::string_view text, int foreground, int background) {
  std::string colours;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    colours +=
        (c == ' ' ? "_" : std::to_string(foreground)) + "/" + std::to_string(background) + " ";
  }
  return colours;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(cannot read " + path + ")";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

testing::AssertionResult PassIntroduction(PtySession& app) {
  if (testing::AssertionResult started = app.WaitFrame(); !started) return started;
  return app.Press("   ");
}

std::string WholeScreen(const VtScreen& screen) {
  std::string text;
  for (int row = 1; row <= screen.Rows(); ++row) text += screen.RowText(row) + "\n";
  for (int row = 1; row <= screen.Rows(); ++row) {
    text += CellColours(screen, row, 1, screen.Columns()) + "\n";
  }
  return text;
}

bool ScreenHas(const VtScreen& screen, std::string_view text) {
  for (int row = 1; row <= screen.Rows(); ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string Repeat(std::string_view text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

bool SgrMouseReportsOn(std::string_view output) {
  const std::size_t on = output.rfind("\x1b[?1006h"), off = output.rfind("\x1b[?1006l");
  return on != std::string_view::npos && (off == std::string_view::npos || off < on);
}

void ExpectTerminalRestored(const PtySession& app) {
  EXPECT_EQ(app.Screen().StateText(), app.StateBefore()) << "the terminal's state after the run";
  EXPECT_EQ(TermiosText(app.TermiosNow()), TermiosText(app.TermiosBefore()));
}

void ExpectStoppedThenContinued(PtySession& app, const std::string& screen) {
  ASSERT_TRUE(app.WaitStopped());
  ExpectTerminalRestored(app);
  app.Signal(SIGCONT);
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_TRUE(app.Screen().AltScreen());
  EXPECT_EQ(WholeScreen(app.Screen()), screen);
}

std::vector<pid_t> ProcessesOfSession(const std::string& home) {
  return ProcessesWith(std::string(SessionMark) + '=' + home);
}
