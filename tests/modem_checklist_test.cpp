// The modem capability checklist of form row 13, run in-process through the scripted host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/code_tables.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"
#include "support/dialog_view.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/working_temp_directory.h"

namespace {

constexpr int ModemRow = 13;
constexpr std::uint8_t Mark = 0xFB;

std::vector<HostKey> Repeated(int times, HostKey key) {
  return std::vector<HostKey>(times, key);
}

int ChecklistBar() {
  return BarScreenRow(5, 47, 4, 23) - 3;
}

// The checklist rows, 1 to 20, that show a mark in column 5.
std::vector<int> MarkedRows() {
  std::vector<int> rows;
  for (int row = 1; row <= 20; ++row)
    if (CharAt(5, row + 3) == Mark) rows.push_back(row);
  return rows;
}

std::vector<int> SetNumbers(std::uint32_t flags) {
  std::vector<int> numbers;
  for (int number = 0; number < 24; ++number)
    if ((flags >> number) & 1u) numbers.push_back(number);
  return numbers;
}

TEST(ModemChecklist, OpensWithTheLabelsTheKeyHelpAndNoMarks) {
  RunProgramWith(OnFormRow(ModemRow));
  const std::string dump = DumpRegion(3, 2, 55, 25);
  EXPECT_EQ(PageText(3, 4, 52), "\xDA" + std::string(47, '\xC4') + "\xBF") << dump;
  EXPECT_EQ(CharAt(52, 24), 0xD9);
  EXPECT_EQ(AttrAt(53, 4), 1) << "the shadow";
  for (int row = 1; row <= 20; ++row) {
    const std::string_view label = ModemCapabilityTable[row - 1].Label;
    EXPECT_EQ(PageText(row + 3, 5, 51),
              ' ' + std::string(label) + std::string(46 - label.size(), ' '))
        << "row " << row << "\n"
        << dump;
  }
  EXPECT_EQ(PageText(4, 6, 39), "CCITT v21    - 300 bps full duplex");
  EXPECT_EQ(PageText(23, 6, 15), "v.32 Terbo");
  EXPECT_EQ(ChecklistBar(), 1) << dump;
  EXPECT_EQ(AttrAt(6, 5), 15);

  // The key help over the bottom frame line, the line running on around and between it.
  EXPECT_EQ(PageText(24, 4, 52), "\xC0\xC4\xC4\xC4 Space to Toggle " + std::string(7, '\xC4') +
                                     " Escape to Quit \xC4\xC4\xC4\xC4\xD9")
      << dump;
  std::string attrs;
  for (int column = 9; column <= 51; ++column) attrs += char('0' + (AttrAt(column, 24) == 14));
  EXPECT_EQ(attrs,
            std::string(16, '1') + std::string(8, '0') + std::string(15, '1') + std::string(4, '0'))
      << "1 for yellow\n"
      << dump;
  for (int column : {5, 7, 25, 31, 32, 48, 51}) EXPECT_EQ(AttrAt(column, 24), 1) << column;
  EXPECT_EQ(PipeColor, 14);
  EXPECT_TRUE(SlotFilled(DialogSlot));
}

TEST(ModemChecklist, SwitchingTogglesTheRowsOwnNumberAndItsMark) {
  struct Case {
    const char* Name;
    std::vector<HostKey> Keys;
    std::vector<int> Numbers;  // set afterwards
    std::vector<int> Marked;   // rows with a mark
  };
  const Case cases[] = {
      {"Space", {{' ', 0}}, {0}, {1}},
      {"Space twice", {{' ', 0}, {' ', 0}}, {}, {}},
      {"Enter", {KeyEnter}, {0}, {1}},
      {"Ctrl+Enter", {KeyLineFeed}, {0}, {1}},
      {"Alt+D", {Ext(32)}, {0}, {1}},
      {"row 8 is number 8", Keys({Repeated(7, KeyDown), {KeyEnter}}), {8}, {8}},
      {"row 9 is number 7", Keys({Repeated(8, KeyDown), {KeyEnter}}), {7}, {9}},
      {"row 20", {KeyEnd, KeyEnter}, {19}, {20}},
      {"a burst of keys, key by key",
       Keys({Repeated(3, KeyDown), Typed("  x "), {KeyDown}}),
       {3},
       {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(OnFormRow(ModemRow, c.Keys));
    EXPECT_EQ(SetNumbers(Application.ModemFlags), c.Numbers);
    EXPECT_EQ(MarkedRows(), c.Marked) << DumpRegion(3, 2, 55, 25);
  }
}

TEST(ModemChecklist, TheMarkTakesTheBarsColoursAndTheLabelsWhenTheBarLeaves) {
  RunProgramWith(OnFormRow(ModemRow, {{' ', 0}}));
  EXPECT_EQ(AttrAt(5, 4), 31);
  RunProgramWith(OnFormRow(ModemRow, {{' ', 0}, KeyDown}));
  EXPECT_EQ(CharAt(5, 4), Mark);
  EXPECT_EQ(AttrAt(5, 4), 15);
  EXPECT_EQ(AttrAt(5, 5), 31);
  RunProgramWith(OnFormRow(ModemRow, {{' ', 0}, {' ', 0}}));
  EXPECT_EQ(CharAt(5, 4), ' ');
  EXPECT_EQ(AttrAt(5, 4), 31);
}

TEST(ModemChecklist, EscapeLeavesTheFormAsItWasAndTheSwitchesStay) {
  RunProgramWith(BeforeFormRow(ModemRow));
  const PageCells form = CurrentPage();
  RunProgramWith(OnFormRow(ModemRow, {KeyEsc}));
  EXPECT_EQ(Application.ModemFlags, 0u);
  EXPECT_EQ(PageChanges(form, CurrentPage()), "");
  EXPECT_FALSE(SlotFilled(DialogSlot));

  // Rows 8 and 9 ticked in two openings; a third shows both marks, each on its own row.
  const std::vector<HostKey> tickRow8 = Keys({Repeated(7, KeyDown), {KeyEnter, KeyEsc}});
  const std::vector<HostKey> tickRow9 = Keys({Repeated(8, KeyDown), {KeyEnter, KeyEsc}});
  RunProgramWith(OnFormRow(ModemRow, Keys({tickRow8})));
  EXPECT_EQ(PageChanges(form, CurrentPage()), "") << "nothing shows on the form's row";
  RunProgramWith(OnFormRow(ModemRow, Keys({tickRow8, {KeyEnter}})));
  EXPECT_EQ(MarkedRows(), std::vector<int>{8});
  EXPECT_EQ(ChecklistBar(), 1);
  RunProgramWith(OnFormRow(ModemRow, Keys({tickRow8, {KeyEnter}, tickRow9, {KeyEnter}})));
  EXPECT_EQ(MarkedRows(), (std::vector<int>{8, 9}));
  EXPECT_EQ(SetNumbers(Application.ModemFlags), (std::vector<int>{7, 8}));
}

TEST(ModemChecklist, ASavingRunWritesTheFlagsInNumberOrder) {
  WorkingTempDirectory directory;
  // Rows 9, 8 and 4 in that order: numbers 7, 8 and 3.
  const RunOutcome outcome =
      RunProgramWith(Keys({OnFormRow(ModemRow, Keys({Repeated(8, KeyDown),
                                                     {KeyEnter, KeyUp, KeyEnter},
                                                     Repeated(4, KeyUp),
                                                     {KeyEnter, KeyEsc}})),
                           {KeyEsc, {'Y', 0}, {'Y', 0}, {'R', 0}, SaveAsItIs}}));  // no names typed
  ASSERT_TRUE(outcome.Ended) << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(outcome.ExitCode, 0);
  const std::string file = ReadFileBytes("Zud-NET.APP");
  const std::string line = "\r\nHub,000,,,,,9600,CM,V32,V42,V42b,XZ,UZZ\r\n";
  EXPECT_NE(file.find(line), std::string::npos) << file;
}

}  // namespace
