// The final screen that stays above the shell's prompt: after the signals a user ends the
// program with, after a save that Ctrl+C bytes keep chasing, and on terminals that have no
// alternate screen, where the page itself must go.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

std::vector<std::string> RowTexts(const VtScreen& screen, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(screen.RowText(row));
  return rows;
}

// Sends the signal to the program, which is to end by it with the terminal as it was, the
// page it showed on rows 1 to 25 and the cursor at the start of row 26 below it.
void ExpectSignalKeepsThePage(PtySession& app, int signal) {
  const std::vector<std::string> page = RowTexts(app.Screen(), 1, 25);
  app.Signal(signal);
  const int status = app.WaitExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << ExitText(status);
  ExpectTerminalRestored(app);
  EXPECT_EQ(RowTexts(app.Screen(), 1, 25), page) << app.ScreenDump();
  EXPECT_EQ(app.Screen().RowText(26), "") << app.ScreenDump();
  EXPECT_EQ(app.Screen().CursorRow(), 26);
  EXPECT_EQ(app.Screen().CursorColumn(), 1);
}

// SIGTERM, SIGINT and SIGQUIT, sent by kill, leave the last page shown on the normal screen,
// every row of it, and the prompt below it. The terminal is taller than the page, so that
// nothing scrolls away.
class SignalFinalScreen : public testing::TestWithParam<int> {};

TEST_P(SignalFinalScreen, StaysAboveThePrompt) {
  PtySession app({.Rows = 30});
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press(Down));
  ExpectSignalKeepsThePage(app, GetParam());
}

// With a row open and typed in, the cursor stands in the row: the final screen still holds
// every row of the page, and the prompt starts on a line of its own below them.
TEST_P(SignalFinalScreen, WithARowOpenKeepsEveryRow) {
  PtySession app({.Rows = 30});
  ASSERT_TRUE(PassIntroduction(app));
  for (std::string_view key : {Down, Down, Enter}) ASSERT_TRUE(app.Press(key));
  ASSERT_TRUE(app.Press("code cave"));
  ASSERT_TRUE(ScreenHas(app.Screen(), "Code Cave")) << app.ScreenDump();
  ExpectSignalKeepsThePage(app, GetParam());
}

INSTANTIATE_TEST_SUITE_P(FinalScreen, SignalFinalScreen, testing::Values(SIGTERM, SIGINT, SIGQUIT),
                         [](const auto& info) {
                           return std::string("SIG") + sigabbrev_np(info.param);
                         });

// The keyboard's signal keys that come as a saving run ends change nothing: Ctrl+C and
// Ctrl+\ still coming while it ends are keys, read and dropped, and Ctrl+\, Ctrl+Z and
// Ctrl+C that come once the terminal's settings are back (where the terminal makes them
// signals) are held until the process is gone. The file is written, the run ends with 0 and its
// final screen. The program waits after putting the settings back (a preloaded tcsetattr) until the
// test's Ctrl+C is there.
TEST(FinalScreen, SignalKeysAsASaveEndsChangeNothing) {
  PtySession app(Preloading(HOLD_AFTER_RESTORE_LIBRARY));
  ASSERT_TRUE(PassIntroduction(app));
  // Nothing typed: the nodelist line's box is passed with S, and keys come after it while
  // the settings are raw.
  ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true, .Then = "\x03\x1c\x03\x03"}));
  // Reading as a terminal does, until the settings are back; the final screen came before.
  for (int i = 0; i < 5000; ++i) {
    if (app.WaitExitReading(1) >= 0 ||
        TermiosText(app.TermiosNow()) == TermiosText(app.TermiosBefore()))
      break;
  }
  app.WaitExitReading(0);
  ASSERT_TRUE(ScreenHas(app.Screen(), "The file Zud-NET.APP has been created."))
      << app.ScreenDump();
  app.SendKeys("\x1c\x1a\x03");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  EXPECT_TRUE(ScreenHas(app.Screen(), "The file Zud-NET.APP has been created."))
      << app.ScreenDump();
  EXPECT_TRUE(std::filesystem::exists(app.Directory() + "/Zud-NET.APP"));
  ExpectTerminalRestored(app);
}

