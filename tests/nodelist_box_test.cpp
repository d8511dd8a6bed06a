// The box at the save when the nodelist line breaks a rule, in-process: what it says and
// where, F or Escape back to the form with the bar on the row to fix, S the file as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/form.h"
#include "app/run_state.h"
#include "support/dialog_view.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/working_temp_directory.h"

namespace {

const HostKey Yes{'Y', 0}, Handle_{'H', 0}, Real{'R', 0};
const std::string Question = "F: back to the form to fix it, S: save as it is (F/S)";

std::vector<HostKey> Times(int times, HostKey key) {
  return std::vector<HostKey>(std::size_t(times), key);
}

// From the bar on row 7, row r typed afresh as nothing, and the bar back on row 7.
std::vector<HostKey> Emptied(int row) {
  return Keys({Times(7 - row, KeyUp), {KeyEnter, KeyEnter}, Times(7 - row, KeyDown)});
}

// Every answer that the line needs but the system name; the bar on row 7.
std::vector<HostKey> NoSystemName() {
  return Keys({PastIntroduction, NodelistAnswersTyped(), Emptied(3)});
}

const std::vector<HostKey> SaveKeys = {KeyEsc, Yes, Yes, Handle_};

bool PageHolds(const Frame& frame, const std::string& text) {
  for (int row = 1; row <= PageRows; ++row)
    if (FrameText(frame, row).find(text) != std::string::npos) return true;
  return false;
}

class NodelistBox : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(directory_.Path().empty()); }
  WorkingTempDirectory directory_;
};

TEST_F(NodelistBox, NamesEachProblemWithItsRowAndShowsTheLine) {
  RunProgramWith(Keys({NoSystemName(), SaveKeys}));
  // As wide as its widest line, in the middle of the page, as the failed save's box.
  const std::vector<std::string> expected = {
      "The nodelist line of this application will be read wrong:",
      "",
      "System name (row 3) is empty: the nodelist needs it",
      "",
      "The line as it will be written:",
      "Hub,000,,Austin_Tx,The_Coder,01-512-555-0100,9600,CM,XZ,UZZ",
      "",
      Question,
  };
  EXPECT_EQ(TextOf(9, 16, 11, 70), expected) << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(PageText(8, 9, 71), "\xDA" + std::string(61, '\xC4') + "\xBF");
  EXPECT_EQ(PageText(17, 9, 71), "\xC0" + std::string(61, '\xC4') + "\xD9");
  EXPECT_EQ(AttrAt(11, 9), 15) << "white on black";
  EXPECT_EQ(PageText(6, 30, 38), "The Coder") << "over the form";
  EXPECT_FALSE(std::filesystem::exists(ApplicationFileName)) << "nothing written yet";

  // Any other key leaves the box as it is; so do Delete and Ctrl+Left, whose scan codes are
  // those of S and s, and Ctrl+F9, whose scan code is that of f.
  const PageCells box = CurrentPage();
  RunProgramWith(Keys({NoSystemName(),
                       SaveKeys,
                       {{'x', 0},
                        KeyEnter,
                        Yes,
                        {'N', 0},
                        KeyDown,
                        KeyDel,
                        {0, ScanCode::CtrlLeft},
                        {0, ScanCode::CtrlF1 + 8}}}));
  EXPECT_EQ(PageChanges(box, CurrentPage()), "");
}

TEST_F(NodelistBox, ALongLineIsShownOverAsManyRowsAsItNeeds) {
  // Full-length names, every answer, four capabilities: 162 characters.
  const std::string name(35, 'a');
  RunProgramWith(
      Keys({PastIntroduction,
            {KeyEnter},
            Typed(name + "\r"),
            {KeyDown, KeyEnter},
            Typed("jane doe\r"),
            {KeyDown, KeyEnter},
            Typed(name + "\r"),
            {KeyDown, KeyEnter},
            Typed(name + "\r"),
            {KeyDown, KeyDown, KeyDown, KeyEnter},
            Typed("015125550100\r"),
            Times(6, KeyDown),
            {KeyEnter, {' ', 0}, KeyDown, {' ', 0}, KeyDown, {' ', 0}, KeyDown, {' ', 0}, KeyEsc},
            SaveKeys}));
  const std::string names = "A" + std::string(34, 'a');
  const std::string line = "Hub,000," + names + ',' + names + ',' + names +
                           ",01-512-555-0100,9600,CM,V21,V22,V29,V32,XZ,UZZ";
  ASSERT_EQ(line.size(), 162u);
  const std::vector<std::string> expected = {
      "The nodelist line of this application will be read wrong:",
      "",
      "The line is 162 characters; a nodelist line holds at most 157: shorten",
      "the system name, the place or the name",
      "",
      "The line as it will be written:",
      line.substr(0, 72),
      line.substr(72, 72),
      line.substr(144),
      "",
      Question,
  };
  EXPECT_EQ(TextOf(8, 18, 5, 76), expected) << DumpRegion(1, 1, 80, 25);
}

