// The reasons editor: keys against the lines, the cursor and the cells, a long random run
// that must keep every line on the screen, and the form's row 12 around it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/application.h"
#include "editor/reasons_editor.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/video.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/working_temp_directory.h"

namespace {

using Lines = std::vector<std::string>;  // line 1 first; lines not given are empty

const std::string Footer = " Press escape to abort  -  Press F10 to accept ";

// Full lines and parts of lines that wrap in known places.
const std::string Base73 = std::string(72, 'x') + " ";  // ends in a blank at 73
const std::string Base68 = std::string(67, 'y') + " ";

// Opens the editor on the lines with TextAttribute 15, as the form does, and runs the keys.
// True when the editor returned (Escape or F10) before the keys ran out.
bool RunEditor(const Lines& lines, const std::vector<HostKey>& keys) {
  ResetProgramState();
  TextAttribute = 15;
  for (std::size_t i = 0; i < lines.size(); ++i) Application.Reasons[i].Assign(lines[i]);
  for (const HostKey& key : keys) Scripted.Keys.push_back(key);
  try {
    EditReasons(Application.Reasons);
    return true;
  } catch (const KeysExhausted&) {
    return false;
  }
}

// Lines up to the last non-empty one, numbered, one to a row: a failing case shows a diff.
std::string Numbered(const Lines& lines) {
  std::size_t count = lines.size();
  while (count > 0 && lines[count - 1].empty()) --count;
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i < 9) text += ' ';
    text += std::to_string(i + 1) + "|" + lines[i] + "\n";
  }
  return text;
}

Lines StoredLines() {
  Lines lines;
  for (const auto& line : Application.Reasons) lines.emplace_back(line.View());
  return lines;
}

std::string Cursor(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}
std::string CursorNow() {
  return Cursor(CursorColumn(), CursorRow());
}

// What row of the page must hold while the editor is open: line row from column 1 and
// blanks after it, all in attribute 15, or on row 25 the footer in white on blue.
std::string ExpectedRow(int row) {
  std::string expected(PageColumns * 2, char(row == 25 ? 31 : 15));
  const std::string_view text =
      row == 25 ? std::string_view() : Application.Reasons[row - 1].View();
  for (std::size_t i = 0; i < PageColumns; ++i) {
    char ch = i < text.size() ? text[i] : ' ';
    if (row == 25 && i >= 16 && i < 16 + Footer.size()) ch = Footer[i - 16];
    expected[2 * i] = ch;
  }
  return expected;
}

// Where row of the page differs from ExpectedRow, or "".
std::string RowFaults(const std::uint8_t* cells, int row) {
  const std::string expected = ExpectedRow(row);
  const std::uint8_t* actual = cells + CellOffset(1, row);
  if (std::memcmp(actual, expected.data(), expected.size()) == 0) return "";
  std::size_t i = 0;
  while (actual[i] == std::uint8_t(expected[i])) ++i;
  return "row " + std::to_string(row) + " column " + std::to_string(i / 2 + 1) +
         (i % 2 ? " has attribute " : " has character ") + std::to_string(actual[i]) + ", not " +
         std::to_string(std::uint8_t(expected[i]));
}

std::string ScreenFaults() {
  for (int row = 1; row <= PageRows; ++row)
    if (std::string fault = RowFaults(VideoMemory.data(), row); !fault.empty()) return fault;
  return "";
}

// A line past 80 characters or holding a code below 32, or the cursor off rows 1 to 24 and
// columns 1 to 80 or more than one past the end of its line.
std::string LineAndCursorFaults(const CursorState& c) {
  for (const auto& line : Application.Reasons) {
    if (line.Length > 80) return "a line of " + std::to_string(line.Length) + " characters";
    for (char ch : line.View())
      if (std::uint8_t(ch) < 32) return "code " + std::to_string(int(ch)) + " in a line";
  }
  if (c.Row < 1 || c.Row > 24 || c.Column < 1 || c.Column > 80)
    return "the cursor at " + Cursor(c.Column, c.Row);
  if (c.Column > Application.Reasons[c.Row - 1].Length + 1)
    return "the cursor at " + Cursor(c.Column, c.Row) + " past the end of its line";
  return "";
}

