// The program's arguments, run for real: --help and --version print and end, anything else
// is refused, and in every case the terminal is never touched. The program gets a
// pseudo-terminal as its controlling terminal and standard input, as under a shell, but
// its standard output and error are pipes, so that what it writes to the terminal itself
// (its modes, its screen) shows apart from what it prints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_session.h"
#include "support/pty_launch.h"
#include "support/scratch_directory.h"

namespace {

constexpr int TimeoutMs = 5000;

struct Outcome {
  int Status = -1;
  std::string Out;
  std::string Err;
  std::string Terminal;  // what the program wrote to its terminal
  std::string TermiosBefore;
  std::string TermiosAfter;
};

void ReadAvailable(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    into.append(buffer, std::size_t(n));
  }
}

// Runs the program with args, in directory when one is given, with a HOME and an
// XDG_STATE_HOME of its own in stateRoot (one of the call's own when none is given);
// stdoutPath, when given, is opened as its standard output.
Outcome RunWith(const std::vector<std::string>& args, const char* stdoutPath = nullptr,
                const std::string& directory = "", const std::string& stateRoot = "") {
  Outcome outcome;
  const ScratchDirectory scratch("zudapp-cli");
  const std::string root = stateRoot.empty() ? scratch.Path() : stateRoot;
  int master = -1, slave = -1;
  if (!OpenTerminal(25, 80, master, slave)) {
    ADD_FAILURE() << "openpty failed";
    return outcome;
  }
  termios before{};
  tcgetattr(slave, &before);
  outcome.TermiosBefore = TermiosText(before);

  int out[2], err[2];
  if (pipe2(out, O_NONBLOCK | O_CLOEXEC) < 0 || pipe2(err, O_NONBLOCK | O_CLOEXEC) < 0) {
    ADD_FAILURE() << "pipe2 failed";
    return outcome;
  }
  const int stdoutFile = stdoutPath ? open(stdoutPath, O_WRONLY | O_CLOEXEC) : -1;
  std::vector<std::string> argv = {ZUDAPP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  const PreparedChild program({.Argv = argv,
                               .Env = ProgramEnvironment(root + "/home", root + "/state"),
                               .Terminal = slave,
                               .Stdout = stdoutPath ? stdoutFile : out[1],
                               .Stderr = err[1],
                               .Directory = directory});
  const pid_t pid = LaunchChild(program);
  if (stdoutFile >= 0) close(stdoutFile);
  close(out[1]);
  close(err[1]);

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    ReadAvailable(out[0], outcome.Out);
    ReadAvailable(err[0], outcome.Err);
    ReadAvailable(master, outcome.Terminal);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      outcome.Status = status;
      break;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(TimeoutMs)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      ADD_FAILURE() << "the program did not end; it wrote to its terminal:\n" << outcome.Terminal;
      break;
    }
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {master, POLLIN, 0}};
    poll(fds, 3, 10);
  }
  ReadAvailable(out[0], outcome.Out);
  ReadAvailable(err[0], outcome.Err);
  ReadAvailable(master, outcome.Terminal);
  termios after{};
  tcgetattr(slave, &after);
  outcome.TermiosAfter = TermiosText(after);
  for (int fd : {master, slave, out[0], err[0]}) close(fd);
  return outcome;
}

void ExpectTerminalUntouched(const Outcome& outcome) {
  EXPECT_EQ(outcome.Terminal, "") << "the program wrote to its terminal";
  EXPECT_EQ(outcome.TermiosAfter, outcome.TermiosBefore) << "the terminal's settings changed";
}