// A stream of Ctrl+C bytes after the last key of a save, over many runs, lands wherever the
// run's end happens to be: never does it end the run by SIGINT, and the terminal is put back.
// A Ctrl+C that comes once the settings are back makes the kernel throw away all the output
// the terminal has not read yet, the restore with the final screen, however soon after they
// were written; no program can keep that from a terminal whose settings flush. So this
// terminal's settings do not (noflsh), and the restore the program wrote is checked whole.
// (The final screen is checked above, at the worst moment, read before the Ctrl+C comes.)
TEST(FinalScreen, AStreamOfCtrlCAfterASaveNeverEndsItBySigint) {
  constexpr int Runs = 20;
  for (int run = 0; run < Runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    PtySession app({.KeepOutputAtSignalKeys = true});
    ASSERT_TRUE(PassIntroduction(app));
    ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}));  // nothing typed
    for (int i = 0; i < 5000 && app.WaitExitReading(1) < 0; ++i) app.SendKeys("\x03");
    ASSERT_EQ(ExitText(app.WaitExit()), "exit 0");
    EXPECT_TRUE(std::filesystem::exists(app.Directory() + "/Zud-NET.APP"));
    ExpectTerminalRestored(app);
  }
}

// Any cell that only the page shows: the shaded fill, the form, its footer and the save
// prompt's questions.
std::string PageCellsLeft(const VtScreen& screen) {
  std::string left;
  for (int row = 1; row <= screen.Rows(); ++row) {
    const std::string text = screen.RowText(row);
    for (std::string_view mark :
         {"░", "Handle", "press escape", "Save application", "Can you accept", "real name or"})
      if (text.find(mark) != std::string::npos)
        left += "row " + std::to_string(row) + ": " + text + "\n";
  }
  return left;
}

enum class WayOut { Leave, Save, Suspend };

// The Linux console, and GNU screen (which sets STY) with its alternate screen off: the page
// is on the one screen, so the final screen replaces it, and a stop clears it for the shell.
class OneScreen
    : public testing::TestWithParam<std::tuple<std::pair<const char*, const char*>, WayOut>> {};

TEST_P(OneScreen, NothingOfThePageStays) {
  const auto [variable, way] = GetParam();
  PtySession app({.Env = {{variable.first, variable.second}}, .AltScreen = false});
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(ScreenHas(app.Screen(), "Handle")) << "the page, on the one screen";
  if (way == WayOut::Suspend) {
    app.SendTerminalKey("\x1a");
    ASSERT_TRUE(app.WaitStopped());
    EXPECT_EQ(PageCellsLeft(app.Screen()), "") << "stopped\n" << app.ScreenDump();
    app.Signal(SIGCONT);
    ASSERT_TRUE(app.WaitFrame());
    EXPECT_TRUE(ScreenHas(app.Screen(), "Handle")) << "fg draws the page again\n"
                                                   << app.ScreenDump();
  }
  if (way == WayOut::Save) {
    ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}));  // nothing typed
  } else {
    ASSERT_TRUE(app.Press(Escape));
    app.SendKeys("N");
  }
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
  EXPECT_EQ(app.Screen().RowText(7), std::string(29, ' ') + " The Programmers Net!")
      << app.ScreenDump();
  EXPECT_EQ(ScreenHas(app.Screen(), "has been created"), way == WayOut::Save) << app.ScreenDump();
  EXPECT_EQ(PageCellsLeft(app.Screen()), "") << app.ScreenDump();
}

std::string OneScreenName(
    const testing::TestParamInfo<std::tuple<std::pair<const char*, const char*>, WayOut>>& info) {
  constexpr const char* ways[] = {"Leave", "Save", "Suspend"};
  return std::string(std::get<0>(info.param).first) + "_" + ways[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(FinalScreen, OneScreen,
                         testing::Combine(testing::Values(std::pair("TERM", "linux"),
                                                          std::pair("STY", "4242.pts-0.host")),
                                          testing::Values(WayOut::Leave, WayOut::Save,
                                                          WayOut::Suspend)),
                         OneScreenName);

}  // namespace
