// Every way out of the program: the signals that end it, wherever they come; a terminal that
// stops reading; failed saves; the keys that leave or suspend; a paste whose end is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

constexpr std::string_view TemporaryPrefix = ".Zud-NET.APP-";

// The names in the program's directory, hidden ones included, one per line.
std::string DirectoryListing(const std::string& directory) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names += entry.path().filename().string() + "\n";
  return names;
}

bool HasTemporaryFile(const std::string& directory) {
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().filename().string().starts_with(TemporaryPrefix)) return true;
  return false;
}

enum class Place { Form, OpenRow, Save };

// The program with its first fsync held (the one that flushes the application file before
// it is renamed into place), for acting in the middle of the save.
PtyOptions HeldSave() {
  return Preloading(STALL_FSYNC_LIBRARY);
}

testing::AssertionResult GoTo(PtySession& app, Place where) {
  if (testing::AssertionResult passed = PassIntroduction(app); !passed) return passed;
  switch (where) {
    case Place::Form: return testing::AssertionSuccess();
    case Place::OpenRow: return app.Press(Enter);
    case Place::Save: break;
  }
  // Nothing typed: the nodelist line's box is passed with S.
  if (testing::AssertionResult saved = SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}); !saved)
    return saved;
  const auto start = std::chrono::steady_clock::now();
  while (!HasTemporaryFile(app.Directory())) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5))
      return testing::AssertionFailure() << "no temporary file appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return testing::AssertionSuccess();
}

class EndingSignal : public testing::TestWithParam<std::tuple<int, Place>> {};

TEST_P(EndingSignal, RestoresTheTerminalLeavesNoFileAndDiesOfIt) {
  const auto [sig, where] = GetParam();
  PtySession app(where == Place::Save ? HeldSave() : PtyOptions{});
  ASSERT_TRUE(GoTo(app, where));
  app.Signal(sig);
  const int status = app.WaitExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << ExitText(status);
  ExpectTerminalRestored(app);
  EXPECT_EQ(DirectoryListing(app.Directory()), "") << "no file and no temporary file";
}

std::string SignalAndPlace(const testing::TestParamInfo<std::tuple<int, Place>>& info) {
  constexpr const char* places[] = {"AtTheForm", "InAnOpenRow", "DuringTheSave"};
  return std::string("SIG") + sigabbrev_np(std::get<0>(info.param)) + "_" +
         places[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, EndingSignal,
    testing::Combine(testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                     SIGVTALRM, SIGPROF, SIGXCPU, SIGTRAP, SIGSYS, SIGPWR, SIGSEGV,
                                     SIGBUS, SIGFPE, SIGILL, SIGABRT),
                     testing::Values(Place::Form, Place::OpenRow, Place::Save)),
    SignalAndPlace);

TEST(WaysOut, AStalledTerminalStillEndsWithin100msOfSigterm) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.FillTerminal()) << "the terminal never filled up";
  const auto start = std::chrono::steady_clock::now();
  app.Signal(SIGTERM);
  const int status = app.WaitExitUnread(2000);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << ExitText(status);
  EXPECT_LT(ms, 100);
  app.WaitExit();  // reads what the terminal still holds: the restore, after the discard
  ExpectTerminalRestored(app);
}

// Saves, and expects the box over the form that says what failed and that the answers are
// kept; a key then brings the form back. No record of these tests has every answer that the
// nodelist line needs: its box comes first, and S goes on.
void ExpectFailedSave(PtySession& app, std::string_view failure) {
  ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}));
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_TRUE(ScreenHas(app.Screen(), failure)) << app.ScreenDump();
  EXPECT_TRUE(ScreenHas(app.Screen(), "Your answers are kept.")) << app.ScreenDump();
  EXPECT_TRUE(ScreenHas(app.Screen(), "Press any key")) << app.ScreenDump();
  ASSERT_TRUE(app.Press(" "));
}

// Leaving after a failed save: the closing screen without the instructions, the exit code
// of the failure, and below the logo, from row 10 on, where the answers are kept and what
// standard error said, if it is the terminal (the whole screen's text, each row trimmed).
void ExpectLeftAfterFailure(PtySession& app, const std::string& exit, const std::string& said) {
  ASSERT_TRUE(app.Press(Escape));
  app.SendKeys("N");
  EXPECT_EQ(ExitText(app.WaitExit()), exit);
  ExpectTerminalRestored(app);
  EXPECT_FALSE(ScreenHas(app.Screen(), "has been created")) << app.ScreenDump();
  std::string below;
  for (int row = 10; row <= 25; ++row) below += app.Screen().RowText(row);
  EXPECT_EQ(below, said) << app.ScreenDump();
}

TEST(WaysOut, NoRoomForAnyByteIsShownAndLeavingEndsWithItsCode) {
  PtySession app({.FileSizeLimit = 0});
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_NO_FATAL_FAILURE(
      ExpectFailedSave(app, "Zud-NET.APP could not be written: File too large"));
  // No file can grow, so the draft cannot be written either, and the end says so.
  const std::string draft = app.StateHome() + "/zudapp/draft.app";
  ASSERT_NO_FATAL_FAILURE(ExpectLeftAfterFailure(app, "exit 27",
                                                 "zudapp: cannot write Zud-NET.APP: File too large"
                                                 "zudapp: no draft was kept: cannot write " +
                                                     draft + ": File too large"));
  EXPECT_EQ(DirectoryListing(app.Directory()), "") << "no temporary file";
}

