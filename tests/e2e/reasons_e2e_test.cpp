// The reasons row in a whole run on a pseudo-terminal: typed and pasted text wraps on the
// editor's screen, F10 brings the form back, and the saved file carries the lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

TEST(ReasonsRun, TypedAndPastedTextWrapsAndASavingRunWritesItsLines) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Press(Up));  // row 1 to 14, 13, 12
  ASSERT_TRUE(app.Press(Enter));
  const VtScreen& screen = app.Screen();
  const std::string footer = " Press escape to abort  -  Press F10 to accept ";
  EXPECT_EQ(screen.Text(25, 17, 63), footer) << app.ScreenDump();
  EXPECT_EQ(CellColours(screen, 25, 1, 80),
            CellColours(std::string(16, ' ') + footer + std::string(17, ' '), 15, 4));
  EXPECT_EQ(screen.RowText(1), "");
  EXPECT_TRUE(screen.CursorVisible());

  const std::string first =
      "We run a small board for people who write compilers, debuggers and editors, ";
  const std::string second = "and we would like to exchange mail with other programmers.";
  ASSERT_TRUE(app.Press(first + second));
  EXPECT_EQ(screen.RowText(1), first.substr(0, first.size() - 1)) << app.ScreenDump();
  EXPECT_EQ(screen.RowText(2), second);
  EXPECT_EQ(CellColours(screen, 2, 1, int(second.size())), CellColours(second, 15, 0));
  EXPECT_EQ(screen.CursorColumn(), int(second.size()) + 1);
  EXPECT_EQ(screen.CursorRow(), 2);

  // A paste arrives as typed keys; its line break moves to the next row like Enter.
  ASSERT_TRUE(app.Press("\r\x1b[200~Pasted one.\nPasted two.\x1b[201~"));
  EXPECT_EQ(screen.RowText(3), "Pasted one.") << app.ScreenDump();
  EXPECT_EQ(screen.RowText(4), "Pasted two.");

  ASSERT_TRUE(app.Press(F10));
  EXPECT_EQ(screen.Text(17, 17, 28), "Reasons    :") << app.ScreenDump();
  EXPECT_EQ(CellColours(screen, 17, 16, 28), CellColours(" Reasons    :", 15, 4))
      << "the bar stays on row 12";
  EXPECT_FALSE(screen.CursorVisible());

  // Nothing typed that the nodelist line needs: the box it shows is passed with S.
  ASSERT_TRUE(SaveAndLeave(app, {.AsItIs = true}));
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
  const std::string file = ReadWholeFile(app.Directory() + "/Zud-NET.APP");
  const std::string reasons = "\r\nReasoning:\r\n" + first + "\r\n" + second +
                              "\r\nPasted one.\r\nPasted two.\r\n" + Repeat("\xC4", 79) + "\r\n";
  EXPECT_NE(file.find(reasons), std::string::npos) << file;
}

}  // namespace