std::vector<HostKey> Repeated(int times, HostKey key) {
  return std::vector<HostKey>(std::size_t(times), key);
}

struct EditCase {
  const char* Name;
  Lines Start;
  std::vector<HostKey> Keys;
  Lines Expected;
  int Column, Row;  // the cursor afterwards
};

void Check(const EditCase& c) {
  SCOPED_TRACE(c.Name);
  EXPECT_FALSE(RunEditor(c.Start, c.Keys)) << "the editor ended early";
  EXPECT_EQ(Numbered(StoredLines()), Numbered(c.Expected));
  EXPECT_EQ(CursorNow(), Cursor(c.Column, c.Row));
  EXPECT_EQ(ScreenFaults(), "") << DumpRegion(1, 1, 80, 25);
}

TEST(ReasonsEditor, OpensAfterTheLastNonEmptyLineWithTheFooterOnRow25) {
  const EditCase cases[] = {
      {"all lines empty", {}, {}, {}, 1, 1},
      {"line 5 of 10 characters last",
       {"one", "", "three", "", "0123456789"},
       {},
       {"one", "", "three", "", "0123456789"},
       11,
       5},
      {"a last line as wide as the screen: its last column",
       {"short", std::string(79, 'w') + "."},
       {},
       {"short", std::string(79, 'w') + "."},
       80,
       2},
  };
  for (const EditCase& c : cases) Check(c);
  EXPECT_EQ(PageText(25, 17, 63), Footer);
  EXPECT_EQ(HardwareCursor.StartLine, 6) << "the underline cursor of insert mode";
  EXPECT_EQ(HardwareCursor.EndLine, 7);
}

TEST(ReasonsEditor, TypingWrapsTheLastWordOfAFullLine) {
  const EditCase cases[] = {
      {"78 characters stay on the line",
       {},
       Typed(std::string(78, 'a')),
       {std::string(78, 'a')},
       79,
       1},
      {"the 79th wraps a five-letter word", {}, Typed(Base73 + "hello!"), {Base73, "hello!"}, 7, 2},
      {"no break after position 20: 58 characters move",
       {},
       Typed(std::string(78, 'a') + "b"),
       {std::string(20, 'a'), std::string(58, 'a') + "b"},
       60,
       2},
      {"a moved word joins the next line's text",
       {Base73 + "hello", "abc def"},
       {KeyPgUp, KeyEnd, {'Z', 0}},
       {Base73, "helloZabc def"},
       7,
       2},
      {"Tab wraps like a typed blank",
       {},
       Keys({Typed(std::string(72, 'x')), {KeyTab}, Typed("hello!")}),
       {Base73, "hello!"},
       7,
       2},
      {"at the end of a full line ending in a blank, to the next row",
       {std::string(77, 'a') + " "},
       {{'q', 0}},
       {std::string(77, 'a') + " ", "q"},
       2,
       2},
      {"... inserted in front of the next line's text",
       {std::string(77, 'a') + " ", "rest"},
       {KeyPgUp, KeyEnd, {'q', 0}},
       {std::string(77, 'a') + " ", "qrest"},
       2,
       2},
      {"... or replacing its first character in overwrite mode",
       {std::string(77, 'a') + " ", "rest"},
       {KeyIns, KeyPgUp, KeyEnd, {'q', 0}},
       {std::string(77, 'a') + " ", "qest"},
       2,
       2},
      {"typed inside the moved word, the character lands where the cursor was",
       {Base73 + "abcde"},
       {KeyLeft, KeyLeft, KeyLeft, {'X', 0}},
       {Base73, "abXcde"},
       4,
       2},
  };
  for (const EditCase& c : cases) Check(c);
}

