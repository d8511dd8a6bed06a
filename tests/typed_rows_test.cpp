// Rows 1 to 7 of the form: Enter on the row, typed keys, the text stored and shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/form.h"
#include "app/run_state.h"
#include "app/typed_rows.h"
#include "screen/video.h"
#include "support/dialog_view.h"
#include "support/page_view.h"
#include "support/program_run.h"

namespace {

constexpr int ValueColumn = 30;

// Past the introduction, the bar down to the row, Enter, then the keys.
std::vector<HostKey> OnRow(int row, const std::vector<HostKey>& keys) {
  return Keys({PastIntroduction, std::vector<HostKey>(row - 1, KeyDown), {KeyEnter}, keys});
}

int FieldWidth(int row) {
  return row <= 4 ? 35 : row == 5 ? 8 : 15;
}

struct RowCase {
  const char* Name;
  int Row;
  std::string Typed;
  std::string Stored;  // also what the field shows
};

TEST(TypedRows, StoreWhatTheRowsInputReturnsAndShowIt) {
  const RowCase cases[] = {
      {"Enter at once stores an empty handle", 1, "\r", ""},
      {"a handle is capitalised", 1, "cODE mONKEY\r", "Code Monkey"},
      {"at most 35 characters", 1, std::string(36, 'x') + "\r", "X" + std::string(34, 'x')},
      {"a real name", 2, "jANE q. dOE\r", "Jane Q. Doe"},
      {"a system name", 3, "the code cave\r", "The Code Cave"},
      {"city and state", 4, "new york, ny\r", "New York, Ny"},
      {"a date gets its slashes, letters refused", 5, "1a2/316x9\r", "12/31/69"},
      {"a short date wipes the mask", 5, "12\r", "12/"},
      {"eleven voice digits", 6, "01212555012\r", "01-212-555-012"},
      {"twelve voice digits", 6, "012125550123\r", "01-212-555-0123"},
      {"Backspace after a dash takes the digit too", 7, "01\b\r", "0"},
      {"system phone", 7, "1-5125550100x\r", "15-125-550-100"},
      {"Tab adds blanks to a name", 2, "a\tb\r", "A    B"},
      {"Tab types nothing in a date", 5, "1\t2\r", "12/"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(OnRow(c.Row, Typed(c.Typed)));
    for (int i = 0; i < TextFieldCount; ++i)
      EXPECT_EQ(Application.TextFields[i].View(), i == c.Row - 1 ? c.Stored : "")
          << "field " << i + 1;
    const int screenRow = c.Row + 5, width = FieldWidth(c.Row);
    EXPECT_EQ(PageText(screenRow, ValueColumn, ValueColumn + width - 1),
              c.Stored + std::string(width - c.Stored.size(), ' '))
        << DumpRegion(15, screenRow, 66, screenRow);
    for (int column = ValueColumn; column < ValueColumn + width; ++column)
      ASSERT_EQ(AttrAt(column, screenRow), 15) << DumpRegion(15, screenRow, 66, screenRow);
    EXPECT_EQ(CharAt(28, screenRow), ':') << "the label stays";
    EXPECT_EQ(CharAt(65, screenRow), 0xB3) << "the frame stays";
  }
}

TEST(TypedRows, PlainExtendedKeysTypeNothingAndTheLettersOfTheirCodesStillDo) {
  for (int row = 1; row <= TextFieldCount; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const bool digits = row >= 5;
    RunProgramWith(OnRow(row, Keys({Typed(digits ? "1" : "a b"),
                                    PlainExtendedKeys,
                                    Typed(digits ? "2" : "KMHPGOIQRSD"),
                                    PlainExtendedKeys,
                                    {KeyEnter}})));
    const std::string stored = row == 5 ? "12/" : digits ? "12-" : "A Bkmhpgoiqrsd";
    EXPECT_EQ(Application.TextFields[row - 1].View(), stored);
    EXPECT_EQ(PageText(row + 5, ValueColumn, ValueColumn + int(stored.size()) - 1), stored);
  }
}

// Escape closes an open row at once and gives back what it held, on the screen too: the
// text typed last time, or a mask's placeholders when it held nothing. The bar stays on the
// row and the form reads keys again.
TEST(TypedRows, EscapeGivesBackWhatTheRowHeld) {
  struct EscapeCase {
    const char* Name;
    int Row;
    std::string Filled;  // typed and stored before, or "" for a row never opened
    std::string Stored;
  };
  const EscapeCase cases[] = {
      {"a filled name row", 3, "the code cave\r", "The Code Cave"},
      {"an empty name row", 1, "", ""},
      {"a filled date", 5, "123169\r", "12/31/69"},
      {"an empty date keeps its placeholders", 5, "", ""},
      {"a phone emptied by Enter", 6, "\r", ""},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<HostKey> filled =
        c.Filled.empty() ? std::vector<HostKey>{} : Keys({{KeyEnter}, Typed(c.Filled)});
    const std::vector<HostKey> ready = Keys({BeforeFormRow(c.Row), filled});
    RunProgramWith(ready);
    const PageCells before = CurrentPage();
    RunProgramWith(Keys({ready, {KeyEnter}, Typed("9x9"), {KeyBackspace, KeyEsc}}));
    EXPECT_EQ(Application.TextFields[c.Row - 1].View(), c.Stored);
    EXPECT_EQ(PageChanges(before, CurrentPage()), "") << DumpRegion(15, 5, 66, 20);
    EXPECT_FALSE(CursorVisible(HardwareCursor));
    RunProgramWith(Keys({ready, {KeyEnter, KeyEsc, KeyDown}}));
    EXPECT_EQ(ThisRun.FormRow, c.Row + 1) << "the form moves its bar again";
  }
}

TEST(TypedRows, ReopeningStartsEmptyAndReplacesTheStoredText) {
  RunProgramWith(OnRow(1, Keys({Typed("abc\r"), {KeyEnter}, Typed("\r"), {KeyDown}})));
  EXPECT_EQ(Application.TextFields[Handle].View(), "");
  EXPECT_EQ(PageText(6, ValueColumn, 64), std::string(35, ' '));

  RunProgramWith(OnRow(6, Keys({Typed("0123\r"), {KeyEnter}, Typed("99\r"), {KeyUp}})));
  EXPECT_EQ(Application.TextFields[VoicePhone].View(), "99-");
  EXPECT_EQ(PageText(11, ValueColumn, 44), "99-            ") << "shown after the bar has left";
}

TEST(TypedRows, RowsOutsideOneToSevenDoNothing) {
  for (int row : {0, 8, -1}) {
    RunProgramWith({});
    Scripted.Keys.push_back({'x', 0});
    EditTypedRow(row);
    EXPECT_EQ(Scripted.Keys.size(), 1u) << "row " << row << " read no key";
  }
}

}  // namespace
