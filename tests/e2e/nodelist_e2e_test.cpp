// The check of the nodelist line at the save, end to end: the box over the form, F back to
// the form on the row to fix, S the file as it is and the closing screens of every save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

// Rows 1, 2, 4 and 7 typed, and row 3 too when withSystemName; the bar left on row 7.
testing::AssertionResult TypeAnswers(PtySession& app, bool withSystemName) {
  const std::string_view systemName = withSystemName ? "code cave\r" : "\r";
  for (std::string_view key :
       {Enter, std::string_view("the coder\r"), Down, Enter, std::string_view("jane doe\r"), Down,
        Enter, systemName, Down, Enter, std::string_view("austin, tx\r"), Down, Down, Down, Enter,
        std::string_view("015125550100\r")})
    if (testing::AssertionResult pressed = app.Press(key); !pressed) return pressed;
  return testing::AssertionSuccess();
}

TEST(NodelistCheck, AnEmptySystemNameMeetsTheBoxFGivesTheFormBackAndSSavesAsEver) {
  // A record that keeps every rule: the save shows no box and ends at once.
  PtySession passing;
  ASSERT_TRUE(PassIntroduction(passing));
  ASSERT_TRUE(TypeAnswers(passing, true));
  ASSERT_TRUE(SaveAndLeave(passing, {.Mail = "Y"}));
  ASSERT_EQ(ExitText(passing.WaitExit()), "exit 0") << passing.ScreenDump();
  const std::string closing = WholeScreen(passing.Screen());

  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(TypeAnswers(app, false));
  ASSERT_TRUE(app.Press(Repeat(Up, 4)));
  const std::string formOnRow3 = WholeScreen(app.Screen());
  ASSERT_TRUE(app.Press(Repeat(Down, 4)));

  for (std::string_view key :
       {Escape, std::string_view("Y"), std::string_view("Y"), std::string_view("H")})
    ASSERT_TRUE(app.Press(key));
  const VtScreen& screen = app.Screen();
  for (std::string_view text : {"The nodelist line of this application will be read wrong:",
                                "System name (row 3) is empty: the nodelist needs it",
                                "Hub,000,,Austin_Tx,The_Coder,01-512-555-0100,9600,CM,XZ,UZZ",
                                "F: back to the form to fix it, S: save as it is (F/S)"})
    EXPECT_TRUE(ScreenHas(screen, text)) << text << "\n" << app.ScreenDump();
  EXPECT_FALSE(std::filesystem::exists(app.Directory() + "/Zud-NET.APP"));

  ASSERT_TRUE(app.Press("F"));
  EXPECT_EQ(WholeScreen(screen), formOnRow3) << "every answer, the bar on row 3\n"
                                             << app.ScreenDump();

  ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}));
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
  EXPECT_EQ(WholeScreen(screen), closing) << "the closing screens of every save";
  const std::string file = ReadWholeFile(app.Directory() + "/Zud-NET.APP");
  const std::string passed = ReadWholeFile(passing.Directory() + "/Zud-NET.APP");
  // The same file but for the system name, on its row and in the line.
  std::string expected = passed;
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"\r\nSystem: Code Cave\r\n", "\r\nSystem: \r\n"},
        {"\r\nHub,000,Code_Cave,", "\r\nHub,000,,"}}) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in\n" << passed;
    expected.replace(at, from.size(), to);
  }
  EXPECT_EQ(file, expected);
}

}  // namespace
