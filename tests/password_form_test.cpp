// The password sub-form of form row 14, run in-process through the scripted host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/video.h"
#include "support/dialog_view.h"
#include "support/page_view.h"
#include "support/program_run.h"

namespace {

constexpr const char* Labels[5] = {
    "Session         : ", "Echomail Packets: ", "Message AreaMgr : ",
    "File echo       : ", "Filebone AreaMgr: ",
};

// Past the introduction, Enter on form row 14, then the keys.
std::vector<HostKey> InPasswords(const std::vector<HostKey>& keys) {
  return Keys({PastIntroduction, {KeyEnd, KeyEnter}, keys});
}

// The bar down to row i, Enter.
std::vector<HostKey> OnRow(int i) {
  std::vector<HostKey> keys(i - 1, KeyDown);
  keys.push_back(KeyEnter);
  return keys;
}

int ScreenRow(int i) {
  return i + 8;
}

std::string BoxDump() {
  return DumpRegion(5, 8, 77, 15);
}

std::string StoredPassword(int i) {
  const ShortString<16>* fields[5] = {&Application.SessionPassword, &Application.PacketPassword,
                                      &Application.AreafixPassword, &Application.AllfixPassword,
                                      &Application.FilebonePassword};
  return std::string(fields[i - 1]->View());
}

// The row whose bar cells (columns 6 to 23) show attribute 31, or 0 when none or many; the
// other rows' cells must show 15.
int BarredRow() {
  return BarredEntry(6, 18, ScreenRow(1), PasswordCount);
}

// Columns 7 to 74 of row i: the label, one full stop per stored character, blanks.
void ExpectRowShows(int i, std::size_t length) {
  std::string expected = Labels[i - 1] + std::string(length, '.');
  expected.resize(74 - 7 + 1, ' ');
  EXPECT_EQ(PageText(ScreenRow(i), 7, 74), expected) << "row " << i << "\n" << BoxDump();
  EXPECT_EQ(AttrAt(24, ScreenRow(i)), 15) << "the label's last cell is past the bar";
  for (std::size_t k = 0; k < length; ++k)
    ASSERT_EQ(AttrAt(25 + int(k), ScreenRow(i)), 15) << BoxDump();
}

TEST(PasswordForm, OpensFiveEmptyRowsWithTheBarOnTheFirst) {
  RunProgramWith(InPasswords({}));
  EXPECT_EQ(PageText(8, 5, 7), "\xDA\xC4 ") << BoxDump();
  EXPECT_EQ(PageText(8, 7, 38), " please enter desired passwords ");
  EXPECT_EQ(PageText(8, 39, 57), std::string(19, '\xC4'));
  EXPECT_EQ(PageText(8, 58, 75), " escape to quit \xC4\xBF");
  EXPECT_EQ(AttrAt(7, 8), 14);
  EXPECT_EQ(AttrAt(38, 8), 14);
  EXPECT_EQ(AttrAt(58, 8), 14);
  EXPECT_EQ(AttrAt(73, 8), 14);
  EXPECT_EQ(AttrAt(74, 8), 1) << "the frame";
  EXPECT_EQ(PageText(14, 5, 75), '\xC0' + std::string(69, '\xC4') + "\xD9");
  EXPECT_EQ(AttrAt(77, 15), 1) << "the shadow";
  for (int i = 1; i <= 5; ++i) ExpectRowShows(i, 0);
  EXPECT_EQ(BarredRow(), 1) << BoxDump();
  EXPECT_FALSE(CursorVisible(HardwareCursor));
  EXPECT_TRUE(SlotFilled(DialogSlot));
}

struct TypeCase {
  const char* Name;
  int Row;
  std::vector<HostKey> Typed;
  std::string Stored;
};

TEST(PasswordForm, TypedPasswordsAreUpperCaseWithoutBlanksAndShowAsFullStops) {
  const TypeCase cases[] = {
      {"lower case is stored in upper case", 1, Typed("abc123\r"), "ABC123"},
      {"the space bar adds nothing", 2, Typed("pk t pw\r"), "PKTPW"},
      {"session: at most 8", 1, Typed("abcdefghij\r"), "ABCDEFGH"},
      {"packets: at most 8", 2, Typed("123456789\r"), "12345678"},
      {"area manager: at most 16", 3, Typed("abcdefghijklmnopqrst\r"), "ABCDEFGHIJKLMNOP"},
      {"file echo: at most 16, what its field holds", 4, Typed("abcdefghijklmnopqrst\r"),
       "ABCDEFGHIJKLMNOP"},
      {"filebone: at most 16, what its field holds", 5, Typed("abcdefghijklmnopqrst\r"),
       "ABCDEFGHIJKLMNOP"},
      {"extended keys type nothing, the letters of their codes do", 3,
       Keys({Typed("a"), {KeyLeft, KeyDel, KeyHome, Ext(ScanCode::F1)}, Typed("ks\r")}), "AKS"},
      {"Backspace takes the last character", 1, Typed("abc\bd\r"), "ABD"},
      {"Ctrl+Enter ends the input", 3, Typed("x\n"), "X"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RunProgramWith(InPasswords(Keys({OnRow(c.Row), c.Typed})));
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(StoredPassword(i), i == c.Row ? c.Stored : "") << "row " << i;
    // Tab's blanks show as blanks; every typed character as a full stop.
    std::string shown = c.Stored;
    for (char& ch : shown)
      if (ch != ' ') ch = '.';
    std::string expected = Labels[c.Row - 1] + shown;
    expected.resize(74 - 7 + 1, ' ');
    EXPECT_EQ(PageText(ScreenRow(c.Row), 7, 74), expected) << BoxDump();
    EXPECT_EQ(BarredRow(), c.Row) << "the bar stays on the row\n" << BoxDump();
    EXPECT_FALSE(CursorVisible(HardwareCursor));
  }
}

TEST(PasswordForm, TabTypesNothingInAnyPassword) {
  for (int i = 1; i <= 5; ++i) {
    RunProgramWith(InPasswords(Keys({OnRow(i), Typed("a\tb\t\r")})));
    EXPECT_EQ(StoredPassword(i), "AB") << "row " << i;
    ExpectRowShows(i, 2);
  }
}

// Escape while a password is typed: that password and its dots as they were, and the
// sub-form still open, its bar on the row.
TEST(PasswordForm, EscapeInAPasswordGivesItBack) {
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::vector<HostKey> stored = Keys({OnRow(i), Typed("abcd\r")});
    RunProgramWith(InPasswords(stored));
    const PageCells before = CurrentPage();
    RunProgramWith(InPasswords(Keys({stored, {KeyEnter}, Typed("xyzxyz"), {KeyEsc}})));
    EXPECT_EQ(StoredPassword(i), "ABCD");
    EXPECT_EQ(PageChanges(before, CurrentPage()), "");
    EXPECT_FALSE(CursorVisible(HardwareCursor));
    RunProgramWith(InPasswords(Keys({stored, {KeyEnter, KeyEsc, KeyDown}})));
    EXPECT_EQ(BarredRow(), i % 5 + 1) << "the sub-form reads keys again\n" << BoxDump();
  }
}

TEST(PasswordForm, TheCursorShowsAtColumn25WhileAPasswordIsTyped) {
  RunProgramWith(InPasswords(Keys({OnRow(3), Typed("ab")})));
  EXPECT_TRUE(CursorVisible(HardwareCursor));
  EXPECT_EQ(CursorColumn(), 27);
  EXPECT_EQ(CursorRow(), 11);
  EXPECT_EQ(PageText(11, 25, 27), ".. ") << "dots from the first keystroke on";
}

TEST(PasswordForm, ReopeningShowsTheStoredLengthAsFullStops) {
  RunProgramWith(InPasswords(Keys({OnRow(2),
                                   Typed("sixsix\r"),
                                   {KeyDown, KeyDown, KeyEnter},
                                   Typed("abcdefghijklmnop\r"),
                                   {KeyEsc, KeyEnter}})));
  ExpectRowShows(1, 0);
  ExpectRowShows(2, 6);
  ExpectRowShows(4, 16);
  EXPECT_EQ(BarredRow(), 1) << "the bar starts on row 1 at every opening";
}

TEST(PasswordForm, EnterOnAnEmptyInputEmptiesThePassword) {
  RunProgramWith(InPasswords(Keys({OnRow(3), Typed("secret\r\r\r")})));
  EXPECT_EQ(Application.AreafixPassword.View(), "");
  ExpectRowShows(3, 0);
}

TEST(PasswordForm, EscapeGivesBackTheFormAsItWasAndEmptiesSlotTwo) {
  const std::vector<HostKey> edits[] = {{}, Keys({OnRow(1), Typed("pass\r")})};
  for (const auto& edit : edits) {
    RunProgramWith(Keys({PastIntroduction, {KeyEnd}}));
    const auto before = VideoMemory;
    RunProgramWith(InPasswords(Keys({edit, {KeyEsc}})));
    EXPECT_EQ(VideoMemory, before) << DumpRegion(1, 1, 80, 25);
    EXPECT_FALSE(SlotFilled(DialogSlot));
    EXPECT_TRUE(SlotFilled(BackdropSlot));
    EXPECT_FALSE(CursorVisible(HardwareCursor));
    EXPECT_EQ(TextAttribute, 15);
  }
}

}  // namespace
