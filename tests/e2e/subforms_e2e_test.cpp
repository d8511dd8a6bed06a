// The nets list editor and the password sub-form in a whole run on a pseudo-terminal: what
// the user sees while typing, and what the saved file carries.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

// Typed in lower case, stored in upper case: neither form may ever reach the terminal.
constexpr std::string_view TypedPassword = "zqxwv";
constexpr std::string_view StoredPassword = "ZQXWV";

TEST(Subforms, ANetAndAPasswordAreTypedAndSavedWithoutThePasswordEverShowing) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();

  // Form row 11: the nets list, the placeholders in blue.
  ASSERT_TRUE(app.Press(std::string(End) + std::string(Up) + std::string(Up) + std::string(Up)));
  const std::string form = WholeScreen(screen);
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(10, 17, 41), "Please list all your nets") << app.ScreenDump();
  EXPECT_EQ(screen.Text(11, 8, 51), "─── Net " + Repeat("─", 22) + "┬──── AKA ─── ");
  for (int row = 12; row <= 20; ++row) {
    EXPECT_EQ(screen.Text(row, 7, 13), "Net " + std::to_string(row - 11) + ": ");
    EXPECT_EQ(screen.Text(row, 38, 44), "│ 0:0/0");
    EXPECT_EQ(CellColours(screen, row, 40, 44), CellColours("0:0/0", 4, 0)) << "row " << row;
  }
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_TRUE(screen.CursorVisible());
  ASSERT_TRUE(app.Press("FidoNet\r1:382/1042\r"));
  EXPECT_EQ(screen.Text(12, 7, 54), "Net 1: FidoNet" + Repeat(" ", 17) + "│ 1:382/1042     ");
  EXPECT_EQ(CellColours(screen, 12, 40, 49), CellColours("1:382/1042", 15, 0));
  EXPECT_FALSE(screen.CursorVisible());
  ASSERT_TRUE(app.Press(Escape));
  EXPECT_EQ(WholeScreen(screen), form) << "the form is back as it was";

  // Form row 14: the session password, one key at a time.
  ASSERT_TRUE(app.Press(End));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(8, 7, 38), " please enter desired passwords ") << app.ScreenDump();
  EXPECT_EQ(screen.Text(9, 7, 24), "Session         : ");
  ASSERT_TRUE(app.Press(Enter));
  for (std::size_t k = 0; k < TypedPassword.size(); ++k) {
    ASSERT_TRUE(app.Press(TypedPassword.substr(k, 1)));
    EXPECT_EQ(screen.Text(9, 25, 33), Repeat(".", int(k + 1)) + Repeat(" ", int(8 - k)))
        << app.ScreenDump();
  }
  ASSERT_TRUE(app.Press(Enter));
  ASSERT_TRUE(app.Press(Escape));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(screen.Text(9, 7, 33), "Session         : ....." + Repeat(" ", 4))
      << "reopened, the stored length shows as full stops";
  ASSERT_TRUE(app.Press(Escape));

  // Nothing typed that the nodelist line needs: the box it shows is passed with S.
  ASSERT_TRUE(SaveAndLeave(app, {.AsItIs = true}));
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);

  for (std::string_view password : {TypedPassword, StoredPassword}) {
    EXPECT_EQ(app.Output().find(password), std::string::npos)
        << "the password reached the terminal";
    EXPECT_FALSE(ScreenHas(screen, password));
  }
  const std::string file = ReadWholeFile(app.Directory() + "/Zud-NET.APP");
  EXPECT_NE(file.find("\r\nSession password : ZQXWV\r\nPacket password  : \r\n"), std::string::npos)
      << file;
  EXPECT_NE(file.find("\r\nNets: \r\n - FidoNet                 1:382/1042\r\n\r\n"),
            std::string::npos)
      << file;
}

}  // namespace
