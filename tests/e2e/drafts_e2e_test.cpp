// Drafts with the real program: what a hang-up or a kill leaves in the state directory, and
// the next run's question about it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace fs = std::filesystem;

namespace {

std::string DraftOf(const PtySession& app) {
  return app.StateHome() + "/zudapp/draft.app";
}

// The program writes its draft once the frame is out; waits until the draft holds text.
testing::AssertionResult DraftHolds(const PtySession& app, std::string_view text) {
  const auto start = std::chrono::steady_clock::now();
  while (ReadWholeFile(DraftOf(app)).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5))
      return testing::AssertionFailure() << "the draft never held " << text << ":\n"
                                         << ReadWholeFile(DraftOf(app));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return testing::AssertionSuccess();
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

std::string Listing(const std::string& directory) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(directory))
    names += entry.path().filename().string() + "\n";
  return names;
}

// A run with the state directory of an earlier one.
PtyOptions StateOf(const PtySession& earlier) {
  return {.Env = {{"XDG_STATE_HOME", earlier.StateHome()}}};
}

testing::AssertionResult PressAll(PtySession& app, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys)
    if (testing::AssertionResult pressed = app.Press(key); !pressed) return pressed;
  return testing::AssertionSuccess();
}

// Two rows typed, a password, and a reason still being typed in the open editor.
testing::AssertionResult FillAndType(PtySession& app) {
  if (auto passed = PassIntroduction(app); !passed) return passed;
  if (auto typed =
          PressAll(app, {Enter, "jane doe\r", Down, Down, Enter, "code cave\r", Up, Up, Up, Enter,
                         Enter, "secret\r", Escape, Up, Up, Enter, "I write compilers."});
      !typed)
    return typed;
  return DraftHolds(app, "\r\nI write compilers.\r\n");
}

class DraftAfter : public testing::TestWithParam<int> {};

TEST_P(DraftAfter, TheNextRunOffersItAndGoesOnWithEveryAnswerButThePasswords) {
  PtySession first;
  ASSERT_TRUE(FillAndType(first));
  first.Signal(GetParam());
  const int status = first.WaitExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << ExitText(status);
  const std::string draft = ReadWholeFile(DraftOf(first));
  EXPECT_EQ(draft.find("SECRET"), std::string::npos) << "no password in the draft";
  EXPECT_EQ(ModeOf(DraftOf(first)), 0600u);
  EXPECT_EQ(ModeOf(first.StateHome() + "/zudapp"), 0700u);
  EXPECT_EQ(Listing(first.StateHome() + "/zudapp"), "draft.app\n") << "no temporary file";

  PtySession second(StateOf(first));
  ASSERT_TRUE(second.WaitFrame());
  EXPECT_TRUE(ScreenHas(second.Screen(), "An unfinished application from ")) << second.ScreenDump();
  EXPECT_TRUE(ScreenHas(second.Screen(), "Go on with it? (Y/N)")) << second.ScreenDump();
  ASSERT_TRUE(second.Press("y"));
  const VtScreen& screen = second.Screen();
  EXPECT_EQ(screen.Text(6, 17, 37), "Handle     : Jane Doe") << second.ScreenDump();
  EXPECT_EQ(screen.Text(8, 17, 38), "System name: Code Cave");
  EXPECT_EQ(CellColours(screen, 6, 16, 28), CellColours(" Handle     :", 15, 4)) << "bar on 1";
  ASSERT_TRUE(PressAll(second, {Up, Up, Up, Enter}));
  EXPECT_EQ(screen.RowText(1), "I write compilers.") << second.ScreenDump();
  ASSERT_TRUE(second.Press(F10));
  // No place and no system phone: the nodelist line's box is passed with S.
  ASSERT_TRUE(SaveAndLeave(second, {.AsItIs = true}));
  EXPECT_EQ(ExitText(second.WaitExit()), "exit 0");
  const std::string file = ReadWholeFile(second.Directory() + "/Zud-NET.APP");
  EXPECT_NE(file.find("\r\nSession password : \r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\nReasoning:\r\nI write compilers.\r\n"), std::string::npos) << file;
  EXPECT_FALSE(fs::exists(DraftOf(first))) << "a successful save removes it";
}

INSTANTIATE_TEST_SUITE_P(Drafts, DraftAfter, testing::Values(SIGHUP, SIGKILL),
                         [](const auto& info) {
                           return info.param == SIGHUP ? "Sighup" : "Sigkill";
                         });

TEST(Drafts, NAtTheQuestionRemovesItAndTheRunIsAsWithout) {
  PtySession first;
  ASSERT_TRUE(PassIntroduction(first));
  ASSERT_TRUE(PressAll(first, {Enter, "jane doe\r"}));
  ASSERT_TRUE(DraftHolds(first, "Handle: Jane Doe"));
  first.Signal(SIGHUP);
  first.WaitExit();

  PtySession fresh;
  ASSERT_TRUE(fresh.WaitFrame());
  PtySession second(StateOf(first));
  ASSERT_TRUE(second.WaitFrame());
  ASSERT_TRUE(second.Press("N"));
  EXPECT_EQ(WholeScreen(second.Screen()), WholeScreen(fresh.Screen())) << second.ScreenDump();
  EXPECT_FALSE(fs::exists(DraftOf(first)));
}

TEST(Drafts, OneThatCannotBeReadIsPutAsideWithAMessage) {
  PtySession fresh;
  ASSERT_TRUE(fresh.WaitFrame());  // it has looked for a draft before its first frame
  fs::create_directories(fresh.StateHome() + "/zudapp");
  std::ofstream(DraftOf(fresh), std::ios::binary) << "Handle: not a draft\r\n";
  PtySession app(StateOf(fresh));
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_TRUE(ScreenHas(app.Screen(), "cannot be read")) << app.ScreenDump();
  EXPECT_TRUE(ScreenHas(app.Screen(), "/zudapp/draft.app.bad")) << app.ScreenDump();
  ASSERT_TRUE(app.Press(Down));
  EXPECT_EQ(WholeScreen(app.Screen()), WholeScreen(fresh.Screen())) << app.ScreenDump();
  EXPECT_EQ(Listing(fresh.StateHome() + "/zudapp"), "draft.app.bad\n");
}

TEST(Drafts, NoDraftWritesNothingInTheStateDirectory) {
  PtySession app({.Args = {"--no-draft"}});
  ASSERT_TRUE(PassIntroduction(app));
  // A pause as a person makes, longer than the program waits after a row before it writes
  // a draft: one would be written before the Down that follows, and its frame.
  ASSERT_TRUE(PressAll(app, {Enter, "jane doe\r"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(app.Press(Down));
  app.Signal(SIGHUP);
  app.WaitExit();
  EXPECT_FALSE(fs::exists(app.StateHome()));
  EXPECT_EQ(Listing(app.Home()), "");
}

}  // namespace
