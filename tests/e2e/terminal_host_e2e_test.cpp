// The terminal host as a user meets it: stopping, resizing, pasting, the kitty
// keyboard protocol, and terminals without colours, without UTF-8 or with code page 437.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <utility>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

TEST(TerminalHost, StopRestoresTheTerminalAndContinueRedrawsThePage) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press(Down));
  const std::string form = WholeScreen(app.Screen());

  app.Signal(SIGTSTP);
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedThenContinued(app, form));
  const termios raw = app.TermiosNow();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u) << "raw mode again";
  // The suspend character alone of the signal keys: Ctrl+C and Ctrl+\ are keys.
  EXPECT_NE(raw.c_lflag & ISIG, 0u);
  EXPECT_EQ(raw.c_cc[VSUSP], app.TermiosBefore().c_cc[VSUSP]);
  EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE);
  EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE);
  // The frames after the redraw change only what changed, from the pen and the cursor the
  // redraw left.
  ASSERT_TRUE(app.Press(Up));
  ASSERT_TRUE(app.Press(Down));
  EXPECT_EQ(WholeScreen(app.Screen()), form);
  LeaveUnsaved(app);
}

TEST(TerminalHost, TooSmallTerminalShowsANoticeDropsKeysAndGetsThePageBack) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const std::string form = WholeScreen(app.Screen());

  app.Resize(24, 80);
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_TRUE(ScreenHas(app.Screen(), "80 x 25")) << app.ScreenDump();
  EXPECT_TRUE(ScreenHas(app.Screen(), "80 x 24")) << app.ScreenDump();
  EXPECT_FALSE(ScreenHas(app.Screen(), "Handle")) << app.ScreenDump();
  ASSERT_TRUE(app.Press(Down));

  app.Resize(25, 80);
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_EQ(WholeScreen(app.Screen()), form) << "the Down key typed meanwhile moved the bar";
  ASSERT_TRUE(app.Press(Down));
  ASSERT_TRUE(app.Press(Up));
  EXPECT_EQ(WholeScreen(app.Screen()), form) << "the bar down and back after the notice";

  app.Resize(30, 100);
  ASSERT_TRUE(app.WaitFrame());
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(app.Screen().Text(row, 81, 100), Repeat(" ", 20)) << "row " << row;
  }
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(app.Screen().RowText(row), "") << "row " << row;
  EXPECT_EQ(app.Screen().Text(6, 17, 28), "Handle     :");
}

// Down to 20 x 5 the notice's lines break at blanks, and all of it reads: the size needed,
// the size now and the way out, which works.
class SmallTerminal : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SmallTerminal, TheNoticeReadsWholeWithItsWayOut) {
  const auto [columns, rows] = GetParam();
  PtySession app({.Rows = rows, .Columns = columns});
  ASSERT_TRUE(app.WaitFrame());
  std::string text;
  for (int row = 1; row <= rows; ++row) {
    std::string line = app.Screen().RowText(row);
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(text, "zudapp needs a terminal of 80 x 25 this one is " + std::to_string(columns) +
                      " x " + std::to_string(rows) + " Ctrl+C ends the program")
      << app.ScreenDump();
  app.SendKeys("");
  const int status = app.WaitExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << ExitText(status);
}

INSTANTIATE_TEST_SUITE_P(TerminalHost, SmallTerminal,
                         testing::Values(std::pair(30, 6), std::pair(20, 5)), [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

// The symbols that code page 437 keeps under codes 1 to 31 are characters, never keys:
// typed or pasted, "→" (26, Ctrl+Z) suspends nothing and "♥" (3, Ctrl+C) ends nothing, in
// the form, in a field, in the editor and at the size notice; and what they would be is
// never stored, so a file saved after them, and after Ctrl+G, holds no control code.
TEST(TerminalHost, SymbolsOfControlCodesAreNoKeys) {
  const std::string symbols = "\u2192\u2665", pasted = "\x1b[200~\u2192 \u2665\u2022\x1b[201~";
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press(symbols + pasted));  // the form
  ASSERT_TRUE(app.Press(Enter));
  ASSERT_TRUE(app.Press("a" + symbols + "b" + pasted + "c\r"));
  EXPECT_EQ(app.Screen().Text(6, 30, 35), "Ab C  ") << app.ScreenDump();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Press(Up));  // row 1 to 14, 13, 12
  ASSERT_TRUE(app.Press(Enter));
  ASSERT_TRUE(app.Press("x" + symbols + "\x07y" + pasted + "z"));
  EXPECT_EQ(app.Screen().RowText(1), "xy z") << app.ScreenDump();
  ASSERT_TRUE(app.Press(F10));
  app.Resize(24, 80);
  ASSERT_TRUE(app.WaitFrame());
  ASSERT_TRUE(app.Press(symbols + pasted));  // the notice
  app.Resize(25, 80);
  ASSERT_TRUE(app.WaitFrame());
  ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}));  // nothing typed but reasons
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  const std::string file = ReadWholeFile(app.Directory() + "/Zud-NET.APP");
  EXPECT_NE(file.find("\r\nReasoning:\r\nxy z\r\n"), std::string::npos) << file;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const auto byte = std::uint8_t(file[i]);
    ASSERT_TRUE(byte >= 32 || byte == '\r' || byte == '\n') << "byte " << int(byte) << " at " << i;
  }
}