TEST_F(NodelistBox, FOrEscapeGiveTheFormBackWithTheBarOnTheLowestRowNamed) {
  // The form as it was, but with the bar on row 3.
  RunProgramWith(Keys({NoSystemName(), Times(4, KeyUp)}));
  const PageCells form = CurrentPage();
  const ApplicationRecord typed = Application;
  for (const HostKey answer : {HostKey{'F', 0}, HostKey{'f', 0}, KeyEsc}) {
    SCOPED_TRACE(int(answer.Char));
    const RunOutcome outcome = RunProgramWith(Keys({NoSystemName(), SaveKeys, {answer}}));
    EXPECT_FALSE(outcome.Ended);
    EXPECT_EQ(PageChanges(form, CurrentPage()), "");
    EXPECT_EQ(ThisRun.FormRow, 3);
    for (int i = 0; i < TextFieldCount; ++i)
      EXPECT_EQ(Application.TextFields[i].View(), typed.TextFields[i].View()) << "row " << i + 1;
    EXPECT_FALSE(std::filesystem::exists(ApplicationFileName));
  }
  // The form goes on as ever: the row can be typed, and Escape asks to save again.
  RunProgramWith(
      Keys({NoSystemName(), SaveKeys, {{'F', 0}, KeyEnter}, Typed("code cave\r"), {KeyEsc}}));
  EXPECT_EQ(Application.TextFields[SystemName].View(), "Code Cave");
  EXPECT_EQ(PageText(7, 21, 58), "Save application, or continue? (Y/N/C)");

  const struct {
    const char* Name;
    std::vector<HostKey> Keys;
    int Row;
  } cases[] = {
      {"no handle after H, no place",
       Keys({PastIntroduction, NodelistAnswersTyped(), Emptied(4), Emptied(1), SaveKeys}), 1},
      {"no real name after R, no phone",
       Keys({PastIntroduction,
             NodelistAnswersTyped(),
             Emptied(2),
             Emptied(7),
             {KeyEsc, Yes, Yes, Real}}),
       2},
      {"a half-typed phone",
       Keys({PastIntroduction, NodelistAnswersTyped(), {KeyEnter}, Typed("0151\r"), SaveKeys}), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(Keys({c.Keys, {{'F', 0}}}));
    EXPECT_EQ(ThisRun.FormRow, c.Row);
    EXPECT_EQ(BarScreenRow(16, 13, 6, 19), 5 + c.Row);
  }
}

TEST_F(NodelistBox, SWritesTheFileAsItIsAndTheRunEndsAsEverySaveDoes) {
  const RunOutcome passing =
      RunProgramWith(Keys({PastIntroduction, NodelistAnswersTyped(), SaveKeys}));
  ASSERT_TRUE(passing.Ended);
  for (const Frame& frame : Scripted.Presented)
    EXPECT_FALSE(PageHolds(frame, Question)) << "a line that keeps every rule shows no box";

  for (const HostKey answer : {HostKey{'S', 0}, HostKey{'s', 0}}) {
    SCOPED_TRACE(int(answer.Char));
    std::filesystem::remove(ApplicationFileName);
    const RunOutcome outcome = RunProgramWith(Keys({NoSystemName(), SaveKeys, {answer}}));
    ASSERT_TRUE(outcome.Ended);
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.FinalFrame.Cells, passing.FinalFrame.Cells) << "the same closing screen";
    const std::string file = ReadFileBytes(std::string(ApplicationFileName));
    EXPECT_EQ(file, ApplicationText(Application, Passwords::Written));
    EXPECT_NE(file.find("\r\nSystem: \r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nHub,000,,Austin_Tx,The_Coder,01-512-555-0100,9600,CM,XZ,UZZ\r\n"),
              std::string::npos)
        << file;
  }
}

}  // namespace