TEST(ReasonsEditor, TheWrapCascadesToLine24AndLosesTheWordMovedOutOfIt) {
  auto word = [](int n) { return 'w' + std::string(n < 10 ? "000" : "00") + std::to_string(n); };
  Lines start = {Base73 + "AAAAA"}, expected = {Base73};
  for (int n = 2; n <= ReasonLineCount; ++n) {
    start.push_back(Base68 + word(n));
    expected.push_back((n == 2 ? "AAAAA" : word(n - 1)) + Base68);
  }
  expected[1].insert(5, "Z");
  Check({"cascade", start, {KeyPgUp, KeyEnd, {'Z', 0}}, expected, 7, 2});
}

TEST(ReasonsEditor, NoLineGrowsPastTheScreenWidth) {
  const std::string full79 = std::string(78, 'a') + ".";
  const EditCase cases[] = {
      {"inserting into a full line ending in a break character carries its end on",
       {full79},
       {KeyHome, {'X', 0}, {'Y', 0}},
       {"XY" + std::string(78, 'a'), "."},
       3,
       1},
      {"inserting at column 80 takes the cursor to the next row with its character",
       {std::string(79, 'a') + "."},
       {{'X', 0}},
       {std::string(79, 'a') + "X", "."},
       1,
       2},
      {"a word carried onto a nearly full line pushes its end down",
       {Base73 + "hello", std::string(76, 'b') + ".", "tail"},
       {KeyPgUp, KeyEnd, {'Z', 0}},
       {Base73, "helloZ" + std::string(74, 'b'), "bb.tail"},
       7,
       2},
      {"overwriting at column 80 goes on at the next row",
       {std::string(79, 'a') + ".", "next"},
       {KeyIns, KeyPgUp, KeyEnd, {'!', 0}},
       {std::string(79, 'a') + "!", "next"},
       1,
       2},
  };
  for (const EditCase& c : cases) Check(c);
}