TEST(TerminalHost, PastedTextIsTypedAsItIsAndItsLineEndIsEnter) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press(Enter));
  // The Down inside the paste is text: its Escape is dropped, the rest typed.
  ASSERT_TRUE(app.Press("\x1b[200~john \x1b[Bsmith\r\x1b[201~"));
  EXPECT_EQ(app.Screen().Text(6, 30, 42), "John [Bsmith ");
  EXPECT_FALSE(app.Screen().CursorVisible()) << "the line end did not end the input";
}

TEST(TerminalHost, KittyEscapeArrivesWithoutTheEscapeDelay) {
  // A lone Escape byte would wait ten seconds, longer than the harness waits.
  PtySession app({.Env = {{"ESCDELAY", "10000"}}});
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press("\x1b[27u"));
  EXPECT_EQ(app.Screen().Text(7, 21, 58), "Save application, or continue? (Y/N/C)");
  app.SendKeys("N");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);

  // Each screen has its own flag stack: push on the alternate one, pop before leaving it.
  const std::string& out = app.Output();
  EXPECT_GT(out.find("\x1b[>1u"), out.find("\x1b[?1049h"));
  EXPECT_LT(out.rfind("\x1b[<u"), out.rfind("\x1b[?1049l"));
}

TEST(TerminalHost, StartUpSendsEachSequenceOnce) {
  PtySession app;
  ASSERT_TRUE(app.WaitFrame());
  const std::string& out = app.Output();
  EXPECT_TRUE(out.starts_with("\x1b[?1049h")) << testing::PrintToString(out.substr(0, 40));
  for (std::string_view sequence :
       {"\x1b[?1049h", "\x1b[>1u", "\x1b[?7l", "\x1b[?2004h", "\x1b[?25l", "\x1b[2J"}) {
    std::size_t count = 0;
    for (std::size_t at = out.find(sequence); at != std::string::npos;
         at = out.find(sequence, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << testing::PrintToString(std::string(sequence));
  }
}

TEST(TerminalHost, NoColorDrawsTheBarInReverseVideoAndNothingInColour) {
  PtySession app({.Env = {{"NO_COLOR", "1"}}});
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(CellColours(screen, row, 1, 80), CellColours(screen.Text(row, 1, 80), -1, -1))
        << "row " << row;
  }
  std::string reverse;
  for (int column = 16; column <= 28; ++column) reverse += screen.Reverse(column, 6) ? 'R' : '.';
  for (int column = 16; column <= 28; ++column) reverse += screen.Reverse(column, 7) ? 'R' : '.';
  EXPECT_EQ(reverse, Repeat("R", 13) + Repeat(".", 13)) << "the bar's row, then the next";
}

TEST(TerminalHost, SynctermGetsCodePage437Bytes) {
  PtySession app({.Env = {{"TERM", "syncterm"}}});
  ASSERT_TRUE(PassIntroduction(app));
  const std::string& out = app.Output();
  EXPECT_NE(out.find('\xC9' + Repeat("\xCD", 77) + "\xBB"), std::string::npos);
  EXPECT_NE(out.find("\xB0\xB0\xB0\xB0"), std::string::npos);
  EXPECT_EQ(out.find("\xE2\x95"), std::string::npos) << "UTF-8 box drawing sent";
}

TEST(TerminalHost, NonUtf8LocaleGetsAsciiLookalikes) {
  PtySession app({.Env = {{"LANG", "C"}}});
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();
  std::string nonAscii;
  for (char c : app.Output()) {
    if (static_cast<unsigned char>(c) >= 0x80) nonAscii += c;
  }
  EXPECT_EQ(nonAscii.size(), 0u);
  std::string shapes;
  for (auto [column, row] : {std::pair{1, 1}, {79, 1}, {1, 2}, {79, 3}, {1, 4}, {80, 25}}) {
    shapes += screen.Text(row, column, column);
  }
  EXPECT_EQ(shapes, "++|+##") << "corner, corner, side, corner, fill, fill\n" << app.ScreenDump();
  EXPECT_EQ(screen.Text(6, 17, 28), "Handle     :");
}

// The cursor's style is asked for in the start-up's one write (DECRQSS), and the one the
// terminal answers is put back at the end, whatever the program set meanwhile (the open
// rows show an underline, the editor a block); a terminal that does not answer gets its
// default style (CSI 0 SP q).
TEST(TerminalHost, TheCursorStyleAskedAtStartIsPutBack) {
  struct Case {
    const char* What;
    std::string_view Before;
    bool Answers;
    std::string_view Restored;
  };
  const Case cases[] = {
      {"steady underline", "\x1b[4 q", true, "\x1b[4 q"},
      {"steady block", "\x1b[2 q", true, "\x1b[2 q"},
      {"blinking bar", "\x1b[5 q", true, "\x1b[5 q"},
      {"no answer", "", false, "\x1b[0 q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PtySession app({.ShownBefore = std::string(c.Before), .Answers = c.Answers});
    ASSERT_TRUE(PassIntroduction(app));
    const std::string& out = app.Output();
    const std::size_t ask = out.find("\x1bP$q q\x1b\\");
    EXPECT_NE(ask, std::string::npos);
    EXPECT_LT(ask, out.find("\x1b[2J")) << "in the first write, before the clear";
    ASSERT_TRUE(app.Press(Enter));  // the handle row: its cursor
    ASSERT_TRUE(app.Press(Escape));
    ASSERT_TRUE(app.Press(Escape));
    app.SendKeys("N");
    EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
    EXPECT_NE(app.Output().find(std::string(c.Restored) + "\x1b[?25h\x1b[0m\x1b[?1049l"),
              std::string::npos);
    ExpectTerminalRestored(app);
  }
}

// The Linux console has its own cursor forms, and gets its own cursor back at the end.
TEST(TerminalHost, TheLinuxConsoleGetsItsCursorFormsAndItsOwnCursorBack) {
  PtySession app({.Env = {{"TERM", "linux"}}});
  ASSERT_TRUE(PassIntroduction(app));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Press(Up));  // the reasons row
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(app.Screen().LinuxCursorForm(), 2) << "the underline of insert mode";
  ASSERT_TRUE(app.Press("\x1b[2~"));  // Insert
  EXPECT_EQ(app.Screen().LinuxCursorForm(), 6) << "the block of overwrite mode";
  ASSERT_TRUE(app.Press(F10));
  LeaveUnsaved(app);
}

}  // namespace
