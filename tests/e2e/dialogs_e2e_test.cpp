// The pickers and the modem checklist of form rows 8, 9, 10 and 13 on a pseudo-terminal:
// what the user sees of them through a terminal emulator, and what a saving run writes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

// Every row's text and colours, row 14 without columns 30 to 64: the form around the
// system type's value.
std::string AroundSystemValue(const VtScreen& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    if (row == 14) {
      text += screen.Text(row, 1, 29) + "|" + screen.Text(row, 65, 80) + "\n";
      text += CellColours(screen, row, 1, 29) + "|" + CellColours(screen, row, 65, 80) + "\n";
    } else {
      text += screen.RowText(row) + "\n" + CellColours(screen, row, 1, 80) + "\n";
    }
  }
  return text;
}

TEST(Dialogs, ALongOtherSystemTypeIsCutAtTheFormsFrame) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();
  ASSERT_TRUE(app.Press(Repeat(Down, 8)));
  const std::string form = AroundSystemValue(screen);

  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(4, 4, 30), "┌" + Repeat("─", 25) + "┐") << app.ScreenDump();
  EXPECT_EQ(screen.Text(5, 4, 30), "│ CNet-Amiga              │");
  EXPECT_EQ(CellColours(screen, 5, 5, 29), CellColours(" CNet-Amiga              ", 15, 4));
  EXPECT_EQ(screen.Text(23, 4, 6), "↓ P");
  EXPECT_EQ(screen.Text(23, 30, 30), "↓");
  EXPECT_EQ(CellColours(screen, 23, 30, 30), CellColours("↓", 12, 0));

  // A burst of arrows, as a held key sends them: every one counts.
  ASSERT_TRUE(app.Press(Repeat(Down, 45)));
  EXPECT_EQ(screen.Text(23, 4, 30), "│ Other...                │") << app.ScreenDump();
  EXPECT_EQ(screen.Text(5, 4, 30), "↑ SuperBBS                ↑");
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(6, 10, 26), "┌─ System type ──") << app.ScreenDump();
  EXPECT_TRUE(screen.CursorVisible());
  EXPECT_EQ(screen.CursorColumn(), 12);
  EXPECT_EQ(screen.CursorRow(), 7);

  const std::string name = "Our Very Own Bulletin Board System 2.0 !";
  ASSERT_EQ(name.size(), 40u);
  ASSERT_TRUE(app.Press(name));
  EXPECT_EQ(screen.Text(7, 12, 51), name);
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(14, 30, 64), name.substr(0, 35)) << app.ScreenDump();
  EXPECT_EQ(CellColours(screen, 14, 30, 64), CellColours(name.substr(0, 35), 15, 0));
  EXPECT_EQ(screen.Text(14, 65, 65), "│");
  EXPECT_EQ(AroundSystemValue(screen), form) << app.ScreenDump();
  EXPECT_FALSE(screen.CursorVisible());
}

TEST(Dialogs, ChoicesAndTickedCapabilitiesReachTheNodelistLine) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();

  // Row 8: the second mailer.
  ASSERT_TRUE(app.Press(Repeat(Down, 7)));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(6, 6, 14), "FrontDoor") << app.ScreenDump();
  ASSERT_TRUE(app.Press(std::string(Down) + std::string(Enter)));
  EXPECT_EQ(screen.Text(13, 30, 41), "BinkleyTerm ") << app.ScreenDump();

  // Row 10: the third rate.
  ASSERT_TRUE(app.Press(Repeat(Down, 2)));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(11, 14, 20), "   300 ") << app.ScreenDump();
  ASSERT_TRUE(app.Press(Repeat(Down, 2) + std::string(Enter)));
  EXPECT_EQ(screen.Text(15, 30, 34), "2400 ") << app.ScreenDump();

  // Row 13: LAP-M (row 9), then v42bis (row 8).
  ASSERT_TRUE(app.Press(Repeat(Down, 3)));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(24, 8, 47), " Space to Toggle ─────── Escape to Quit ") << app.ScreenDump();
  EXPECT_EQ(CellColours(screen, 24, 9, 24), CellColours("Space to Toggle ", 11, 0));
  ASSERT_TRUE(app.Press(Repeat(Down, 8) + " " + std::string(Up) + " "));
  EXPECT_EQ(screen.Text(11, 5, 18), "√CCITT v42bis ") << app.ScreenDump();
  EXPECT_EQ(screen.Text(12, 5, 10), "√LAP-M");
  EXPECT_EQ(CellColours(screen, 12, 5, 10), CellColours("√LAP-M", 15, 0));
  ASSERT_TRUE(app.Press(Escape));
  EXPECT_EQ(screen.Text(13, 30, 41), "BinkleyTerm ") << "the checklist gave the form back";

  // Nothing typed that the nodelist line needs: the box it shows is passed with S.
  ASSERT_TRUE(SaveAndLeave(app, {.AsItIs = true}));
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
  const std::string file = ReadWholeFile(app.Directory() + "/Zud-NET.APP");
  for (const char* line : {"\r\nBaud  : 2400\r\n", "\r\nMailer: BinkleyTerm\r\n",
                           "\r\nSystem: \r\n", "\r\nHub,000,,,,,2400,V42,V42b,XB,UZZ\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << "\nin\n" << file;
}

}  // namespace
