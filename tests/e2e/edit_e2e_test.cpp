// zudapp --edit with the real program: a file it wrote comes back into the form, and saved
// again with no change it is the same file.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

constexpr std::string_view Space = " ";

testing::AssertionResult PressAll(PtySession& app, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys)
    if (testing::AssertionResult pressed = app.Press(key); !pressed) return pressed;
  return testing::AssertionSuccess();
}

// A save to its end; returns the file the run saved.
std::string SaveWith(PtySession& app, const SaveAnswers& answers) {
  EXPECT_TRUE(SaveAndLeave(app, answers));
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  return ReadWholeFile(app.Directory() + "/Zud-NET.APP");
}

// A saving run that fills every row, a typed mailer and two lines of reasons among them.
std::string FileOfAFullRun() {
  PtySession app;
  EXPECT_TRUE(PassIntroduction(app));
  EXPECT_TRUE(PressAll(app, {Enter, "jane doe\r",    Down, Enter, "jane q. public\r", Down,
                             Enter, "code cave\r",   Down, Enter, "austin, tx\r",     Down,
                             Enter, "123169\r",      Down, Enter, "015125550199\r",   Down,
                             Enter, "015125550100\r"}));
  EXPECT_TRUE(PressAll(app, {Down, Enter, End, Enter, "my own mailer\r"}));        // Other...
  EXPECT_TRUE(PressAll(app, {Down, Enter, Down, Down, Enter}));                    // Darkstar
  EXPECT_TRUE(PressAll(app, {Down, Enter, Down, Down, Down, Down, Down, Enter}));  // 14400
  EXPECT_TRUE(PressAll(app, {Down, Enter, Enter, "FidoNet\r", "1:382/1042\r", Escape}));
  EXPECT_TRUE(
      PressAll(app, {Down, Enter, "I write compilers.", Enter, Enter, "And share them.", F10}));
  EXPECT_TRUE(PressAll(app, {Down, Enter, Space, Down, Down, Space, Escape}));
  EXPECT_TRUE(PressAll(app, {Down, Enter, Enter, "secret\r", Escape}));
  const std::string file = SaveWith(app, {.Mail = "Y", .Name = "R"});  // no box: it passes
  for (std::string_view line : {"\r\nMailer: my own mailer\r\n", "\r\nSystem: Darkstar\r\n",
                                "\r\n - FidoNet", "\r\nI write compilers.\r\nAnd share them.\r\n",
                                "\r\nSession password : SECRET\r\n", ",CM,V21,V29,XZ,UDS\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << "no " << line << " in\n" << file;
  return file;
}

TEST(Edit, AFileTheProgramWroteIsTheSameFileAfterASaveWithNoChange) {
  const std::string fixtures = std::string(ZUD_SOURCE_DIR) + "/tests/fixtures/";
  const struct {
    const char* Name;
    std::string File;
    SaveAnswers Answers;  // those that give the file's nodelist line
  } cases[] = {
      {"a full run's", FileOfAFullRun(), {.Mail = "Y", .Name = "R"}},
      // Its line breaks every rule that a field can: the box is passed with S.
      {"the empty application",
       ReadWholeFile(fixtures + "empty_application.app"),
       {.Mail = "N", .Name = "H", .AsItIs = true}},
      {"the full application",
       ReadWholeFile(fixtures + "full_application.app"),
       {.Mail = "Y", .Name = "R"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.File.find("Hub,000,"), std::string::npos) << c.File;
    // Zud-NET.APP in the current directory by default, and a file named.
    for (const bool named : {false, true}) {
      PtySession app({.Args = named ? std::vector<std::string>{"--edit", "earlier.app"}
                                    : std::vector<std::string>{"--edit"},
                      .Files = {{named ? "earlier.app" : "Zud-NET.APP", c.File}}});
      ASSERT_TRUE(app.WaitFrame());
      EXPECT_EQ(app.Screen().Text(22, 30, 51), " press escape to exit ") << "the form at once\n"
                                                                         << app.ScreenDump();
      EXPECT_EQ(SaveWith(app, c.Answers), c.File);
    }
  }
}

// What a mail program and a person do to the file: its line ends made LF (as tr -d '\r'
// does) and the City changed in an editor. It opens, and its save is the file that the form
// gives for the answers it now holds: the nodelist line rebuilt with the new place.
TEST(Edit, AFileWithLFEndsAndACityChangedByHandOpensAndSavesAsTheFormWould) {
  const std::string saved = FileOfAFullRun();
  std::string touched = saved;
  std::erase(touched, '\r');
  const std::string city = "City  : Austin, Tx\n";
  ASSERT_NE(touched.find(city), std::string::npos) << touched;
  touched.replace(touched.find(city), city.size(), "City  : Dallas, Tx\n");
  std::string expected = saved;
  expected.replace(expected.find("City  : Austin, Tx"), 18, "City  : Dallas, Tx");
  expected.replace(expected.find(",Austin_Tx,"), 11, ",Dallas_Tx,");
  PtySession app({.Args = {"--edit"}, .Files = {{"Zud-NET.APP", touched}}});
  ASSERT_TRUE(app.WaitFrame());
  EXPECT_EQ(app.Screen().Text(9, 30, 39), "Dallas, Tx") << app.ScreenDump();
  EXPECT_EQ(SaveWith(app, {.Mail = "Y", .Name = "R"}), expected);
}

TEST(Edit, TheFormShowsTheFilesAnswers) {
  PtySession app({.Args = {"--edit"}, .Files = {{"Zud-NET.APP", FileOfAFullRun()}}});
  ASSERT_TRUE(app.WaitFrame());
  const VtScreen& screen = app.Screen();
  const struct {
    int Row;
    std::string Text;
  } rows[] = {
      {6, "Jane Doe"},  {7, "Jane Q. Public"},   {8, "Code Cave"},        {9, "Austin, Tx"},
      {10, "12/31/69"}, {11, "01-512-555-0199"}, {12, "01-512-555-0100"}, {13, "my own mailer"},
      {14, "Darkstar"}, {15, "14400"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(screen.Text(row.Row, 30, 29 + int(row.Text.size())), row.Text) << app.ScreenDump();
  EXPECT_EQ(CellColours(screen, 6, 16, 28), CellColours(" Handle     :", 15, 4)) << "bar on 1";
}

}  // namespace
