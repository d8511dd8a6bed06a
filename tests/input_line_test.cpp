// The line inputs: keys in, the text returned and the cells shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/char_utils.h"
#include "screen/console.h"
#include "screen/input_line.h"
#include "screen/screen_output.h"
#include "screen/video.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

constexpr int FieldColumn = 5;
constexpr int FieldRow = 10;
constexpr std::uint8_t FieldAttr = 15;
constexpr std::uint8_t BackdropAttr = 9;

const std::string Digits = "0123456789";

// Starts an input at column 5 of row 10, a row filled with '#' beforehand, so that the
// blanking of the field shows, and runs it on the keys.
LineInput StartField(const std::vector<HostKey>& keys, const std::function<LineInput()>& input) {
  ResetProgramState();
  FillRow(FieldRow, BackdropAttr, '#');
  TextAttribute = FieldAttr;
  SetCursor(FieldColumn, FieldRow);
  for (const HostKey& key : keys) Scripted.Keys.push_back(key);
  try {
    return input();
  } catch (const KeysExhausted&) {
    ADD_FAILURE() << "the input did not return";
    return "<no return>";
  }
}

// Runs one input that Enter ends. Checks the cells and the cursor; returns the text.
std::string RunField(const std::vector<HostKey>& keys, int fieldLength, const std::string& shown,
                     const std::function<LineInput()>& input) {
  const LineInput result = StartField(keys, input);
  EXPECT_TRUE(result.has_value()) << "Enter stores the text";
  const std::string text = result.value_or("<Escape>");
  const int last = FieldColumn + fieldLength - 1;
  const std::string expected = shown + std::string(fieldLength - shown.size(), ' ');
  EXPECT_EQ(PageText(FieldRow, FieldColumn, last), expected) << DumpRegion(1, 10, 80, 10);
  for (int column = FieldColumn; column <= last; ++column)
    EXPECT_EQ(AttrAt(column, FieldRow), FieldAttr) << "column " << column;
  EXPECT_EQ(CharAt(last + 1, FieldRow), '#') << "the cell after the field stays";
  EXPECT_EQ(CursorColumn(), FieldColumn + shown.size()) << "the cursor stands behind the text";
  EXPECT_EQ(CursorRow(), FieldRow);
  return text;
}

struct LineCase {
  const char* Name;
  std::uint8_t MaxLen;
  std::string Allowed;
  std::string Denied;
  std::uint8_t Options;
  std::vector<HostKey> Keys;
  std::string Text;
  const char* Shown = nullptr;  // when not the text itself
};

