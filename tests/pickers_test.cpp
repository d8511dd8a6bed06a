// The mailer, system type and baud pickers of form rows 8, 9 and 10, and the value the
// form shows after each, run in-process through the scripted host.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/code_tables.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/video.h"
#include "support/dialog_view.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/working_temp_directory.h"

namespace {

constexpr int MailerRow = 8, SystemRow = 9, BaudRow = 10;
const HostKey H{'H', 0}, P{'P', 0}, h{'h', 0}, p{'p', 0};

std::vector<HostKey> Repeated(int times, HostKey key) {
  return std::vector<HostKey>(times, key);
}

// The frame of a box drawn by DrawBox, its corners and a cell of each side, in blue.
void ExpectFrame(int x1, int y1, int x2, int y2) {
  const struct {
    int Column, Row;
    std::uint8_t Char;
  } cells[] = {{x1, y1, 0xDA},     {x2, y1, 0xBF},     {x1, y2, 0xC0},     {x2, y2, 0xD9},
               {x1 + 1, y1, 0xC4}, {x2 - 1, y2, 0xC4}, {x1, y1 + 1, 0xB3}, {x2, y1 + 1, 0xB3}};
  for (const auto& cell : cells) {
    EXPECT_EQ(CharAt(cell.Column, cell.Row), cell.Char) << cell.Column << "," << cell.Row;
    EXPECT_EQ(AttrAt(cell.Column, cell.Row), 1) << cell.Column << "," << cell.Row;
  }
  EXPECT_EQ(AttrAt(x2 + 1, y1 + 1), 1) << "the shadow";
  EXPECT_EQ(AttrAt(x2 + 2, y2 + 1), 1) << "the shadow";
  EXPECT_EQ(AttrAt(x1 + 1, y2 + 1), 1) << "the shadow";
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

// After a picker: the form's page as it was but for the row's value column (30 to 64),
// which shows value in white, and save slot 2 empty again.
void ExpectFormWithValue(int formRow, const PageCells& form, std::string_view value) {
  const int row = formRow + 5;
  EXPECT_EQ(PageChanges(form, CurrentPage(), row, 30, 64), "") << DumpRegion(1, 4, 80, 25);
  EXPECT_EQ(PageText(row, 30, 64), Padded(value, 35)) << DumpRegion(15, row, 67, row);
  for (int column = 30; column <= 64; ++column)
    ASSERT_EQ(AttrAt(column, row), 15) << DumpRegion(15, row, 67, row);
  EXPECT_FALSE(SlotFilled(DialogSlot));
  EXPECT_FALSE(CursorVisible(HardwareCursor));
}

PageCells FormBefore(int formRow) {
  RunProgramWith(BeforeFormRow(formRow));
  return CurrentPage();
}

// A case of a picker with an "Other..." entry: the keys, then the code and the typed name
// the record holds, and what the form's row shows.
struct PickCase {
  const char* Name;
  std::vector<HostKey> Keys;
  int Code;
  std::string Other;
  std::string Shown;
};

// Runs each case on the picker of formRow, whose choice goes to code and other.
void ExpectPicks(int formRow, std::span<const PickCase> cases, const std::uint8_t& code,
                 const decltype(Application.OtherMailer)& other) {
  const PageCells form = FormBefore(formRow);
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(OnFormRow(formRow, c.Keys));
    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(other.View(), c.Other);
    ExpectFormWithValue(formRow, form, c.Shown);
  }
}

// ---- The mailer picker ----

int MailerBar() {
  return BarScreenRow(5, 19, 6, 19) - 5;
}

TEST(MailerPicker, OpensWithEveryMailerAndTheBarOnTheFirst) {
  // A second opening, after the fifth mailer was chosen: the bar is on the first again.
  RunProgramWith(OnFormRow(MailerRow, Keys({Repeated(4, KeyDown), {KeyEnter, KeyEnter}})));
  ASSERT_EQ(Application.MailerCode, 5);
  ExpectFrame(4, 5, 24, 20);
  for (int row = 1; row <= 13; ++row)
    EXPECT_EQ(PageText(row + 5, 5, 23), ' ' + Padded(MailerTable[row - 1].Name, 18)) << row;
  EXPECT_EQ(PageText(6, 6, 14), "FrontDoor");
  EXPECT_EQ(PageText(18, 6, 13), "D'Bridge");
  EXPECT_EQ(PageText(19, 6, 13), "Other...");
  EXPECT_EQ(MailerBar(), 1) << DumpRegion(3, 5, 26, 21);
  EXPECT_EQ(AttrAt(6, 7), 15);
  EXPECT_TRUE(SlotFilled(DialogSlot));
  EXPECT_FALSE(CursorVisible(HardwareCursor));
}

// How the keys move the bar: tests/list_bar_test.cpp.
TEST(MailerPicker, ABurstOfKeysGoesKeyByKeyAndTheNamesStay) {
  RunProgramWith(OnFormRow(MailerRow, Repeated(20, KeyDown)));
  EXPECT_EQ(MailerBar(), 7) << "round the 14 rows and on to the seventh\n"
                            << DumpRegion(3, 5, 26, 21);
  EXPECT_EQ(PageText(19, 6, 13), "Other...") << "the names stay";
  EXPECT_EQ(Application.MailerCode, 0) << "nothing chosen yet";
}

TEST(MailerPicker, HomeOnTheFirstRowAndEndOnTheLastLeaveTheScreenAsItWas) {
  RunProgramWith(OnFormRow(MailerRow));
  const PageCells opened = CurrentPage();
  RunProgramWith(OnFormRow(MailerRow, {KeyHome, KeyPgUp}));
  EXPECT_EQ(PageChanges(opened, CurrentPage()), "");

  RunProgramWith(OnFormRow(MailerRow, {KeyEnd}));
  const PageCells onOther = CurrentPage();
  RunProgramWith(OnFormRow(MailerRow, {KeyEnd, KeyEnd, KeyPgDn}));
  EXPECT_EQ(PageChanges(onOther, CurrentPage()), "");
}

TEST(MailerPicker, OtherAsksForTheNameInABoxOfItsOwn) {
  // A second "Other...": the earlier name is not offered, and kept until Enter stores another.
  RunProgramWith(OnFormRow(MailerRow, Keys({{KeyUp, KeyEnter},
                                            Typed("earlier"),
                                            {KeyEnter, KeyEnter, KeyUp, KeyEnter},
                                            Typed("Mail Me")})));
  ExpectFrame(10, 6, 70, 8);
  EXPECT_EQ(PageText(6, 11, 25), "\xC4 Mailer type \xC4");
  EXPECT_EQ(AttrAt(12, 6), 15);
  EXPECT_EQ(PageText(7, 11, 52), " Mail Me" + std::string(34, ' '));
  EXPECT_EQ(AttrAt(12, 7), 15);
  EXPECT_EQ(CursorColumn(), 19);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_TRUE(CursorVisible(HardwareCursor));
  EXPECT_EQ(Application.MailerCode, 0);
  EXPECT_EQ(Application.OtherMailer.View(), "earlier");
  EXPECT_TRUE(SlotFilled(DialogSlot));
}

TEST(MailerPicker, StoresTheChoiceAndTheFormShowsItsName) {
  const PickCase cases[] = {
      {"Enter at once", {KeyEnter}, 1, "", "FrontDoor"},
      {"Ctrl+Enter", {KeyLineFeed}, 1, "", "FrontDoor"},
      {"the last mailer", Keys({Repeated(12, KeyDown), {KeyEnter}}), 13, "", "D'Bridge"},
      {"Other... and Enter at once", {KeyUp, KeyEnter, KeyEnter}, 0, "", ""},
      {"Other... keeps the case as typed, any characters",
       Keys({{KeyEnd, KeyEnter}, Typed("my mAILER 2.0 \xE1!"), {KeyEnter}}), 0,
       "my mAILER 2.0 \xE1!", "my mAILER 2.0 \xE1!"},
      {"Escape in the name box keeps the choice before it",
       Keys({{KeyDown, KeyEnter, KeyEnter, KeyEnd, KeyEnter}, Typed("x"), {KeyEsc}}), 2, "",
       "BinkleyTerm"},
      {"... and the name before it",
       Keys({{KeyEnd, KeyEnter},
             Typed("Mine"),
             {KeyEnter, KeyEnter, KeyEnd, KeyEnter},
             Typed("x"),
             {KeyEsc}}),
       0, "Mine", "Mine"},
      {"... and leaves a row that showed nothing empty", {KeyEnd, KeyEnter, KeyEsc}, 0, "", ""},
  };
  ExpectPicks(MailerRow, cases, Application.MailerCode, Application.OtherMailer);
}

TEST(MailerPicker, ANamedChoiceAfterOtherKeepsTheTypedName) {
  const PageCells form = FormBefore(MailerRow);
  RunProgramWith(OnFormRow(
      MailerRow,
      Keys({{KeyUp, KeyEnter}, Typed("Home Brew"), {KeyEnter, KeyEnter}, {KeyDown, KeyEnter}})));
  EXPECT_EQ(Application.MailerCode, 2);
  EXPECT_EQ(Application.OtherMailer.View(), "Home Brew");
  ExpectFormWithValue(MailerRow, form, "BinkleyTerm");
}

// ---- The system type picker ----

// The window's 19 rows, as text, and the bar's window row.
void ExpectWindow(int firstEntry, int windowSelection, bool upArrows, bool downArrows) {
  const std::string dump = DumpRegion(3, 4, 32, 25);
  for (int row = 1; row <= 19; ++row) {
    const int entry = firstEntry + row - 1;
    const std::string_view name = entry <= 45 ? SystemTypeTable[entry - 1].Name : "Other...";
    ASSERT_EQ(PageText(row + 4, 5, 29), ' ' + Padded(name, 24)) << "window row " << row << "\n"
                                                                << dump;
  }
  EXPECT_EQ(BarScreenRow(5, 25, 5, 23) - 4, windowSelection) << dump;
  for (int column : {4, 30}) {
    EXPECT_EQ(CharAt(column, 5), upArrows ? 0x18 : 0xB3) << column << "\n" << dump;
    EXPECT_EQ(AttrAt(column, 5), upArrows ? 9 : 1) << column;
    EXPECT_EQ(CharAt(column, 23), downArrows ? 0x19 : 0xB3) << column << "\n" << dump;
    EXPECT_EQ(AttrAt(column, 23), downArrows ? 9 : 1) << column;
    EXPECT_EQ(CharAt(column, 6), 0xB3) << "the frame between the arrows";
  }
}

TEST(SystemTypePicker, OpensAtTheTopWithDownArrowsOnTheFrame) {
  // A second opening, after entry 30 was chosen: the top of the list again.
  RunProgramWith(OnFormRow(SystemRow, Keys({Repeated(29, KeyDown), {KeyEnter, KeyEnter}})));
  ASSERT_EQ(Application.SystemCode, 30);
  ExpectFrame(4, 4, 30, 24);
  ExpectWindow(1, 1, false, true);
  EXPECT_EQ(PageText(5, 6, 15), "CNet-Amiga");
  EXPECT_EQ(AttrAt(6, 6), 15);
  EXPECT_TRUE(SlotFilled(DialogSlot));
}

TEST(SystemTypePicker, TheBarMovesInTheWindowAndTheListScrollsAtItsEdges) {
  const HostKey D = KeyDown, U = KeyUp;
  struct Case {
    const char* Name;
    std::vector<HostKey> Keys;
    int FirstEntry, WindowSelection;
    bool UpArrows, DownArrows;
  };
  const Case cases[] = {
      {"Up at the top does nothing", {U}, 1, 1, false, true},
      {"eighteen Downs reach the last window row", Repeated(18, D), 1, 19, false, true},
      {"the nineteenth scrolls", Repeated(19, D), 2, 19, true, true},
      {"Other... on the last row: the frame line again", Repeated(45, D), 28, 19, true, false},
      {"Down on Other... does nothing", Repeated(60, D), 28, 19, true, false},
      {"Up on window row 1 with top 5 scrolls back", Keys({Repeated(22, D), Repeated(18, U), {U}}),
       4, 1, true, true},
      {"back to the top", Keys({Repeated(19, D), Repeated(19, U)}), 1, 1, false, true},
      {"capital P and H act as Down and Up", {P, P, P, H}, 1, 3, false, true},
      {"lower case, Escape, Home and End do nothing",
       {p, h, KeyEsc, KeyEnd, KeyHome},
       1,
       1,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(OnFormRow(SystemRow, c.Keys));
    ExpectWindow(c.FirstEntry, c.WindowSelection, c.UpArrows, c.DownArrows);
    EXPECT_EQ(Application.SystemCode, 0) << "nothing chosen yet";
  }
}

TEST(SystemTypePicker, StoresTheChoiceAndTheFormShowsItsName) {
  const PickCase cases[] = {
      {"Enter at once", {KeyEnter}, 1, "", "CNet-Amiga"},
      {"Ctrl+Enter after a scroll", Keys({Repeated(19, KeyDown), {KeyLineFeed}}), 20, "",
       "PCBoard"},
      {"the last type", Keys({Repeated(44, KeyDown), {KeyEnter}}), 45, "", "WWIV"},
      {"Other... and Enter at once", Keys({Repeated(45, KeyDown), {KeyEnter, KeyEnter}}), 0, "",
       ""},
      {"a typed name", Keys({Repeated(45, KeyDown), {KeyEnter}, Typed("Own BBS"), {KeyEnter}}), 0,
       "Own BBS", "Own BBS"},
      {"Other... then a named type keeps the name",
       Keys({Repeated(45, KeyDown),
             {KeyEnter},
             Typed("Own BBS"),
             {KeyEnter},  //
             {KeyEnter},
             Repeated(13, KeyDown),
             {KeyEnter}}),
       14, "Own BBS", "Maximus"},
      {"Escape in the name box keeps the choice before it",
       Keys({{KeyEnter, KeyEnter}, Repeated(45, KeyDown), {KeyEnter}, Typed("x"), {KeyEsc}}), 1, "",
       "CNet-Amiga"},
      {"... and the name before it",
       Keys({Repeated(45, KeyDown),
             {KeyEnter},
             Typed("Own BBS"),
             {KeyEnter, KeyEnter},
             Repeated(45, KeyDown),
             {KeyEnter, KeyEsc}}),
       0, "Own BBS", "Own BBS"},
  };
  ExpectPicks(SystemRow, cases, Application.SystemCode, Application.OtherSystem);
}

TEST(SystemTypePicker, OtherAsksForTheNameInABoxOfItsOwn) {
  RunProgramWith(OnFormRow(SystemRow, Keys({Repeated(45, KeyDown), {KeyEnter}})));
  ExpectFrame(10, 6, 70, 8);
  EXPECT_EQ(PageText(6, 11, 25), "\xC4 System type \xC4");
  EXPECT_EQ(PageText(7, 11, 52), std::string(42, ' '));
  EXPECT_EQ(CursorColumn(), 12);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_TRUE(CursorVisible(HardwareCursor));
}

// The form's inside ends at column 64: a long typed name is cut there, the frame and its
// shadow stay, and a later shorter value leaves nothing of it behind.
TEST(SystemTypePicker, ALongOtherNameIsCutAtTheFormsInside) {
  const std::string name = "The Forty Character System Type Name 40!";
  ASSERT_EQ(name.size(), 40u);
  const std::vector<HostKey> other =
      Keys({Repeated(45, KeyDown), {KeyEnter}, Typed(name + "more"), {KeyEnter}});
  const PageCells form = FormBefore(SystemRow);

  RunProgramWith(OnFormRow(SystemRow, other));
  EXPECT_EQ(Application.OtherSystem.View(), name) << "the name is kept whole";
  ExpectFormWithValue(SystemRow, form, name.substr(0, 35));
  EXPECT_EQ(CharAt(65, 14), 0xB3) << DumpRegion(60, 13, 70, 15);

  RunProgramWith(OnFormRow(SystemRow, Keys({other, {KeyEnter}, {KeyEnter}})));
  ExpectFormWithValue(SystemRow, form, "CNet-Amiga");

  const PageCells mailerForm = FormBefore(MailerRow);
  RunProgramWith(OnFormRow(MailerRow, Keys({{KeyEnd, KeyEnter}, Typed(name), {KeyEnter}})));
  ExpectFormWithValue(MailerRow, mailerForm, name.substr(0, 35));
}

// ---- The baud rate picker ----

int BaudBar() {
  return BarScreenRow(14, 7, 11, 20) - 10;
}

TEST(BaudPicker, OpensWithTheTenRatesAndTheBarOnTheFirst) {
  RunProgramWith(OnFormRow(BaudRow));
  ExpectFrame(13, 10, 21, 21);
  const char* texts[] = {"  300", " 1200", " 2400", " 4800", " 9600",
                         "14400", "16800", "19200", "28800", "33600"};
  for (int row = 1; row <= 10; ++row)
    EXPECT_EQ(PageText(row + 10, 14, 20), std::string(" ") + texts[row - 1] + " ") << row;
  EXPECT_EQ(BaudBar(), 1) << DumpRegion(12, 10, 24, 22);
  EXPECT_EQ(AttrAt(15, 12), 15);
  EXPECT_TRUE(SlotFilled(DialogSlot));
}

TEST(BaudPicker, StoresTheRateAndTheFormShowsIt) {
  struct Case {
    const char* Name;
    std::vector<HostKey> Keys;
    int Rate;
  };
  const Case cases[] = {
      {"Enter at once stores 300 over the 9600 of the start", {KeyEnter}, 300},
      {"Ctrl+Enter", {KeyDown, KeyLineFeed}, 1200},
      {"nine Downs", Keys({Repeated(9, KeyDown), {KeyEnter}}), 33600},
      {"ten Downs", Keys({Repeated(10, KeyDown), {KeyEnter}}), 33600},
  };
  const PageCells form = FormBefore(BaudRow);
  EXPECT_EQ(PageText(15, 30, 64), std::string(35, ' ')) << "no value before the picker";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(OnFormRow(BaudRow, c.Keys));
    EXPECT_EQ(Application.MaxBaud, c.Rate);
    ExpectFormWithValue(BaudRow, form, std::to_string(c.Rate));
  }
}

// ---- Into the file ----

TEST(Pickers, ASavingRunCarriesTheChoicesIntoTheFile) {
  WorkingTempDirectory directory;
  const RunOutcome outcome = RunProgramWith(
      Keys({OnFormRow(MailerRow, Keys({{KeyUp, KeyEnter}, Typed("Mail, Me"), {KeyEnter}})),
            {KeyDown, KeyEnter},
            Repeated(13, KeyDown),
            {KeyEnter},  // Maximus
            {KeyDown, KeyEnter},
            Repeated(5, KeyDown),
            {KeyEnter},                                             // 14400
            {KeyEsc, {'Y', 0}, {'N', 0}, {'H', 0}, SaveAsItIs}}));  // no names typed
  ASSERT_TRUE(outcome.Ended) << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(outcome.ExitCode, 0);
  const std::string file = ReadFileBytes("Zud-NET.APP");
  for (const char* line : {"\r\nBaud  : 14400\r\n", "\r\nMailer: Mail, Me\r\n",
                           "\r\nSystem: Maximus\r\n", "\r\nHub,000,,,,,9600,XZ,UMX\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << "\nin\n" << file;
}

}  // namespace