TEST(CommandLine, HelpSaysTheUsageKeysEnvironmentAndFileOnStandardOutput) {
  const Outcome outcome = RunWith({"--help"});
  EXPECT_EQ(ExitText(outcome.Status), "exit 0");
  EXPECT_TRUE(
      outcome.Out.starts_with("Usage: zudapp [--no-draft] [--mouse] [--no-mouse] [--edit [FILE]]\n"
                              "       zudapp --netmail [FILE] [--net NAME] [--from ADDRESS] "
                              "[--with-passwords]\n"
                              "       zudapp -h | --help | --version\n"))
      << outcome.Out;
  for (const char* word : {"Zud-NET.APP",
                           "Enter",
                           "Escape",
                           "TERM",
                           "COLORTERM",
                           "NO_COLOR",
                           "ESCDELAY",
                           "UTF-8",
                           "80 columns by 25 rows",
                           "--no-mouse",
                           "click",
                           "wheel",
                           "Shift",
                           "--edit",
                           "--no-draft",
                           "XDG_STATE_HOME",
                           "draft.app",
                           "--netmail",
                           "Zud-NET.PKT",
                           "--with-passwords",
                           "inbound"})
    EXPECT_NE(outcome.Out.find(word), std::string::npos) << "the help does not say " << word;
  std::istringstream lines(outcome.Out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), 80u) << "too wide for the terminal: " << line;
  EXPECT_EQ(outcome.Err, "");
  ExpectTerminalUntouched(outcome);

  const Outcome shortForm = RunWith({"-h"});
  EXPECT_EQ(ExitText(shortForm.Status), "exit 0");
  EXPECT_EQ(shortForm.Out, outcome.Out) << "-h is --help";
  EXPECT_EQ(shortForm.Err, "");
  ExpectTerminalUntouched(shortForm);
}

TEST(CommandLine, VersionPrintsNameAndVersion) {
  const Outcome outcome = RunWith({"--version"});
  EXPECT_EQ(ExitText(outcome.Status), "exit 0");
  EXPECT_EQ(outcome.Out, "zudapp " ZUDAPP_VERSION "\n");
  EXPECT_EQ(outcome.Err, "");
  ExpectTerminalUntouched(outcome);
}

TEST(CommandLine, AnyOtherArgumentIsRefusedInOneLineWithExitCode2) {
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"-x"}, "zudapp: unknown argument '-x' (try zudapp --help)\n"},
      {{"Zud-NET.APP"}, "zudapp: unknown argument 'Zud-NET.APP' (try zudapp --help)\n"},
      {{""}, "zudapp: unknown argument '' (try zudapp --help)\n"},
      {{"--version", "x"}, "zudapp: unknown argument 'x' (try zudapp --help)\n"},
      {{"--no-mouse", "--no-mouse"},
       "zudapp: unexpected argument '--no-mouse' (try zudapp --help)\n"},
      {{"--mouse", "--no-mouse"}, "zudapp: unexpected argument '--no-mouse' (try zudapp --help)\n"},
      {{"--mice"}, "zudapp: unknown argument '--mice' (try zudapp --help)\n"},
      {{"--no-draft", "x"}, "zudapp: unknown argument 'x' (try zudapp --help)\n"},
      {{"--edit", "a", "b"}, "zudapp: unknown argument 'b' (try zudapp --help)\n"},
      {{"--edit=a", "b"}, "zudapp: unknown argument 'b' (try zudapp --help)\n"},
      {{"--edit", "--edit"}, "zudapp: unexpected argument '--edit' (try zudapp --help)\n"},
      {{"--no-draft=yes"}, "zudapp: unexpected value in '--no-draft=yes' (try zudapp --help)\n"},
      {{"--netmail", "--net"}, "zudapp: missing value of '--net' (try zudapp --help)\n"},
      {{"--netmail", "--from="}, "zudapp: missing value of '--from' (try zudapp --help)\n"},
      {{"--net", "FidoNet"}, "zudapp: '--net' needs --netmail (try zudapp --help)\n"},
      {{"--edit", "--with-passwords"},
       "zudapp: unexpected argument '--with-passwords' (try zudapp --help)\n"},
      {{"--with-passwords"}, "zudapp: '--with-passwords' needs --netmail (try zudapp --help)\n"},
      {{"--edit", "--netmail"}, "zudapp: unexpected argument '--netmail' (try zudapp --help)\n"},
      {{"--netmail", "--no-draft"},
       "zudapp: unexpected argument '--no-draft' (try zudapp --help)\n"},
      {{"--netmail", "a", "b"}, "zudapp: unknown argument 'b' (try zudapp --help)\n"},
      {{"--", "--help"}, "zudapp: unknown argument '--help' (try zudapp --help)\n"},
  };
  for (const auto& c : cases) {
    const std::string args = ::testing::PrintToString(c.Args);
    const Outcome outcome = RunWith(c.Args);
    EXPECT_EQ(ExitText(outcome.Status), "exit 2") << args;
    EXPECT_EQ(outcome.Err, c.Err) << args;
    EXPECT_EQ(outcome.Out, "") << args;
    ExpectTerminalUntouched(outcome);
  }
}