TEST(InputLine, KeysGiveTheTextAndTheCellsShown) {
  const std::string a26(26, 'a'), a27(27, 'a');
  const LineCase cases[] = {
      {"auto-capitalise", 35, "", "", 4, Typed("jOHN sMITH\r"), "John Smith"},
      {"an apostrophe breaks no word", 35, "", "", 4, Typed("o'neil\r"), "O'neil"},
      {"a hyphen breaks a word", 35, "", "", 4, Typed("a-b\r"), "A-B"},
      {"a comma and a blank", 35, "", "", 4, Typed("new york, ny\r"), "New York, Ny"},
      {"every word-break character", 60, "", "", 4,
       Typed("x!x@x#x$x%x^x&x*x(x)x-x=x\\x{x}x[x]x;x:x,x.x/x<x>x?x x\r"),
       "X!X@X#X$X%X^X&X*X(X)X-X=X\\X{X}X[X]X;X:X,X.X/X<X>X?X X"},
      {"characters that break no word", 35, "", "", 4, Typed("x'x_x+x|x~x\"x`x9x\r"),
       "X'x_x+x|x~x\"x`x9x"},
      {"option 1 upper-cases", 35, "", "", 1, Typed("abc XyZ\r"), "ABC XYZ"},
      {"options 3 act as 1", 35, "", "", 3, Typed("abc XyZ\r"), "ABC XYZ"},
      {"option 2 lower-cases", 35, "", "", 2, Typed("ABC xYz\r"), "abc xyz"},
      {"options 5 upper-case, then capitalise", 35, "", "", 5, Typed("hELLO wORLD\r"),
       "Hello World"},
      {"case changes are ASCII only", 35, "", "", 1, Typed("\x82\x90z\r"), "\x82\x90Z"},
      {"the lists see the key before capitalising", 35, "abc", "", 4, Typed("aAbB\r"), "Ab"},
      {"the lists see the key after option 1", 35, "abc", "", 1, Typed("abc\r"), ""},
      {"the denied list", 35, "", "xyz", 0, Typed("axbyc\r"), "abc"},
      {"control codes are refused",
       35,
       "",
       "",
       0,
       {{1, 0}, {7, 0}, {'a', 0}, {31, 0}, KeyEnter},
       "a"},
      {"a full field takes no more", 5, "", "", 0, Typed("abcdefg\r"), "abcde"},
      {"Backspace drops the last character", 35, "", "", 0, Typed("abc\b\bd\r"), "ad"},
      {"Backspace on an empty field", 35, "", "", 0, Typed("\b\bab\r"), "ab"},
      {"Tab at 26 characters", 35, "", "", 0, Typed(a26 + "\t\r"), a26 + "    "},
      {"Tab at 27 characters", 35, "", "", 0, Typed(a27 + "\t\r"), a27},
      {"Tab never fits 8", 8, "", "", 0, Typed("\tab\r"), "ab"},
      {"Tab at 7 of 16", 16, "", "", 0, Typed("abcdefg\t\r"), "abcdefg    "},
      {"Tab at 8 of 16", 16, "", "", 0, Typed("abcdefgh\t\r"), "abcdefgh"},
      {"Tab types nothing where the blank is denied", 16, "", " ", 0, Typed("a\tb\r"), "ab"},
      {"... or missing from the allowed list", 16, "ab", "", 0, Typed("a\tb\r"), "ab"},
      {"... and types where it is allowed", 16, "ab ", "", 0, Typed("a\tb\r"), "a    b"},
      {"Tab shows blanks under dot echo", 16, "", "", 8, Typed("ab\tc\r"), "ab    c", "..    ."},
      {"a password field", 8, "", " ", 9, Typed("ab c\r"), "ABC", "..."},
      {"a 16-character password field takes no Tab", 16, "", " ", 9, Typed("a\tb\r"), "AB", ".."},
      {"option 16 waits for a full field", 8, "", "", 16, Typed("abcdefg\rh\r"), "abcdefgh"},
      {"Enter on an empty field", 35, "", "", 0, Typed("\r"), ""},
      {"line feed accepts", 35, "", "", 0, Typed("ab\n"), "ab"},
      {"extended keys type nothing, the letters of their codes do", 40, "", "", 0,
       Keys({PlainExtendedKeys, Typed("KMHPGOIQRSD"), PlainExtendedKeys, {KeyEnter}}),
       "KMHPGOIQRSD"},
      {"... also cased", 35, "", "", 4, Keys({Typed("a"), PlainExtendedKeys, Typed("b K\r")}),
       "Ab K"},
      {"... and in a password field", 16, "", " ", 9,
       Keys({PlainExtendedKeys, Typed("kmh"), PlainExtendedKeys, {KeyEnter}}), "KMH", "..."},
      {"an address field drops letters and extended keys alike", 15, "0123456789/:.", "", 0,
       Keys({PlainExtendedKeys, Typed("1:aK2\r")}), "1:2"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = RunField(c.Keys, c.MaxLen, c.Shown ? c.Shown : c.Text, [&] {
      return InputLine(c.MaxLen, c.Allowed, c.Denied, c.Options);
    });
    EXPECT_EQ(text, c.Text);
  }
}

struct MaskedCase {
  const char* Name;
  std::string Mask;
  std::string Allowed;
  char Separator;
  std::uint8_t Options;
  std::vector<HostKey> Keys;
  std::string Text;
};

TEST(InputMasked, KeysGiveTheTextAndTheCellsShown) {
  const std::string date = "00-00-00", phone = "00-000-000-0000";
  const MaskedCase cases[] = {
      {"a slash after the second digit", date, Digits, '/', 0, Typed("01\r"), "01/"},
      {"a full date takes no more", date, Digits, '/', 0, Typed("0102034\r"), "01/02/03"},
      {"Backspace once", date, Digits, '/', 0, Typed("010203\b\r"), "01/02/0"},
      {"Backspace twice", date, Digits, '/', 0, Typed("010203\b\b\r"), "01/02/"},
      {"the slash goes with the digit before it", date, Digits, '/', 0, Typed("010203\b\b\b\r"),
       "01/0"},
      {"Backspace on an empty field", date, Digits, '/', 0, Typed("\b1\r"), "1"},
      {"letters are refused", date, Digits, '/', 0, Typed("0a1b\r"), "01/"},
      {"extended keys type nothing", date, Digits, '/', 0,
       Keys({PlainExtendedKeys, Typed("1"), PlainExtendedKeys, Typed("2\r")}), "12/"},
      {"... nor where any printable code is taken", "0000", "", '-', 0,
       Keys({PlainExtendedKeys, Typed("KM"), PlainExtendedKeys, {KeyEnter}}), "KM"},
      {"twelve phone digits", phone, Digits, '-', 0, Typed("123456789012\r"), "12-345-678-9012"},
      {"eleven phone digits", phone, Digits, '-', 0, Typed("01212555012\r"), "01-212-555-012"},
      {"options 16 wait for a full field", date, Digits, '/', 16, Typed("0102\r03\r"), "01/02/03"},
      {"options 17 do not", date, Digits, '/', 17, Typed("01\r"), "01/"},
      {"line feed accepts", date, Digits, '/', 0, Typed("1\n"), "1"},
      {"an empty list takes any printable code",
       "0000",
       "",
       '-',
       0,
       {{'a', 0}, {1, 0}, {'b', 0}, {26, 0}, {'c', 0}, KeyEnter},
       "abc"},
      {"a hyphen first gets no separator", "-00", Digits, '/', 0, Typed("123\r"), "123"},
      {"of two hyphens only the first", "0--00", Digits, '/', 0, Typed("1234\r"), "1/234"},
      {"a typed separator goes with the one before", "0000", "", '-', 0, Typed("12-\b\r"), "1"},
  };
  for (const MaskedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = RunField(c.Keys, int(c.Mask.size()), c.Text, [&] {
      return InputMasked(c.Mask, c.Allowed, c.Separator, c.Options);
    });
    EXPECT_EQ(text, c.Text);
  }
}

// Escape closes a field at once, whatever was typed, and gives back the cells it covered
// and the cursor; the next key is left unread.
TEST(LineInputs, EscapeGivesTheFieldBackAsItWas) {
  struct EscapeCase {
    const char* Name;
    std::vector<HostKey> Keys;
    std::function<LineInput()> Input;
  };
  const EscapeCase cases[] = {
      {"at once", {KeyEsc}, [] { return InputLine(35, "", "", 4); }},
      {"after typing", Keys({Typed("abc\t"), {KeyEsc}}), [] { return InputLine(35, "", "", 4); }},
      {"a full field", Keys({Typed("abcdefgh"), {KeyEsc}}),
       [] { return InputLine(8, "", " ", 9); }},
      {"option 16 before the field is full", Keys({Typed("ab"), {KeyEsc}}),
       [] { return InputLine(8, "", "", 16); }},
      {"a masked field", Keys({Typed("0102"), {KeyEsc}}),
       [] { return InputMasked("00-00-00", Digits, '/', 0); }},
      {"after an extended key", {KeyLeft, KeyEsc}, [] { return InputMasked("0000", "", '-', 16); }},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetProgramState();
    FillRow(FieldRow, BackdropAttr, '#');
    const auto before = VideoMemory;  // as StartField leaves it before the input
    std::vector<HostKey> keys = c.Keys;
    keys.push_back({'x', 0});
    const LineInput result = StartField(keys, c.Input);
    EXPECT_FALSE(result.has_value()) << "stored \"" << result.value_or("") << '"';
    EXPECT_TRUE(VideoMemory == before) << DumpRegion(1, FieldRow, 80, FieldRow);
    EXPECT_EQ(CursorColumn(), FieldColumn);
    EXPECT_EQ(CursorRow(), FieldRow);
    EXPECT_EQ(Scripted.Keys.size(), 1u) << "the key after Escape is left";
  }
}

TEST(CharUtils, CharPosAndLowerCase) {
  const std::string longText = std::string(254, 'a') + 'z';
  struct PosCase {
    std::string Text;
    char Ch;
    int Position;
  };
  const PosCase positions[] = {
      {"", 'a', 0},    {"abc", 'a', 1}, {"abc", 'c', 3},      {"abca", 'a', 1},
      {"abc", 'd', 0}, {"abc", 'A', 0}, {longText, 'z', 255}, {"x\xC4y", '\xC4', 2},
  };
  for (const PosCase& c : positions)
    EXPECT_EQ(CharPos(c.Text, c.Ch), c.Position) << '"' << c.Text << "\" " << int(c.Ch);

  const std::pair<char, char> lowered[] = {{'A', 'a'}, {'Z', 'z'},       {'M', 'm'},
                                           {'a', 'a'}, {'@', '@'},       {'[', '['},
                                           {'1', '1'}, {'\x8E', '\x8E'}, {'\xC1', '\xC1'}};
  for (const auto& [in, out] : lowered) EXPECT_EQ(LowerCase(in), out) << int(in);
}

}  // namespace
