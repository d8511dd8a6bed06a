// Runs the real program on a pseudo-terminal and shows what it drew through libvterm.
//
// The program is started in a fresh temporary directory by a small job-control parent (a
// stand-in for a shell: its own session, the program in the foreground process group), so
// that stopping and continuing behave as they do under a real shell. Input and output are
// synchronised through ZUDAPP_FRAME_FD: the program writes "frame N\n" each time it is
// about to wait for input, N being the number of input bytes it has read so far.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_directory.h"
#include "vterm/vterm_screen.h"

struct PtyOptions {
  int Rows = 25;
  int Columns = 80;
  // The program's arguments.
  std::vector<std::string> Args = {};
  // Files put in the program's directory before it starts: name and bytes.
  std::map<std::string, std::string> Files = {};
  // Changes to the program's environment, which is otherwise TERM=xterm-256color,
  // LANG=C.UTF-8, ESCDELAY=5, ZUDAPP_FRAME_FD, and HOME and XDG_STATE_HOME in a temporary
  // directory of the session's own (plus the sanitizers' settings and PATH from the test's
  // own). A variable mapped to nullopt is left unset.
  std::map<std::string, std::optional<std::string>> Env = {};
  // The largest file the program may write (ulimit -f), or no limit.
  std::optional<rlim_t> FileSizeLimit = std::nullopt;
  // Standard error a pipe whose reading end is closed, instead of the terminal.
  bool StderrWithoutReader = false;
  // A terminal that has an alternate screen; without one, everything is drawn on the one.
  bool AltScreen = true;
  // A program that runs the program, with its arguments before the program's path (GNU
  // screen, a screen reader). Such a program may keep the frame pipe from it: WaitShown
  // waits for what the screen shows instead.
  std::vector<std::string> Under = {};
  // What the terminal was shown before the program starts (a cursor style of the user's).
  std::string ShownBefore = {};
  // A terminal that answers queries (its reports, DECRQSS); without, they go unanswered.
  bool Answers = true;
  // Settings with NOFLSH (stty noflsh): a signal key that comes once the program has put
  // the settings back still makes its signal, but the kernel no longer throws away the
  // output the terminal has not read yet, which no program can keep from it.
  bool KeepOutputAtSignalKeys = false;
};