// -h and --help print the help wherever they stand, whatever else is given, but not after
// "--", where every argument is a file's name.
TEST(CommandLine, HelpAnywherePrintsTheHelp) {
  const Outcome alone = RunWith({"--help"});
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-h", "x"},
           {"--help", "--version"},
           {"--no-mouse", "--help"},
           {"--no-draft", "--bogus", "-h"},
           {"--netmail", "a.app", "--net", "FidoNet", "--help"}}) {
    const Outcome outcome = RunWith(args);
    EXPECT_EQ(ExitText(outcome.Status), "exit 0") << ::testing::PrintToString(args);
    EXPECT_EQ(outcome.Out, alone.Out) << ::testing::PrintToString(args);
    EXPECT_EQ(outcome.Err, "");
    ExpectTerminalUntouched(outcome);
  }
}

std::string Listing(const std::string& directory) {
  std::string names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    names += entry.path().lexically_relative(directory).string() + "\n";
  return names;
}

TEST(CommandLine, EditRefusesWhatIsNotAnApplicationBeforeTheTerminalIsTouched) {
  const ScratchDirectory directory("zudapp-cli"), state("zudapp-cli-state");
  std::string random(3000, ' ');
  std::mt19937 generator(16);
  for (char& byte : random) byte = char(generator());
  std::ofstream(directory.Path() + "/random.app", std::ios::binary) << random;
  std::ofstream(directory.Path() + "/empty.app", std::ios::binary);
  std::ofstream(directory.Path() + "/Zud-NET.APP", std::ios::binary) << "Handle: me\r\n";
  std::filesystem::create_directory(directory.Path() + "/directory.app");
  // A file the program wrote, whose date of birth would set the terminal's title.
  std::ifstream fixture(std::string(ZUD_SOURCE_DIR) + "/tests/fixtures/full_application.app",
                        std::ios::binary);
  std::string escaped((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
  ASSERT_NE(escaped.find("D.O.B : 12/31/69"), std::string::npos);
  escaped.replace(escaped.find("D.O.B : 12/31/69"), 16, "D.O.B : \x1B]0;x\x07");
  std::ofstream(directory.Path() + "/title.app", std::ios::binary) << escaped;
  const std::string before = Listing(directory.Path());
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"--edit", "random.app"},
       "zudapp: random.app is not an application of this program: line 1 does not fit "
       "(expected an empty line"},
      {{"--edit", "empty.app"},
       "zudapp: empty.app is not an application of this program: it ends before line 1 "
       "(expected an empty line)\n"},
      {{"--edit"},
       "zudapp: Zud-NET.APP is not an application of this program: line 1 does not fit "
       "(expected an empty line)\n"},
      {{"--edit", "title.app"},
       "zudapp: title.app is not an application of this program: line 13 does not fit "
       "(expected \"D.O.B : \" and a date MM/DD/YY, or nothing)\n"},
      {{"--edit", "directory.app"}, "zudapp: directory.app is not a regular file\n"},
      {{"--no-draft", "--edit", "missing.app"},
       "zudapp: cannot open missing.app: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const std::string args = ::testing::PrintToString(c.Args);
    const Outcome outcome = RunWith(c.Args, nullptr, directory.Path(), state.Path());
    EXPECT_EQ(ExitText(outcome.Status), "exit 2") << args;
    EXPECT_TRUE(outcome.Err.starts_with(c.Err)) << args << ": " << outcome.Err;
    EXPECT_EQ(outcome.Err.find('\n'), outcome.Err.size() - 1) << "one line: " << outcome.Err;
    EXPECT_EQ(outcome.Out, "") << args;
    ExpectTerminalUntouched(outcome);
    EXPECT_EQ(Listing(directory.Path()), before) << "nothing written";
    EXPECT_EQ(Listing(state.Path()), "") << "no draft";
  }
}

TEST(CommandLine, HelpThatCannotBeWrittenEndsWithExitCode1) {
  const Outcome outcome = RunWith({"--help"}, "/dev/full");
  EXPECT_EQ(ExitText(outcome.Status), "exit 1");
  EXPECT_EQ(outcome.Err, "zudapp: cannot write to standard output\n");
  ExpectTerminalUntouched(outcome);
}

}  // namespace