// Zud-NET.APP a directory, and standard error a pipe nobody reads: not SIGPIPE, and nothing
// on the screen says the file was made.
TEST(WaysOut, AFailedSaveNeverSaysItSucceeded) {
  PtySession app({.StderrWithoutReader = true});
  std::filesystem::create_directory(app.Directory() + "/Zud-NET.APP");
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_NO_FATAL_FAILURE(
      ExpectFailedSave(app, "Zud-NET.APP could not be created: Is a directory"));
  ASSERT_NO_FATAL_FAILURE(ExpectLeftAfterFailure(
      app, "exit 21",
      "Nothing was saved. Your answers, but for the passwords, are kept in" + app.StateHome() +
          "/zudapp/draft.app, which the next start offers."));
  EXPECT_EQ(DirectoryListing(app.Directory()), "Zud-NET.APP\n");
}

// The fault taken away from outside while the form is back, as from another terminal: the
// second save writes every answer typed before the first.
TEST(WaysOut, AFailedSaveGoesBackToTheFormAndASecondOneSaves) {
  PtySession app;
  const std::string target = app.Directory() + "/Zud-NET.APP";
  std::filesystem::create_directory(target);
  ASSERT_TRUE(PassIntroduction(app));
  for (std::string_view key :
       {Enter, std::string_view("jane doe\r"), Down, Down, Enter, std::string_view("code cave\r")})
    ASSERT_TRUE(app.Press(key));
  const std::string form = WholeScreen(app.Screen());
  ASSERT_NO_FATAL_FAILURE(
      ExpectFailedSave(app, "Zud-NET.APP could not be created: Is a directory"));
  EXPECT_EQ(WholeScreen(app.Screen()), form) << "every row as it was, the bar on row 3";

  std::filesystem::remove(target);
  ASSERT_TRUE(SaveAndLeave(app, {.Name = "R", .AsItIs = true}));  // no real name, no place
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  EXPECT_TRUE(ScreenHas(app.Screen(), "The file Zud-NET.APP has been created."))
      << app.ScreenDump();
  const std::string file = ReadWholeFile(target);
  EXPECT_NE(file.find("\r\nHandle: Jane Doe\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\nSystem: Code Cave\r\n"), std::string::npos) << file;
}

TEST(WaysOut, APasteWhoseEndIsLostIsOverAfterASecond) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(app.Press("\x1b[200~"));  // announced once the paste is over
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  ASSERT_TRUE(app.Press(Escape));
  EXPECT_EQ(app.Screen().Text(7, 21, 58), "Save application, or continue? (Y/N/C)");
  app.SendKeys("N");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
}

class CtrlCOnTheSizeNotice : public testing::TestWithParam<std::string_view> {};

TEST_P(CtrlCOnTheSizeNotice, EndsAsSigintWould) {
  PtySession app({.Rows = 24});
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_TRUE(ScreenHas(app.Screen(), "80 x 25")) << app.ScreenDump();
  EXPECT_TRUE(ScreenHas(app.Screen(), "Ctrl+C")) << "how to leave\n" << app.ScreenDump();
  ASSERT_TRUE(app.Press("q\x1b[27u"));
  app.SendKeys(GetParam());
  const int status = app.WaitExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << ExitText(status);
  ExpectTerminalRestored(app);
  EXPECT_EQ(DirectoryListing(app.Directory()), "");
}

INSTANTIATE_TEST_SUITE_P(WaysOut, CtrlCOnTheSizeNotice, testing::Values("\x03", "\x1b[99;5u"),
                         [](const auto& info) { return info.index == 0 ? "Byte" : "Kitty"; });

class CtrlZ : public testing::TestWithParam<std::string_view> {};

TEST_P(CtrlZ, SuspendsTheFormAndContinueBringsItBack) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  // Ctrl+C and Ctrl+\ are keys the form ignores, in both forms.
  ASSERT_TRUE(app.Press("\x03\x1c\x1b[99;5u\x1b[92;5u"));
  const std::string form = WholeScreen(app.Screen());

  if (GetParam() == "\x1a")
    app.SendTerminalKey(GetParam());
  else
    app.SendKeys(GetParam());
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedThenContinued(app, form));
  LeaveUnsaved(app);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, CtrlZ, testing::Values("\x1a", "\x1b[122;5u"),
                         [](const auto& info) { return info.index == 0 ? "Byte" : "Kitty"; });

TEST(WaysOut, FrameAnnouncementsNeverGoToTheTerminal) {
  PtySession app({.Env = {{"ZUDAPP_FRAME_FD", "1"}}});
  ASSERT_TRUE(app.WaitOutput("\x1b[?1049h"));
  app.SendKeys("   \x1b[27uN");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
  EXPECT_EQ(app.Output().find("frame"), std::string::npos);
}

}  // namespace