TEST(ReasonsEditor, Line24AcceptsNoTypingWhenFullButDeletesStillWork) {
  const std::string full = std::string(78, 'a');
  const Lines start = {"", "", "", "", "", "", "", "", "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "", full};
  Lines expected = start;
  expected[23] = std::string(77, 'a') + "y";
  Check({"type, Backspace, type", start, Typed("x\by"), expected, 79, 24});
  expected[23] = std::string(77, 'a');
  Check({"Delete at Home", start, {{'x', 0}, KeyHome, KeyDel}, expected, 1, 24});
}

TEST(ReasonsEditor, EnterAndTheArrowsMoveTheCursorAndChangeNoText) {
  const Lines twoLines = {"hello world", "ab"};
  const Lines wide = {std::string(60, 'w'), "0123456789"};
  const EditCase cases[] = {
      {"Enter in the middle of a line",
       twoLines,
       {KeyPgUp, KeyHome, KeyRight, KeyEnter},
       twoLines,
       1,
       2},
      {"line feed as Enter", twoLines, {KeyPgUp, KeyLineFeed}, twoLines, 1, 2},
      {"Enter on row 24 does nothing", twoLines, {KeyPgDn, KeyEnter, KeyLineFeed}, twoLines, 1, 24},
      {"Down onto a shorter line", wide,
       Keys({{KeyPgUp, KeyHome}, Repeated(39, KeyRight), {KeyDown}}), wide, 11, 2},
      {"Up onto a shorter line", {"ab", "abcdefgh"}, {KeyUp}, {"ab", "abcdefgh"}, 3, 1},
      {"Up on row 1 does nothing", {"abc"}, {KeyUp}, {"abc"}, 4, 1},
      {"PgUp onto a shorter line 1",
       {"abc", "", "", "", "abcdefg"},
       {KeyPgUp},
       {"abc", "", "", "", "abcdefg"},
       4,
       1},
      {"PgDn from column 5 onto an empty line 24",
       {"abcdefgh"},
       Keys({{KeyHome}, Repeated(4, KeyRight), {KeyPgDn}}),
       {"abcdefgh"},
       1,
       24},
      {"Down on row 24 does nothing", {}, {KeyPgDn, KeyDown}, {}, 1, 24},
      {"Right stops one past the end", {"ab"}, {KeyRight, KeyRight}, {"ab"}, 3, 1},
      {"Left stops at column 1", {"ab"}, {KeyHome, KeyLeft}, {"ab"}, 1, 1},
      {"End on a line as wide as the screen: its last column",
       {std::string(79, 'a') + ".", "x"},
       {KeyPgUp, KeyHome, KeyEnd},
       {std::string(79, 'a') + ".", "x"},
       80,
       1},
      {"other extended keys are ignored",
       {"ab"},
       {Ext(ScanCode::F1), Ext(ScanCode::ShiftTab), Ext(ScanCode::CtrlLeft), Ext(200)},
       {"ab"},
       3,
       1},
  };
  for (const EditCase& c : cases) Check(c);
}

TEST(ReasonsEditor, DeleteAndBackspaceNeverJoinLines) {
  Lines many = {"l1", "l2", ""}, manyAfter = {"l1", "l2"};
  for (int n = 4; n <= ReasonLineCount; ++n) {
    many.push_back('l' + std::to_string(n));
    manyAfter.push_back('l' + std::to_string(n));
  }
  const Lines gap = {"", "", "", "four", "", "six"};
  const EditCase cases[] = {
      {"Delete on an empty line 3 moves lines 4 to 24 up",
       many,
       {KeyPgUp, KeyDown, KeyDown, KeyDel},
       manyAfter,
       1,
       3},
      {"Delete takes the character at the cursor",
       {"abcdef"},
       {KeyHome, KeyRight, KeyDel},
       {"acdef"},
       2,
       1},
      {"Delete past the end of a non-empty line does nothing",
       {"abc", "def"},
       {KeyPgUp, KeyDel},
       {"abc", "def"},
       4,
       1},
      {"Backspace takes the character before the cursor",
       {"abcdef"},
       {KeyBackspace},
       {"abcde"},
       6,
       1},
      {"Backspace at column 1 of a non-empty line 5",
       {"", "", "", "four", "five"},
       {KeyHome, KeyBackspace},
       {"", "", "", "four", "five"},
       5,
       4},
      {"Backspace at column 1 of an empty line 5 removes it",
       gap,
       {KeyUp, KeyBackspace},
       {"", "", "", "four", "six"},
       5,
       4},
      {"Backspace at row 1, column 1 does nothing",
       {"abc"},
       {KeyHome, KeyBackspace},
       {"abc"},
       1,
       1},
      {"Backspace at column 1 onto a line as wide as the screen",
       {std::string(79, 'a') + ".", ""},
       {KeyDown, KeyBackspace},
       {std::string(79, 'a') + "."},
       80,
       1},
  };
  for (const EditCase& c : cases) Check(c);
}

TEST(ReasonsEditor, InsertSwitchesBetweenInsertingAndOverwriting) {
  const EditCase cases[] = {
      {"insert mode puts the character before the cursor",
       {"abc"},
       {KeyHome, {'X', 0}},
       {"Xabc"},
       2,
       1},
      {"overwrite mode replaces it", {"abc"}, {KeyIns, KeyHome, {'X', 0}}, {"Xbc"}, 2, 1},
      {"overwrite mode appends at the end", {"abc"}, {KeyIns, {'d', 0}}, {"abcd"}, 5, 1},
      {"a second Insert inserts again",
       {"abc"},
       {KeyIns, KeyIns, KeyHome, {'X', 0}},
       {"Xabc"},
       2,
       1},
  };
  for (const EditCase& c : cases) Check(c);

  RunEditor({}, {KeyIns});
  EXPECT_EQ(HardwareCursor.StartLine, 0) << "the block cursor of overwrite mode";
  EXPECT_EQ(HardwareCursor.EndLine, 7);
  RunEditor({}, {KeyIns, KeyIns});
  EXPECT_EQ(HardwareCursor.StartLine, 6) << "the underline cursor again";
}

// Codes below 32 that are no key of the editor: Backspace, Tab, the line ends and Escape
// are keys, every other one is dropped, so that the text holds printable characters only.
std::vector<HostKey> UnusedControlCodes() {
  std::vector<HostKey> keys;
  for (std::uint8_t code = 1; code < 32; ++code)
    if (code != KeyCode::Backspace && code != KeyCode::Tab && code != KeyCode::CtrlEnter &&
        code != KeyCode::Enter && code != KeyCode::Escape)
      keys.push_back({code, 0});
  return keys;
}

TEST(ReasonsEditor, ControlCodesAreNoText) {
  Check({"at the end of a line, Ctrl+G among them",
         {"ab"},
         Keys({UnusedControlCodes(), Typed("c")}),
         {"abc"},
         4,
         1});
  EXPECT_EQ(Scripted.Bells, 0);
  Check({"inside a line, in either mode",
         {"ab"},
         Keys({{KeyHome}, UnusedControlCodes(), {KeyIns}, UnusedControlCodes()}),
         {"ab"},
         1,
         1});
  Check({"codes from 128 up are typed, 127 (Ctrl+Backspace) is not",
         {},
         {{127, 0}, {200, 0}, {255, 0}},
         {"\xC8\xFF"},
         3,
         1});
}

// Where inserting pushes a line past the screen's width, the whole words past it move to the
// front of the next line; only a word as long as a line is cut at the last column. The
// cursor stays before its character.
TEST(ReasonsEditor, TheCutAtTheScreensWidthMovesWholeWords) {
  std::string words16;  // 80 characters, ending in a blank
  for (int i = 0; i < 16; ++i) words16 += "word ";
  const std::string words15 = words16.substr(0, 75);
  const EditCase cases[] = {
      {"inserting at the start of a full line moves its last word",
       {words16},
       {KeyHome, {'X', 0}},
       {'X' + words15, "word "},
       2,
       1},
      {"... to the front of the next line's text",
       {words16, "next"},
       {KeyPgUp, KeyHome, {'X', 0}},
       {'X' + words15, "word next"},
       2,
       1},
      {"the cursor goes with the moved word",
       {words16},
       {KeyEnd, KeyLeft, KeyLeft, {'X', 0}},
       {words15, "woXrd "},
       4,
       2},
      {"a break character at column 80 stays on the line",
       {std::string(78, 'a') + ". "},
       {KeyHome, {'X', 0}},
       {'X' + std::string(78, 'a') + ".", " "},
       2,
       1},
      {"a line of one 80-character word keeps it whole",
       {std::string(79, 'a') + "!"},
       {KeyHome, {'X', 0}},
       {'X' + std::string(79, 'a'), "!"},
       2,
       1},
      {"a word longer than a line is cut at the last column",
       {Base73 + "hello", std::string(79, 'b') + "."},
       {KeyPgUp, KeyEnd, {'Z', 0}},
       {Base73, "helloZ" + std::string(74, 'b'), std::string(5, 'b') + "."},
       7,
       2},
  };
  for (const EditCase& c : cases) Check(c);
}

// A paragraph typed in one go, then a note typed in front of it: every line keeps its words
// whole and within the screen's width.
TEST(ReasonsEditor, TypingInFrontOfAParagraphKeepsItsWordsWhole) {
  const std::string paragraph =
      "We are a small board in Austin that has carried the programming conferences for years: "
      "our users write compilers and they read the programming-only echo feeds of several nets "
      "every day. We would like to join the Zud Net to exchange mail with other programmers.";
  RunEditor({}, Keys({Typed(paragraph), {KeyPgUp, KeyHome}, Typed("NOTE: ")}));
  const Lines lines = StoredLines();
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << Numbered(lines);
    joined += line;
  }
  EXPECT_EQ(joined, "NOTE: " + paragraph) << "nothing lost or doubled";
  for (std::size_t i = 0; i + 1 < lines.size() && !lines[i + 1].empty(); ++i)
    EXPECT_EQ(lines[i].back(), ' ') << "line " << i + 1 << " ends a word\n" << Numbered(lines);
  EXPECT_EQ(CursorNow(), Cursor(7, 1));
}