class PtySession {
 public:
  explicit PtySession(const PtyOptions& options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Writes bytes to the terminal as if typed.
  void SendKeys(std::string_view bytes);
  // The same for a key that the terminal itself acts on (its suspend character), which never
  // reaches the program.
  void SendTerminalKey(std::string_view bytes);
  // Waits until the program has read every byte sent so far and waits for more (after a
  // Resize or a Signal, until it has announced a new wait), then reads all it has drawn.
  [[nodiscard]] testing::AssertionResult WaitFrame();
  // SendKeys, then WaitFrame.
  [[nodiscard]] testing::AssertionResult Press(std::string_view bytes);
  // A click of the left button on a cell, or steps of the wheel there, through the terminal's
  // own mouse input: it reports them as the program's modes ask, or not at all; then
  // WaitFrame.
  [[nodiscard]] testing::AssertionResult Click(int column, int row);
  [[nodiscard]] testing::AssertionResult Wheel(int column, int row, bool down, int steps = 1);

  // Waits for the program to end and reads all it wrote; returns its wait status, or -1
  // (with a test failure) when it did not end in time.
  int WaitExit();
  // Waits until the program has stopped (SIGTSTP, SIGSTOP) and reads all it wrote.
  [[nodiscard]] testing::AssertionResult WaitStopped();

  // Waits until the program has written text to the terminal, for a program that does not
  // announce its waits.
  [[nodiscard]] testing::AssertionResult WaitOutput(std::string_view text);
  // Waits until some row of the screen shows text, or (absent) none does.
  [[nodiscard]] testing::AssertionResult WaitShown(std::string_view text, bool absent = false);
  // Reads what comes for ms milliseconds.
  void ReadFor(int ms);

  // Makes the program write until the terminal takes no more, reading none of it, as a
  // stalled connection would: a full redraw after each SIGWINCH, until one is not finished
  // in time. Returns whether the terminal is full.
  bool FillTerminal();
  // Waits up to timeoutMs for the end of the run without reading the terminal; returns the
  // wait status, or -1 when the program did not end in time.
  int WaitExitUnread(int timeoutMs);
  // The same, reading what the program writes as it comes, as a terminal does.
  int WaitExitReading(int timeoutMs);

  void Signal(int sig);
  // Changes the terminal's size, which sends SIGWINCH to the program.
  void Resize(int rows, int columns);

  VtScreen& Screen() { return screen_; }
  const VtScreen& Screen() const { return screen_; }
  // Everything the program wrote to the terminal so far.
  const std::string& Output() const { return output_; }
  // The terminal's state (VtScreen::StateText) before the program started.
  const std::string& StateBefore() const { return stateBefore_; }
  // The terminal settings before the program started, and as they are now.
  const termios& TermiosBefore() const { return termiosBefore_; }
  termios TermiosNow() const;
  // The program's working directory.
  const std::string& Directory() const { return directory_.Path(); }
  // The session's own HOME and XDG_STATE_HOME, unless the options gave others; both are
  // removed with the session.
  const std::string& Home() const { return home_; }
  const std::string& StateHome() const { return stateHome_; }

  // All rows of the screen, numbered, for failure messages.
  std::string ScreenDump() const;

 private:
  enum class Wake { Frame, Exit, Stop };
  testing::AssertionResult WaitFor(Wake what, std::string_view waitingFor);
  void PollOnce(int timeoutMs, short alsoOnTerminal = 0);
  void ReadOutput();
  void ReadFrameLines();
  void ReadStatus();
  void AnswerQueries();

  VtScreen screen_;
  ScratchDirectory directory_{"zudapp-e2e"};
  ScratchDirectory stateRoot_{"zudapp-e2e-state"};  // the program's HOME and XDG_STATE_HOME
  std::string home_;
  std::string stateHome_;
  std::string output_;
  std::string frameText_;
  std::string answers_;  // libvterm's answers not yet sent
  termios termiosBefore_{};
  std::string stateBefore_;
  int master_ = -1;
  int slave_ = -1;
  int frameRead_ = -1;
  int statusRead_ = -1;
  pid_t parent_ = -1;  // the job-control parent, our child
  pid_t pid_ = -1;     // the program, its child
  long long bytesSent_ = 0;
  long long lastFrame_ = -1;
  bool freshFrame_ = false;  // a frame line arrived since the last Resize or Signal
  bool needFresh_ = false;
  bool stopped_ = false;
  bool sending_ = false;
  bool answering_ = true;
  std::optional<int> status_;
};

// The live processes of the session whose home this is (PtySession::Home), whatever started
// them: none once the session is gone, which ends what a wrapper of the program left.
std::vector<pid_t> ProcessesOfSession(const std::string& home);

// The session options of a program with library preloaded (one of tests/e2e/preload), which
// then comes before the sanitizer's runtime, so the sanitizer is told to allow that.
PtyOptions Preloading(const char* library);

// "exit 0", "signal 15 (Terminated)", "no status": a wait status that reads well in a
// failure message.
std::string ExitText(int status);
// The program's first frame, then the three keys that page through its introduction.
testing::AssertionResult PassIntroduction(PtySession& app);

// Every row of the screen as text, then every row's colours: the whole screen to compare.
std::string WholeScreen(const VtScreen& screen);
// Whether some row of the screen holds text.
bool ScreenHas(const VtScreen& screen, std::string_view text);
std::string Repeat(std::string_view text, int times);
// The colours of the cells first to last of row, each as "foreground/background " palette
// indexes (-1 for a default or RGB colour). A blank shows no foreground, so its own reads
// "_": a terminal may leave it as it was.
std::string CellColours(const VtScreen& screen, int row, int first, int last);
// The same for text (UTF-8) expected in one foreground and background.
std::string CellColours(std::string_view text, int foreground, int background);
// The contents of a file, or "(cannot read <path>)".
std::string ReadWholeFile(const std::string& path);
// The fields of terminal settings that a program must put back, as text to compare.
std::string TermiosText(const termios& t);

// Whether the last word of the output on SGR mouse reports (mode 1006) switched them on.
bool SgrMouseReportsOn(std::string_view output);

// The terminal as the program found it: the same settings, and every mode, the cursor and
// the pen as they were before the run.
void ExpectTerminalRestored(const PtySession& app);

// Waits for the program to stop with the terminal put back, continues it, and expects the
// page it showed before, screen, on the alternate screen again.
void ExpectStoppedThenContinued(PtySession& app, const std::string& screen);