TEST(ReasonsEditor, EscapeGivesBackTheOpeningTextAndF10KeepsTheEdit) {
  const Lines start = {"one", "two"};
  EXPECT_TRUE(RunEditor(start, {KeyBackspace, {'!', 0}, KeyHome, KeyDel, KeyEsc, {'x', 0}}));
  EXPECT_EQ(Numbered(StoredLines()), Numbered(start));
  EXPECT_EQ(Scripted.Keys.size(), 1u) << "Escape ended the editor at once";

  EXPECT_TRUE(RunEditor(start, {KeyBackspace, {'!', 0}, KeyHome, KeyDel, KeyF10, {'x', 0}}));
  EXPECT_EQ(Numbered(StoredLines()), Numbered({"one", "w!"}));
  EXPECT_EQ(Scripted.Keys.size(), 1u) << "F10 ended the editor at once";
}

// Keys for the random runs, drawn from pools by weight: mostly text, so that lines fill up
// and wrap, with moves, deletions and mode changes among it. Never Escape or F10.
struct KeyPool {
  int Weight;
  std::vector<HostKey> Keys;
};

std::vector<KeyPool> RandomKeyPools() {
  auto typed = [](std::string_view text) { return Typed(text); };
  std::vector<HostKey> high, extended;
  for (int code = 128; code <= 255; ++code) high.push_back({std::uint8_t(code), 0});
  // Scan code 0 is no key (and the scripted host's pause).
  for (int scan = 1; scan <= 255; ++scan)
    if (scan != ScanCode::F10) extended.push_back(Ext(std::uint8_t(scan)));
  return {
      {45, typed("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789")},
      {15, typed(" !),.>?]")},
      {18, {KeyLeft, KeyRight, KeyUp, KeyDown, KeyHome, KeyEnd, KeyPgUp, KeyPgDn}},
      {5, {KeyBackspace}},
      {4, {KeyDel}},
      {3, {KeyEnter}},
      {1, {KeyLineFeed}},
      {2, {KeyTab}},
      {2, {KeyIns}},
      {1, UnusedControlCodes()},
      {1, high},
      {2, extended},
  };
}

bool IsBreakChar(char ch) {
  return std::string_view(" !),.>?]").find(ch) != std::string_view::npos;
}

// After a key that typed in insert mode, a word that runs on from the end of a line into the
// next, where both lines changed (the wrap or the cut carried text from one to the other): a
// fault unless no line could hold that word, or the wrap left the 20 characters it never
// moves (and the character typed among them). (In overwrite mode a character typed over a
// break character after the wrap may join two words that were cut as one.)
std::string SplitWordFaults(const ReasonLines& before) {
  const auto& lines = Application.Reasons;
  for (int i = 0; i + 1 < ReasonLineCount; ++i) {
    const std::string_view line = lines[i].View(), next = lines[i + 1].View();
    if (line == before[i].View() || next == before[i + 1].View()) continue;
    if (line.empty() || next.empty() || IsBreakChar(line.back()) || IsBreakChar(next.front()))
      continue;
    std::size_t tail = 0, head = 0;
    while (tail < line.size() && !IsBreakChar(line[line.size() - 1 - tail])) ++tail;
    while (head < next.size() && !IsBreakChar(next[head])) ++head;
    if (tail + head > 80 || line.size() == 20 || line.size() == 21) continue;
    return "a word of " + std::to_string(tail + head) + " characters split after line " +
           std::to_string(i + 1);
  }
  return "";
}

// Long random runs: after every key no line passes 80 characters or holds a control code,
// no word that a line could hold was split between two lines, the cursor stands on rows 1 to
// 24, columns 1 to 80, at most one past the end of its line, and the screen shows exactly the
// lines with the footer below them.
TEST(ReasonsEditor, RandomKeysKeepEveryLineOnTheScreen) {
  constexpr int Runs = 8;
  constexpr int KeysPerRun = 2000;
  const std::vector<KeyPool> pools = RandomKeyPools();
  int totalWeight = 0;
  for (const KeyPool& pool : pools) totalWeight += pool.Weight;
  std::mt19937 random(20240607);
  auto below = [&](std::size_t n) { return std::size_t(random() % n); };
  auto randomKey = [&] {
    int pick = int(below(std::size_t(totalWeight)));
    for (const KeyPool& pool : pools) {
      if (pick < pool.Weight) return pool.Keys[below(pool.Keys.size())];
      pick -= pool.Weight;
    }
    return pools.front().Keys.front();
  };

  bool reached80 = false, filled24 = false;
  for (int run = 0; run < Runs; ++run) {
    ResetProgramState();
    TextAttribute = 15;
    if (run % 2 == 1)  // every other run starts from lines of random lengths
      for (auto& line : Application.Reasons) line.Assign(std::string(below(81), 'a' + below(26)));
    std::vector<HostKey> keys;
    for (int i = 0; i < KeysPerRun; ++i) keys.push_back(randomKey());
    for (const HostKey& key : keys) Scripted.Keys.push_back(key);

    // A row whose line and cells are as they were at the last frame is not compared again.
    std::string fault;
    int presented = 0;
    bool inserting = true;  // the editor opens in insert mode
    Frame previous{};
    ReasonLines previousLines{};
    Scripted.OnPresent = [&](const Frame& frame) {
      ++presented;
      for (const auto& line : Application.Reasons) reached80 |= line.Length == 80;
      filled24 |= !Application.Reasons[ReasonLineCount - 1].Empty();
      if (!fault.empty()) return;
      fault = LineAndCursorFaults(frame.Cursor);
      const HostKey key = presented > 1 ? keys[std::size_t(presented - 2)] : HostKey{};
      const bool typed = key.Char == KeyCode::Tab || key.Char >= KeyCode::Space;
      if (fault.empty() && typed && inserting) fault = SplitWordFaults(previousLines);
      if (key == KeyIns) inserting = !inserting;
      for (int row = 1; row <= PageRows && fault.empty(); ++row) {
        const int offset = CellOffset(1, row);
        const bool same =
            presented > 1 &&
            std::memcmp(&frame.Cells[offset], &previous.Cells[offset], PageColumns * 2) == 0 &&
            (row == 25 || Application.Reasons[row - 1].View() == previousLines[row - 1].View());
        if (!same) fault = RowFaults(frame.Cells.data(), row);
      }
      if (!fault.empty())
        fault += " after key " + std::to_string(presented - 1) + "\n" + DumpRegion(1, 1, 80, 25);
      previous = frame;
      previousLines = Application.Reasons;
    };
    try {
      EditReasons(Application.Reasons);
    } catch (const KeysExhausted&) {
    }
    Scripted.OnPresent = nullptr;
    EXPECT_EQ(presented, KeysPerRun + 1) << "run " << run << ": every key read";
    ASSERT_EQ(fault, "") << "run " << run;
  }
  EXPECT_TRUE(reached80) << "the keys never filled a line to the screen's width";
  EXPECT_TRUE(filled24) << "the keys never reached line 24";
}

// Row 12 of the form, in whole runs: the form's screen around the editor, and the file.
class ReasonsRow : public ::testing::Test {
 protected:
  WorkingTempDirectory directory_;
};

const std::vector<HostKey> ToRow12 = {KeyUp, KeyUp, KeyUp};

TEST_F(ReasonsRow, OpensTheEditorAndBringsTheFormBack) {
  RunProgramWith(Keys({PastIntroduction, ToRow12}));
  const std::vector<std::uint8_t> form(VideoMemory.begin(), VideoMemory.begin() + PageBytes);

  RunProgramWith(Keys({PastIntroduction, ToRow12, {KeyEnter}, Typed("why not")}));
  EXPECT_EQ(AttrAt(1, 1), 15) << "cleared in TextAttribute 15";
  EXPECT_EQ(PageText(1, 1, 8), "why not ");
  EXPECT_EQ(PageText(25, 17, 63), Footer);
  EXPECT_TRUE(SlotFilled(DialogSlot)) << "the form's screen is kept in slot 2";
  EXPECT_TRUE(CursorVisible(HardwareCursor));
  EXPECT_EQ(CursorNow(), Cursor(8, 1));

  RunProgramWith(Keys({PastIntroduction, ToRow12, {KeyEnter}, Typed("why not"), {KeyF10}}));
  EXPECT_EQ(Application.Reasons[0].View(), "why not");
  EXPECT_TRUE(std::equal(form.begin(), form.end(), VideoMemory.begin()))
      << DumpRegion(1, 1, 80, 25);
  EXPECT_FALSE(SlotFilled(DialogSlot));
  EXPECT_FALSE(CursorVisible(HardwareCursor));
}

// Left in overwrite mode, the editor opens in insert mode again: an X typed over the first
// character of the accepted text goes in front of it.
TEST_F(ReasonsRow, ReopensInInsertModeAndEscapeKeepsTheAcceptedText) {
  const std::vector<HostKey> opened = Keys({PastIntroduction,
                                            ToRow12,
                                            {KeyEnter},
                                            Typed("kept"),
                                            {KeyIns, KeyF10},
                                            {KeyEnter},
                                            Typed(" lost"),
                                            {KeyEsc, KeyEnter}});
  RunProgramWith(opened);
  EXPECT_EQ(Application.Reasons[0].View(), "kept");
  EXPECT_EQ(PageText(1, 1, 5), "kept ") << "the third opening shows the accepted text";
  EXPECT_EQ(HardwareCursor.StartLine, 6) << "the underline cursor of insert mode";

  RunProgramWith(Keys({opened, {KeyHome}, Typed("X"), {KeyF10}}));
  EXPECT_EQ(Application.Reasons[0].View(), "Xkept")
      << "the X went over the k: the editor kept overwrite mode";
}

TEST_F(ReasonsRow, ASavingRunWritesTheNonEmptyLinesUnderReasoning) {
  const std::string paragraph =
      "We run a small board for people who write compilers, debuggers and editors, and we "
      "would like to exchange mail with other programmers.";
  const RunOutcome outcome = RunProgramWith(Keys({PastIntroduction,
                                                  ToRow12,
                                                  {KeyEnter},
                                                  Typed(paragraph),
                                                  {KeyEnter},
                                                  {KeyEnter},
                                                  Typed("Thanks."),
                                                  {KeyF10, KeyEsc},
                                                  Typed("YNH"),
                                                  {SaveAsItIs}}));  // no names typed
  ASSERT_TRUE(outcome.Ended);
  ASSERT_EQ(outcome.ExitCode, 0);
  const std::string file = ReadFileBytes("Zud-NET.APP");
  const std::string first =
      "We run a small board for people who write compilers, debuggers and editors, ";
  const std::string second = "and we would like to exchange mail with other programmers.";
  const std::string expected = "Reasoning:\r\n" + first + "\r\n" + second + "\r\n" + "Thanks.\r\n" +
                               std::string(79, '\xC4') + "\r\n";
  EXPECT_NE(file.find(expected), std::string::npos) << file;
}

}  // namespace
