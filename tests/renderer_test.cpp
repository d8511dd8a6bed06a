// The renderer's output, fed to libvterm, must show the page exactly: every character and
// attribute in each colour and character mode, after a full frame and after any sequence
// of changes, and the cursor where and how the page has it.
#include "host/render/renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/cp437.h"
#include "vterm/vterm_screen.h"

using namespace zud::host;

namespace {

// What the terminal host sends before the first frame: alternate screen, autowrap off.
constexpr std::string_view HostSetup = "\x1b[?1049h\x1b[?7l";

// Written out again from the palette as documented, not taken from the renderer, so that a
// wrong entry in its table fails here.
constexpr std::array<VtColor, 16> Vga = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// PC colour numbers as ANSI palette indexes.
constexpr std::array<int, 16> AnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

const char* Name(ColorMode mode) {
  switch (mode) {
    case ColorMode::Ansi16: return "Ansi16";
    case ColorMode::TrueColor: return "TrueColor";
    case ColorMode::None: return "None";
  }
  return "?";
}

const char* Name(CharMode mode) {
  switch (mode) {
    case CharMode::Utf8: return "Utf8";
    case CharMode::Cp437: return "Cp437";
    case CharMode::Ascii: return "Ascii";
  }
  return "?";
}

std::string Utf8(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += char(u);
  } else if (u < 0x800) {
    s += char(0xC0 | (u >> 6));
    s += char(0x80 | (u & 0x3F));
  } else {
    s += char(0xE0 | (u >> 12));
    s += char(0x80 | ((u >> 6) & 0x3F));
    s += char(0x80 | (u & 0x3F));
  }
  return s;
}

// libvterm reads UTF-8; a terminal that speaks code page 437 shows the bytes as its glyphs.
std::string AsTerminalReadsIt(const std::string& bytes, CharMode mode) {
  if (mode != CharMode::Cp437) return bytes;
  std::string converted;
  for (char c : bytes) {
    const auto b = std::uint8_t(c);
    converted += b < 0x80 ? std::string(1, c) : Utf8(Cp437ToUnicode(b));
  }
  return converted;
}

void Put(Frame& frame, int column, int row, std::uint8_t ch, std::uint8_t attr) {
  frame.Cells[CellOffset(column, row)] = ch;
  frame.Cells[CellOffset(column, row) + 1] = attr;
}

void PutText(Frame& frame, int column, int row, std::uint8_t attr, std::string_view text) {
  for (char c : text) Put(frame, column++, row, std::uint8_t(c), attr);
}

Frame Filled(std::uint8_t ch, std::uint8_t attr) {
  Frame frame;
  for (int row = 1; row <= PageRows; ++row)
    for (int column = 1; column <= PageColumns; ++column) Put(frame, column, row, ch, attr);
  return frame;
}

// Every character and every attribute, in changing pairs.
Frame EveryCell() {
  Frame frame;
  for (int i = 0; i < PageColumns * PageRows; ++i) {
    frame.Cells[2 * i] = std::uint8_t(i);
    frame.Cells[2 * i + 1] = std::uint8_t(i * 3 + i / 256);
  }
  frame.Cursor = {17, 9, 6, 7};
  return frame;
}

// A framed box with its shadow, as the program draws its dialogs.
void DrawBox(Frame& frame, int x1, int y1, int x2, int y2, std::uint8_t inside) {
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= x2; ++column) {
      std::uint8_t ch = ' ';
      if (row == y1 || row == y2) ch = 0xC4;
      if (column == x1 || column == x2) ch = 0xB3;
      if (row == y1 && column == x1) ch = 0xDA;
      if (row == y1 && column == x2) ch = 0xBF;
      if (row == y2 && column == x1) ch = 0xC0;
      if (row == y2 && column == x2) ch = 0xD9;
      Put(frame, column, row, ch, ch == ' ' ? inside : 1);
    }
  }
  auto shade = [&](int column, int row) { frame.Cells[CellOffset(column, row) + 1] = 8; };
  for (int row = y1 + 1; row <= y2 + 1; ++row) shade(x2 + 1, row), shade(x2 + 2, row);
  for (int column = x1 + 2; column <= x2 + 2; ++column) shade(column, y2 + 1);
}

// The program's screens: shaded backdrop, banner, a form with its bar, a dialog.
Frame ProgramScreen() {
  Frame frame = Filled(0xB1, 0x19);
  for (int column = 1; column <= PageColumns; ++column) Put(frame, column, 1, ' ', 0x1F);
  PutText(frame, 30, 1, 0x1E, "Application Form");
  for (int row = 4; row <= 14; ++row) {
    PutText(frame, 5, row, 0x0F, "Field name .......... ");
    PutText(frame, 27, row, 0x0E, "value");
  }
  for (int column = 5; column <= 40; ++column) frame.Cells[CellOffset(column, 6) + 1] = 0x1F;
  DrawBox(frame, 40, 10, 70, 18, 0x0F);
  PutText(frame, 42, 12, 0x0E, "Choose one \xFB \x18\x19 \xDB\xDC\xDF");
  PutText(frame, 1, 25, 0x8C, "Blinking! \x01\x02\x03 \x7F");
  frame.Cursor = {44, 14, 13, 14};
  return frame;
}

struct Expected {
  char32_t Char;
  bool Blank;
};

Expected ExpectedChar(std::uint8_t ch, std::uint8_t attr, const TerminalCaps& caps) {
  if (caps.Colors == ColorMode::None && (attr & 0x0F) == ((attr >> 4) & 0x07))
    return {U' ', true};  // hidden text stays hidden without colours
  char32_t u = U' ';
  switch (caps.Chars) {
    case CharMode::Utf8: u = Cp437ToUnicode(ch); break;
    case CharMode::Ascii: u = char32_t(AsciiLookalike(ch)); break;
    case CharMode::Cp437:
      u = ch < 32 || ch == 127 ? char32_t(AsciiLookalike(ch)) : Cp437ToUnicode(ch);
      break;
  }
  return {u, u == U' '};
}

std::string Hex(char32_t u) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(u));
  return text;
}

// The cells where the terminal differs from the page, one line each, at most a few.
std::string Differences(const VtScreen& vt, const Frame& frame, const TerminalCaps& caps) {
  std::string report;
  int count = 0;
  for (int row = 1; row <= PageRows; ++row) {
    for (int column = 1; column <= PageColumns; ++column) {
      const std::uint8_t ch = frame.Cells[CellOffset(column, row)];
      const std::uint8_t attr = frame.Cells[CellOffset(column, row) + 1];
      const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
      const bool blink = (attr & 0x80) != 0;
      const Expected want = ExpectedChar(ch, attr, caps);
      const VtCell got = vt.Cell(column, row);
      auto differ = [&](const char* what, const std::string& expected, const std::string& actual) {
        if (++count > 12) return;
        report += '(' + std::to_string(column) + "," + std::to_string(row) + ") char " +
                  std::to_string(ch) + " attr " + std::to_string(attr) + " " + what +
                  ": expected " + expected + ", got " + actual + "\n";
      };
      if (got.Char != want.Char) differ("character", Hex(want.Char), Hex(got.Char));
      switch (caps.Colors) {
        case ColorMode::TrueColor:
          if (got.Background != Vga[bg])
            differ("background", ToString(Vga[bg]), ToString(got.Background));
          if (!want.Blank && got.Foreground != Vga[fg])
            differ("foreground", ToString(Vga[fg]), ToString(got.Foreground));
          break;
        case ColorMode::Ansi16:
          if (got.BackgroundIndex != AnsiIndex[bg])
            differ("background", std::to_string(AnsiIndex[bg]),
                   std::to_string(got.BackgroundIndex));
          if (!want.Blank && got.ForegroundIndex != AnsiIndex[fg])
            differ("foreground", std::to_string(AnsiIndex[fg]),
                   std::to_string(got.ForegroundIndex));
          break;
        case ColorMode::None:
          if (!got.Foreground.Default || !got.Background.Default)
            differ("colours", "default",
                   ToString(got.Foreground) + " on " + ToString(got.Background));
          if (got.Reverse != (bg != 0))
            differ("reverse", bg != 0 ? "on" : "off", got.Reverse ? "on" : "off");
          break;
      }
      if (caps.Colors != ColorMode::None) {
        if (got.Reverse) differ("reverse", "off", "on");
        if (!want.Blank && got.Blink != blink)
          differ("blink", blink ? "on" : "off", got.Blink ? "on" : "off");
      } else if (got.Blink) {
        differ("blink", "off", "on");
      }
    }
  }
  const CursorState& cursor = frame.Cursor;
  if (vt.CursorVisible() != CursorVisible(cursor))
    report +=
        std::string("cursor visible: expected ") + (CursorVisible(cursor) ? "yes" : "no") + "\n";
  if (CursorVisible(cursor) && (vt.CursorColumn() != cursor.Column || vt.CursorRow() != cursor.Row))
    report += "cursor at (" + std::to_string(vt.CursorColumn()) + "," +
              std::to_string(vt.CursorRow()) + "), expected (" + std::to_string(cursor.Column) +
              "," + std::to_string(cursor.Row) + ")\n";
  const bool block = (cursor.StartLine & 0x1F) == 0;
  if (caps.LinuxCursor) {
    if (vt.LinuxCursorForm() != (block ? 6 : 2))
      report += "Linux cursor form " + std::to_string(vt.LinuxCursorForm()) + "\n";
  } else if (vt.CursorShape() !=
                 (block ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE) ||
             vt.CursorBlink()) {
    report += "cursor shape " + std::to_string(vt.CursorShape()) +
              (vt.CursorBlink() ? " blinking" : "") + ", expected " +
              (block ? "steady block" : "steady underline") + "\n";
  }
  if (count > 12) report += "... " + std::to_string(count - 12) + " more\n";
  return report;
}

// Bytes a terminal would act on, outside the few that move the cursor.
std::string StrayControls(std::string_view bytes) {
  std::string found;
  for (char c : bytes) {
    const auto b = std::uint8_t(c);
    if ((b < 32 && b != '\x1b' && b != '\r' && b != '\n' && b != '\b') || b == 127)
      found += std::to_string(b) + " ";
  }
  return found;
}

class RendererModes : public testing::TestWithParam<std::tuple<ColorMode, CharMode>> {
 protected:
  TerminalCaps Caps() const { return {std::get<0>(GetParam()), std::get<1>(GetParam()), false}; }

  void Feed(VtScreen& vt, const std::string& bytes) const {
    vt.Feed(AsTerminalReadsIt(bytes, Caps().Chars));
  }
};

TEST_P(RendererModes, FullFrameShowsEveryCharacterAndAttribute) {
  for (const Frame& frame : {EveryCell(), ProgramScreen()}) {
    VtScreen vt;
    vt.Feed(HostSetup);
    TerminalState terminal;
    const std::string bytes = RenderFrame(nullptr, frame, Caps(), terminal);
    EXPECT_EQ(StrayControls(bytes), "");
    Feed(vt, bytes);
    EXPECT_EQ(Differences(vt, frame, Caps()), "");
  }
}

TEST_P(RendererModes, FullFrameOverAnyScreen) {
  VtScreen vt;
  vt.Feed(HostSetup);
  vt.Feed("\x1b[5;7H\x1b[41;1;4mjunk\x1b[?25h\x1b[5 q");
  const Frame frame = ProgramScreen();
  TerminalState unknown;
  Feed(vt, RenderFrame(nullptr, frame, Caps(), unknown));
  EXPECT_EQ(Differences(vt, frame, Caps()), "");
}

// Small changes of the kinds the program makes, at random; each diff is fed after the one
// before it and the terminal must show the latest frame.
void ChangeAtRandom(Frame& frame, std::mt19937& random) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  switch (pick(0, 7)) {
    case 0: {  // a few cells anywhere
      for (int n = pick(1, 6); n > 0; --n)
        Put(frame, pick(1, PageColumns), pick(1, PageRows), std::uint8_t(pick(0, 255)),
            std::uint8_t(pick(0, 255)));
      break;
    }
    case 1: {  // the bar moves one row
      const int row = pick(2, PageRows - 1), first = pick(1, 40), last = pick(41, PageColumns);
      for (int column = first; column <= last; ++column) {
        frame.Cells[CellOffset(column, row) + 1] = 0x0F;
        frame.Cells[CellOffset(column, row + 1) + 1] = 0x1F;
      }
      break;
    }
    case 2: {  // a dialog with its shadow
      const int x1 = pick(1, 50), y1 = pick(1, 15);
      DrawBox(frame, x1, y1, x1 + pick(2, 28), y1 + pick(2, 9), std::uint8_t(pick(0, 127)));
      break;
    }
    case 3: {  // typing: a character at the cursor, which moves on
      CursorState& cursor = frame.Cursor;
      Put(frame, cursor.Column, cursor.Row, std::uint8_t(pick(32, 126)), 0x0F);
      cursor.Column = std::uint8_t(cursor.Column % PageColumns + 1);
      break;
    }
    case 4:  // the cursor jumps, shows, hides or changes shape
      frame.Cursor = {std::uint8_t(pick(1, PageColumns)), std::uint8_t(pick(1, PageRows)),
                      std::uint8_t(pick(0, 1) * 6 + pick(0, 1) * 0x20), 7};
      break;
    case 5: {  // a row of text in one colour, ending in the last column
      const int row = pick(1, PageRows);
      for (int column = pick(1, PageColumns); column <= PageColumns; ++column)
        Put(frame, column, row, std::uint8_t(pick(32, 255)), std::uint8_t(pick(0, 255)));
      break;
    }
    case 6: {  // attributes change, characters stay (blanks among them)
      const int row = pick(1, PageRows);
      const auto attr = std::uint8_t(pick(0, 255));
      for (int column = pick(1, 60), n = pick(1, 20); n > 0; --n, ++column)
        frame.Cells[CellOffset(column, row) + 1] = attr;
      break;
    }
    case 7: {  // blanks in a new colour: the clearing of a window
      const int row = pick(1, PageRows);
      const auto attr = std::uint8_t(pick(0, 255));
      for (int column = pick(1, 70), n = pick(1, 10); n > 0; --n, ++column)
        Put(frame, column, row, pick(0, 3) == 0 ? 0 : ' ', attr);
      break;
    }
  }
}

// What the host meets between two frames, after which it draws the page whole on a terminal
// whose state is unknown: a resize, a stop and continue (the shell wrote meanwhile and the
// host put its modes back), or the notice of a terminal too small.
enum class BehindItsBack { Resize, Continue, SizeNotice };

void ChangeBehindItsBack(VtScreen& vt, BehindItsBack what, const TerminalCaps& caps) {
  switch (what) {
    case BehindItsBack::Resize:
      if (vt.Rows() == PageRows) {
        vt.Resize(PageRows + 5, PageColumns + 20);
      } else {
        vt.Resize(PageRows, PageColumns);
      }
      break;
    case BehindItsBack::Continue:
      vt.Feed("\x1b[?25h\x1b[0 q\x1b[0m\x1b[?1049l$ fg\r\n\x1b[?1049h");
      vt.Feed("\x1b[7;3H\x1b[45;1;4;7mjunk\x1b[5 q\x1b[?25h\x1b[?7l");
      break;
    case BehindItsBack::SizeNotice: {
      const int rows = vt.Rows(), columns = vt.Columns();
      vt.Resize(20, 60);
      vt.Feed(RenderSizeNotice(60, 20, caps));
      vt.Resize(rows, columns);
      break;
    }
  }
}

TEST_P(RendererModes, DiffsKeepTheTerminalEqualToTheLatestFrame) {
  for (bool linuxCursor : {false, true}) {
    TerminalCaps caps = Caps();
    caps.LinuxCursor = linuxCursor;
    std::mt19937 random(2026 + int(caps.Colors) * 3 + int(caps.Chars));
    VtScreen vt;
    vt.Feed(HostSetup);
    Frame frame = ProgramScreen();
    TerminalState terminal;
    Feed(vt, RenderFrame(nullptr, frame, caps, terminal));
    for (int step = 1; step <= 240; ++step) {
      const Frame before = frame;
      ChangeAtRandom(frame, random);
      const Frame* shown = &before;
      std::string what;
      if (step % 20 == 0) {
        const auto event = BehindItsBack(step / 20 % 3);
        ChangeBehindItsBack(vt, event, caps);
        terminal = {};
        shown = nullptr;
        what = " after " + std::to_string(int(event));
      }
      const std::string bytes = RenderFrame(shown, frame, caps, terminal);
      Feed(vt, bytes);
      const std::string differences = Differences(vt, frame, caps);
      ASSERT_EQ(differences, "") << "step " << step << what
                                 << (linuxCursor ? " (Linux cursor)" : "") << "\n"
                                 << testing::PrintToString(bytes);
    }
  }
}

TEST_P(RendererModes, WritesOnlyTheCellsThatChanged) {
  // Marks put on the terminal behind the renderer's back stay where the page is unchanged.
  const Frame before = ProgramScreen();
  Frame after = before;
  Put(after, 40, 12, 'X', 0x4E);
  Put(after, 41, 12, 'Y', 0x4E);
  VtScreen vt;
  vt.Feed(HostSetup);
  TerminalState terminal;
  Feed(vt, RenderFrame(nullptr, before, Caps(), terminal));
  vt.Feed("\x1b[0;35m\x1b[3;1H@\x1b[12;1H@\x1b[12;80H@\x1b[25;80H@\x1b[14;44H");
  terminal = {};  // the marks changed the pen
  Feed(vt, RenderFrame(&before, after, Caps(), terminal));
  for (auto [column, row] : {std::pair{1, 3}, {1, 12}, {80, 12}, {80, 25}})
    EXPECT_EQ(vt.Char(column, row), U'@') << column << "," << row;
  EXPECT_EQ(vt.Char(40, 12), U'X');
  EXPECT_EQ(vt.Char(41, 12), U'Y');
  EXPECT_EQ(RenderFrame(&after, after, Caps(), terminal), "")
      << "an unchanged frame writes nothing";
}

// Whether bytes erase anything: ESC [ K, ECH or ESC [ 2 J.
bool Erases(std::string_view bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end < bytes.size() && (bytes[end] == 'K' || bytes[end] == 'X' || bytes[end] == 'J'))
      return true;
  }
  return false;
}

// Blanks that an erase leaves right are erased (blue ones by the pen's background, plain ones
// without colours), blanks on PC black are written in colour, and the terminal shows the very
// cells it would have shown from written blanks.
TEST_P(RendererModes, ErasesOnlyWhereTheEraseLeavesTheSameCells) {
  struct Case {
    const char* What;
    void (*Change)(Frame&);
    bool Whole;  // drawn on an unknown screen
    bool ErasedInColour, ErasedPlain;
  };
  auto blanks = [](Frame& f, int row, int first, int last, std::uint8_t attr) {
    for (int column = first; column <= last; ++column) Put(f, column, row, ' ', attr);
  };
  static decltype(blanks) fill = blanks;
  const Case cases[] = {
      {"a row ending in blue blanks", [](Frame& f) { fill(f, 12, 30, 80, 0x1F); }, false, true,
       false},
      {"blue blanks in a row, text after them",
       [](Frame& f) {
         fill(f, 8, 10, 40, 0x1E);
         PutText(f, 41, 8, 0x1E, "after");
       },
       false, true, false},
      {"the bottom row in blue blanks to the bottom-right cell",
       [](Frame& f) { fill(f, 25, 20, 80, 0x17); }, false, true, false},
      {"most of the page in blue blanks",
       [](Frame& f) {
         for (int row = 2; row <= PageRows; ++row) fill(f, row, 1, PageColumns, 0x1F);
         PutText(f, 30, 12, 0x1E, "left standing");
       },
       false, true, false},
      {"the same drawn whole",
       [](Frame& f) {
         for (int row = 2; row <= PageRows; ++row) fill(f, row, 1, PageColumns, 0x1F);
       },
       true, true, false},
      {"black blanks over text, some of code 0",
       [](Frame& f) {
         fill(f, 5, 5, 80, 0x07);
         Put(f, 9, 5, 0, 0x0F);
       },
       false, false, true},
  };
  // GNU screen erases to its own default background: there no blank in colour is erased.
  for (bool noBackgroundErase : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(noBackgroundErase ? "no background colour erase" : "background colour erase");
      TerminalCaps caps = Caps();
      caps.NoBackgroundErase = noBackgroundErase;
      VtScreen vt;
      vt.Feed(HostSetup);
      const Frame before = ProgramScreen();
      TerminalState terminal;
      Feed(vt, RenderFrame(nullptr, before, caps, terminal));
      Frame after = before;
      c.Change(after);
      if (c.Whole) terminal = {};
      const std::string bytes = RenderFrame(c.Whole ? nullptr : &before, after, caps, terminal);
      Feed(vt, bytes);
      EXPECT_EQ(Differences(vt, after, caps), "") << c.What << "\n"
                                                  << testing::PrintToString(bytes);
      const bool plain = caps.Colors == ColorMode::None;
      // The clear of a whole frame follows a reset: it leaves the terminal's own default.
      std::string erasing = bytes;
      if (const std::size_t clear = erasing.find("\x1b[m\x1b[2J"); clear != std::string::npos)
        erasing.erase(clear, 7);
      if (noBackgroundErase && !plain) {
        EXPECT_FALSE(Erases(erasing)) << c.What << "\n" << testing::PrintToString(bytes);
      }
      if (c.Whole) continue;
      const bool erased = plain ? c.ErasedPlain : c.ErasedInColour && !noBackgroundErase;
      EXPECT_EQ(Erases(bytes), erased) << c.What << "\n" << testing::PrintToString(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, RendererModes,
    testing::Combine(testing::Values(ColorMode::TrueColor, ColorMode::Ansi16, ColorMode::None),
                     testing::Values(CharMode::Utf8, CharMode::Cp437, CharMode::Ascii)),
    [](const auto& info) {
      return std::string(Name(std::get<0>(info.param))) + Name(std::get<1>(info.param));
    });

// A terminal whose cursor is known to be hidden (an underline), pen and position unknown.
TerminalState HiddenCursorOnly() {
  TerminalState terminal;
  terminal.VisibilityKnown = true;
  terminal.Shape = CursorShape::Underline;
  return terminal;
}

// The bytes between the synchronized-output brackets, or all of them without brackets.
std::string Unbracketed(const std::string& bytes, bool& synchronized) {
  synchronized = bytes.starts_with("\x1b[?2026h") && bytes.ends_with("\x1b[?2026l");
  return synchronized ? bytes.substr(8, bytes.size() - 16) : bytes;
}

// The exact bytes of a few small diffs: cursor moves and colour changes chosen by cost, and
// at the end the hidden cursor back to its place, the top left.
TEST(Renderer, ChoosesTheShortestMovesAndColourChanges) {
  const TerminalCaps caps{ColorMode::Ansi16, CharMode::Utf8, false};
  Frame base = Filled(' ', 0x07);
  base.Cursor.StartLine = 0x26;  // hidden
  struct Case {
    const char* What;
    void (*Change)(Frame&);
    const char* Bytes;
  };
  const Case cases[] = {
      {"one cell", [](Frame& f) { Put(f, 10, 5, 'A', 0x1E); }, "\x1b[5;10H\x1b[0;93;44mA\x1b[H"},
      {"two cells with a blank between them in the same colour",
       [](Frame& f) {
         Put(f, 10, 5, 'A', 0x07);
         Put(f, 12, 5, 'B', 0x07);
       },
       "\x1b[5;10H\x1b[0;37;40mA B\x1b[H"},
      {"cells far apart on a row",
       [](Frame& f) {
         Put(f, 10, 5, 'A', 0x07);
         Put(f, 30, 5, 'B', 0x07);
       },
       "\x1b[5;10H\x1b[0;37;40mA\x1b[19CB\x1b[H"},
      {"the start of the next rows",
       [](Frame& f) {
         Put(f, 1, 5, 'A', 0x07);
         Put(f, 1, 6, 'B', 0x07);
         Put(f, 1, 8, 'C', 0x07);
       },
       "\x1b[5H\x1b[0;37;40mA\r\nB\r\n\nC\x1b[H"},
      {"only what changes in the colours",
       [](Frame& f) {
         Put(f, 1, 1, 'A', 0x1E);
         Put(f, 2, 1, 'B', 0x1F);
         Put(f, 3, 1, 'C', 0x9F);
         Put(f, 4, 1, 'D', 0x0F);
       },
       "\x1b[H\x1b[0;93;44mA\x1b[97mB\x1b[5mC\x1b[25;40mD\r"},
      {"blanks before text take the text's colours with their background",
       [](Frame& f) {
         Put(f, 1, 1, 'A', 0x1E);
         Put(f, 2, 1, ' ', 0x47);
         Put(f, 3, 1, ' ', 0x47);
         Put(f, 4, 1, 'B', 0x49);
       },
       "\x1b[H\x1b[0;93;44mA\x1b[94;41m  B\r"},
      {"a blank needs only its background",
       [](Frame& f) {
         Put(f, 1, 1, 'A', 0x1E);
         Put(f, 2, 1, ' ', 0x1F);
         Put(f, 3, 1, 0, 0x12);
       },
       "\x1b[H\x1b[0;93;44mA  \r"},
      {"the last column, then the next row",
       [](Frame& f) {
         Put(f, 80, 3, 'A', 0x07);
         Put(f, 2, 4, 'B', 0x07);
       },
       "\x1b[3;80H\x1b[0;37;40mA\r\n\x1b[CB\x1b[H"},
  };
  for (const Case& c : cases) {
    Frame next = base;
    c.Change(next);
    TerminalState terminal = HiddenCursorOnly();
    bool synchronized = false;
    const std::string bytes = Unbracketed(RenderFrame(&base, next, caps, terminal), synchronized);
    EXPECT_EQ(testing::PrintToString(bytes), testing::PrintToString(std::string(c.Bytes)))
        << c.What;
    EXPECT_FALSE(synchronized) << c.What;
  }
}

// A list of names in a box: entries on rows 6 to 11 from column 5, 19 cells each, the bar
// (white on blue) on entry bar, the hidden cursor parked on its first cell.
Frame ListFrame(const std::vector<std::string>& names, int bar) {
  Frame frame = Filled(0xB0, 0x09);
  for (int row = 0; row < int(names.size()); ++row) {
    const std::uint8_t attr = row + 1 == bar ? 0x1F : 0x0F;
    for (int column = 5; column <= 23; ++column) Put(frame, column, 6 + row, ' ', attr);
    PutText(frame, 6, 6 + row, attr, names[std::size_t(row)]);
  }
  frame.Cursor = {5, std::uint8_t(5 + bar), 0x26, 7};
  frame.FocusWidth = 19;
  return frame;
}

// The printable text that bytes write, with each cursor move or erase as "|" and the blanks
// around them dropped: what a screen reader that speaks new output hears, in order.
std::string SpokenText(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = std::uint8_t(bytes[i]);
    if (b == 0x1b) {
      std::size_t end = i + 1;
      if (end < bytes.size() && bytes[end] == '[') {
        ++end;
        while (end < bytes.size() && std::uint8_t(bytes[end]) < 0x40) ++end;
      }
      const char final = end < bytes.size() ? bytes[end] : 0;
      if (final != 'm' && !text.ends_with('|')) text += '|';
      i = end;
    } else if (b < 0x20) {
      if (!text.ends_with('|')) text += '|';
    } else {
      text += char(b);
    }
  }
  // Blanks around the pieces say nothing.
  std::string spoken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && (spoken.empty() || spoken.back() == '|' || spoken.back() == ' '))
      continue;
    if (text[i] == '|')
      while (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
    spoken += text[i];
  }
  return spoken;
}

// In a frame that moves a bar or changes the entry under it, that entry is written last, as
// one run from its first cell, after the one that lost the bar; a list that scrolls writes
// each changed entry whole; the cursor goes back onto the bar without a backspace. On
// every terminal the screen ends as the frame is.
TEST(Renderer, TheFocusedEntryIsWrittenLastAndWhole) {
  const std::vector<std::string> names = {"FrontDoor", "BinkleyTerm", "Opus",
                                          "D'Bridge",  "PCBoard",     "Other..."};
  const std::vector<std::string> scrolled = {"BinkleyTerm", "Opus",     "D'Bridge",
                                             "PCBoard",     "Other...", "RemoteAccess"};
  Frame ticked = ListFrame(names, 3);
  Put(ticked, 5, 8, 0xFB, 0x1F);
  struct Case {
    const char* What;
    Frame Before, After;
    std::string Spoken;  // ends with: the last words, then the move back onto the bar
  };
  const Case cases[] = {
      {"down", ListFrame(names, 2), ListFrame(names, 3), "BinkleyTerm|Opus|"},
      {"up", ListFrame(names, 3), ListFrame(names, 2), "Opus|BinkleyTerm|"},
      {"up from the bottom row", ListFrame(names, 6), ListFrame(names, 5), "Other...|PCBoard|"},
      {"round from the top", ListFrame(names, 1), ListFrame(names, 6), "FrontDoor|Other...|"},
      {"a scroll", ListFrame(names, 6), ListFrame(scrolled, 6),
       "BinkleyTerm|Opus|D'Bridge|PCBoard|Other...|RemoteAccess|"},
      {"a mark under the bar", ListFrame(names, 3), ticked, "\xe2\x88\x9aOpus|"},
  };
  for (ColorMode colors : {ColorMode::Ansi16, ColorMode::TrueColor, ColorMode::None}) {
    const TerminalCaps caps{colors, CharMode::Utf8, false};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.What) + ", " + Name(colors));
      VtScreen vt;
      vt.Feed(HostSetup);
      TerminalState terminal;
      vt.Feed(RenderFrame(nullptr, c.Before, caps, terminal));
      const std::string bytes = RenderFrame(&c.Before, c.After, caps, terminal);
      vt.Feed(bytes);
      EXPECT_EQ(Differences(vt, c.After, caps), "");
      EXPECT_TRUE(SpokenText(bytes).ends_with(c.Spoken))
          << testing::PrintToString(SpokenText(bytes)) << "\n"
          << testing::PrintToString(bytes);
      EXPECT_EQ(bytes.find('\b'), std::string::npos) << testing::PrintToString(bytes);
    }
  }
}

// Synchronized output only where a frame could tear: one that writes more than SyncThreshold
// bytes, whatever the number of cells or rows it changes.
TEST(Renderer, SynchronizesOnlyFramesOfMoreBytesThanTheThreshold) {
  const TerminalCaps caps{ColorMode::Ansi16, CharMode::Utf8, false};
  Frame base = Filled(' ', 0x07);
  base.Cursor.StartLine = 0x26;
  // count cells of text from the top left, row after row: a byte each, and two at each row's
  // end, so that the sizes step across the threshold.
  auto text = [&](int count) {
    Frame next = base;
    for (int i = 0; i < count; ++i) Put(next, i % PageColumns + 1, i / PageColumns + 1, 'x', 0x07);
    return next;
  };
  bool below = false, above = false;
  for (int count = 960; count <= 1040; ++count) {
    TerminalState terminal = HiddenCursorOnly();
    bool synchronized = false;
    const std::string bytes =
        Unbracketed(RenderFrame(&base, text(count), caps, terminal), synchronized);
    EXPECT_EQ(synchronized, bytes.size() > SyncThreshold) << count << " cells, " << bytes.size();
    (synchronized ? above : below) = true;
  }
  EXPECT_TRUE(below && above) << "the cases cross the threshold";

  // Many pieces in few bytes: two cells on every row.
  Frame column = base;
  for (int row = 1; row <= PageRows; ++row)
    Put(column, 20, row, '1', 0x1F), Put(column, 60, row, '2', 0x1F);
  TerminalState terminal = HiddenCursorOnly();
  bool synchronized = false;
  Unbracketed(RenderFrame(&base, column, caps, terminal), synchronized);
  EXPECT_FALSE(synchronized) << "50 pieces in a few hundred bytes";
  terminal = {};
  Unbracketed(RenderFrame(nullptr, ProgramScreen(), caps, terminal), synchronized);
  EXPECT_TRUE(synchronized) << "a full frame";
}

// From one frame to the next the renderer remembers the pen and the cursor: typing at a
// shown cursor sends the characters alone.
TEST(Renderer, KeepsThePenAndTheCursorFromFrameToFrame) {
  const TerminalCaps caps{ColorMode::Ansi16, CharMode::Utf8, false};
  Frame frame = Filled(' ', 0x07);
  frame.Cursor.StartLine = 0x26;
  TerminalState terminal;
  RenderFrame(nullptr, frame, caps, terminal);
  struct Step {
    const char* What;
    void (*Change)(Frame&);
    const char* Bytes;
  };
  const Step steps[] = {
      {"the cursor shows in a field",
       [](Frame& f) {
         f.Cursor = {30, 5, 6, 7};
       },
       "\x1b[5;30H\x1b[?25h"},
      {"a character typed in white",
       [](Frame& f) {
         Put(f, 30, 5, 'J', 0x0F);
         f.Cursor.Column = 31;
       },
       "\x1b[97mJ"},
      {"the next one, same colour",
       [](Frame& f) {
         Put(f, 31, 5, 'o', 0x0F);
         f.Cursor.Column = 32;
       },
       "o"},
      {"rubbed out",
       [](Frame& f) {
         Put(f, 31, 5, ' ', 0x0F);
         f.Cursor.Column = 31;
       },
       "\b \b"},
      {"a cell elsewhere: a frame this small arrives whole, so the cursor need not hide",
       [](Frame& f) { Put(f, 30, 7, 'K', 0x0F); }, "\x1b[2B\bK\x1b[2A"},
      {"the cursor hidden, a row written later", [](Frame& f) { f.Cursor.StartLine = 0x26; },
       "\x1b[?25l"},
      {"a hidden cursor need not hide, and it goes back to its place",
       [](Frame& f) { Put(f, 1, 7, 'L', 0x0F); }, "\r\n\nL\x1b[5;31H"},
      {"a hidden cursor that stays costs nothing", [](Frame&) {}, ""},
  };
  for (const Step& step : steps) {
    const Frame before = frame;
    step.Change(frame);
    const std::string bytes = RenderFrame(&before, frame, caps, terminal);
    EXPECT_EQ(testing::PrintToString(bytes), testing::PrintToString(std::string(step.Bytes)))
        << step.What;
  }
}

TEST(Renderer, CursorShapeAndVisibilityOnlyWhenTheyChange) {
  const TerminalCaps caps{ColorMode::Ansi16, CharMode::Utf8, false};
  const TerminalCaps linuxConsole{ColorMode::Ansi16, CharMode::Utf8, true};
  Frame before = Filled(' ', 0x07);
  struct Case {
    CursorState Before, After;
    const TerminalCaps& Caps;
    const char* Bytes;
  };
  const Case cases[] = {
      {{5, 5, 6, 7}, {5, 5, 6, 7}, caps, ""},
      {{5, 5, 0x26, 7}, {9, 9, 0x26, 7}, caps, "\x1b[9;9H"},  // a hidden cursor's place too
      {{5, 5, 6, 7}, {6, 5, 6, 7}, caps, " "},  // through the blank: shorter than CSI C
      {{5, 5, 6, 7}, {5, 5, 0x26, 7}, caps, "\x1b[?25l"},
      {{5, 5, 0x26, 7}, {5, 7, 6, 7}, caps, "\x1b[2B\x1b[?25h"},
      {{5, 5, 6, 7}, {5, 5, 13, 14}, caps, ""},  // still an underline
      {{5, 5, 6, 7}, {5, 5, 0, 7}, caps, "\x1b[2 q"},
      {{5, 5, 0, 7}, {5, 5, 6, 7}, caps, "\x1b[4 q"},
      {{5, 5, 0, 7}, {5, 5, 0x20, 7}, caps, "\x1b[?25l"},  // hidden block is still a block
      {{5, 5, 6, 7}, {5, 5, 0, 7}, linuxConsole, "\x1b[?6c"},
      {{5, 5, 0, 7}, {5, 5, 6, 7}, linuxConsole, "\x1b[?2c"},
  };
  for (const Case& c : cases) {
    before.Cursor = c.Before;
    TerminalState terminal;
    RenderFrame(nullptr, before, c.Caps, terminal);
    Frame after = before;
    after.Cursor = c.After;
    const std::string bytes = RenderFrame(&before, after, c.Caps, terminal);
    EXPECT_EQ(testing::PrintToString(bytes), testing::PrintToString(std::string(c.Bytes)))
        << "cursor " << int(c.Before.StartLine) << " -> " << int(c.After.StartLine);
  }
}

// A shown cursor is hidden while a frame is drawn only where the frame is large enough to be
// seen arriving: then it hides first and shows last, inside the synchronized frame.
TEST(Renderer, HidesAShownCursorOnlyWhileALargeFrameIsDrawn) {
  const TerminalCaps caps{ColorMode::Ansi16, CharMode::Utf8, false};
  Frame before = Filled(' ', 0x07);
  before.Cursor = {10, 10, 6, 7};
  struct Case {
    const char* What;
    int Rows;
    bool Hidden;
  };
  for (const Case& c : {Case{"two rows", 2, false}, Case{"twenty rows", 20, true}}) {
    TerminalState terminal;
    RenderFrame(nullptr, before, caps, terminal);
    Frame after = before;
    for (int row = 1; row <= c.Rows; ++row) PutText(after, 1, row, 0x0E, std::string(60, 'Z'));
    const std::string bytes = RenderFrame(&before, after, caps, terminal);
    const auto hide = bytes.find("\x1b[?25l"), z = bytes.find('Z'), show = bytes.find("\x1b[?25h");
    if (!c.Hidden) {
      EXPECT_EQ(hide, std::string::npos) << c.What << ": " << testing::PrintToString(bytes);
      EXPECT_EQ(show, std::string::npos) << c.What << ": " << testing::PrintToString(bytes);
      EXPECT_TRUE(bytes.ends_with("\x1b[10;10H")) << testing::PrintToString(bytes);
      continue;
    }
    ASSERT_NE(hide, std::string::npos) << c.What;
    ASSERT_NE(show, std::string::npos) << c.What;
    EXPECT_LT(hide, z) << c.What;
    EXPECT_LT(z, show) << c.What;
    EXPECT_TRUE(bytes.ends_with("\x1b[10;10H\x1b[?25h\x1b[?2026l")) << c.What;
  }
}

TEST(Renderer, SizeNoticeIsCentredWrappedAndClipped) {
  struct Case {
    int Columns, Rows;
    int FirstRow;
    std::vector<std::string> Lines;  // the rows' texts from FirstRow on, trailing blanks trimmed
  };
  const std::string needs = "zudapp needs a terminal of 80 x 25";
  const std::string leave = "Ctrl+C ends the program";
  const Case cases[] = {
      {79,
       25,
       12,
       {std::string(22, ' ') + needs, std::string(30, ' ') + "this one is 79 x 25",
        std::string(28, ' ') + leave}},
      {80,
       24,
       11,
       {std::string(23, ' ') + needs, std::string(30, ' ') + "this one is 80 x 24",
        std::string(28, ' ') + leave}},
      {30,
       6,
       2,
       {"  zudapp needs a terminal of", std::string(11, ' ') + "80 x 25",
        "      this one is 30 x 6", "   " + leave}},
      {20,
       5,
       1,
       {"   zudapp needs a", "terminal of 80 x 25", " this one is 20 x 5", "  Ctrl+C ends the",
        "      program"}},
      // Too few rows: how to leave stays, below what else fits whole.
      {20, 3, 1, {" this one is 20 x 3", "  Ctrl+C ends the", "      program"}},
      {80, 2, 1, {std::string(23, ' ') + needs, std::string(28, ' ') + leave}},
      {40, 2, 1, {"   " + needs, "        " + leave}},
      {18,
       5,
       1,
       {"  zudapp needs a", "   terminal of", "     80 x 25", " Ctrl+C ends the", "     program"}},
      {30, 1, 1, {"   " + leave}},
      {10, 2, 1, {"  Ctrl+C", " ends the"}},
      {5, 1, 1, {"Ctrl+"}},
  };
  for (const Case& c : cases) {
    VtScreen vt(c.Rows, c.Columns);
    vt.Feed(HostSetup);
    vt.Feed("leftover text");
    vt.Feed(RenderSizeNotice(c.Columns, c.Rows, TerminalCaps{}));
    for (int row = 1; row <= c.Rows; ++row) {
      const int line = row - c.FirstRow;
      const std::string expected =
          line >= 0 && line < int(c.Lines.size()) ? c.Lines[std::size_t(line)] : "";
      EXPECT_EQ(vt.RowText(row), expected) << c.Columns << " x " << c.Rows << ", row " << row;
    }
    EXPECT_FALSE(vt.CursorVisible());
  }
  EXPECT_EQ(RenderSizeNotice(0, 0, TerminalCaps{}), "");
}

TEST(Renderer, FinalScreenKeepsTheRowsDownToTheCursor) {
  Frame frame = Filled(' ', 0x07);
  PutText(frame, 1, 1, 0x07, "Thank you");
  PutText(frame, 3, 2, 0x0E, "yellow");
  for (int column = 9; column <= 30; ++column) Put(frame, column, 2, ' ', 0x1F);
  PutText(frame, 1, 4, 0x07, "C:\\>");
  PutText(frame, 1, 5, 0x0F, "below the cursor");
  frame.Cursor = {5, 4, 6, 7};

  for (ColorMode mode : {ColorMode::Ansi16, ColorMode::TrueColor}) {
    const TerminalCaps caps{mode, CharMode::Utf8, false};
    VtScreen vt;
    const std::string bytes = RenderFinalScreen(frame, caps);
    EXPECT_EQ(bytes.find("\x1b[?"), std::string::npos) << "no modes on the normal screen";
    vt.Feed(bytes);
    EXPECT_EQ(vt.RowText(1), "Thank you");
    EXPECT_EQ(vt.RowText(2), "  yellow");
    EXPECT_EQ(vt.Text(2, 9, 31), std::string(23, ' '));
    EXPECT_EQ(vt.RowText(3), "");
    EXPECT_EQ(vt.RowText(4), "C:\\>");
    EXPECT_EQ(vt.RowText(5), "");
    EXPECT_EQ(vt.CursorColumn(), 5);
    EXPECT_EQ(vt.CursorRow(), 4);
    // The start attribute is the terminal's own colours; other colours are the page's.
    EXPECT_TRUE(vt.Foreground(1, 1).Default && vt.Background(1, 1).Default);
    EXPECT_TRUE(vt.Foreground(1, 4).Default && vt.Background(1, 4).Default);
    EXPECT_TRUE(vt.Background(1, 2).Default);
    if (mode == ColorMode::Ansi16) {
      EXPECT_EQ(vt.ForegroundIndex(3, 2), 11);
      EXPECT_EQ(vt.BackgroundIndex(3, 2), 0);
      EXPECT_EQ(vt.BackgroundIndex(30, 2), 4);
    } else {
      EXPECT_EQ(vt.Foreground(3, 2), Vga[14]);
      EXPECT_EQ(vt.Background(30, 2), Vga[1]);
    }
    EXPECT_TRUE(vt.Background(31, 2).Default) << "the colour ends with the row";
    vt.Feed("$ ");  // the shell's prompt follows in its own colours
    EXPECT_TRUE(vt.Foreground(5, 4).Default && vt.Background(5, 4).Default);
    EXPECT_EQ(vt.RowText(4), "C:\\>$");
  }
}

// A hidden cursor may be parked on a bar anywhere: the rows run down to the last that shows
// something, a coloured blank included, and the shell's prompt follows on the next line.
TEST(Renderer, FinalScreenOfAHiddenCursorRunsToTheLastRowShown) {
  Frame frame = Filled(' ', 0x07);
  PutText(frame, 1, 1, 0x07, "top");
  PutText(frame, 16, 8, 0x1F, "Max. Baud  :");
  PutText(frame, 1, 12, 0x07, "Runtime error 203 at 0002:0010.");
  Put(frame, 40, 14, ' ', 0x10);
  frame.Cursor = {16, 8, 0x26, 7};
  VtScreen vt;
  vt.Feed(RenderFinalScreen(frame, TerminalCaps{}));
  EXPECT_EQ(vt.RowText(1), "top");
  EXPECT_EQ(vt.RowText(8), std::string(15, ' ') + "Max. Baud  :");
  EXPECT_EQ(vt.RowText(12), "Runtime error 203 at 0002:0010.");
  EXPECT_EQ(vt.BackgroundIndex(40, 14), 4) << "a blue blank shows";
  EXPECT_EQ(vt.CursorRow(), 15);
  EXPECT_EQ(vt.CursorColumn(), 1);

  Frame empty = Filled(' ', 0x07);
  empty.Cursor = {16, 8, 0x26, 7};
  VtScreen blank;
  blank.Feed(RenderFinalScreen(empty, TerminalCaps{}));
  EXPECT_EQ(blank.CursorRow(), 1) << "a blank page prints nothing";
  EXPECT_EQ(blank.CursorColumn(), 1);
}

// After a signal the cursor may stand in an open row: the rows still run down to the last
// one that shows something, and the prompt starts a line of its own below them.
TEST(Renderer, FinalScreenAfterASignalKeepsEveryRowWhereverTheCursorIs) {
  Frame frame = Filled(' ', 0x07);
  PutText(frame, 1, 1, 0x07, "top");
  PutText(frame, 16, 3, 0x0F, "Code Cave");
  PutText(frame, 1, 8, 0x07, "eighth");
  PutText(frame, 1, 22, 0x1F, "footer");
  for (const CursorState cursor : {CursorState{25, 3, 6, 7}, CursorState{80, 25, 6, 7},
                                   CursorState{1, 1, 6, 7}, CursorState{25, 3, 0x26, 7}}) {
    frame.Cursor = cursor;
    VtScreen vt;
    vt.Feed(RenderFinalScreen(frame, TerminalCaps{}, FinalScreenEnd::AfterSignal));
    EXPECT_EQ(vt.RowText(3), std::string(15, ' ') + "Code Cave");
    EXPECT_EQ(vt.RowText(8), "eighth");
    EXPECT_EQ(vt.RowText(22), "footer");
    EXPECT_EQ(vt.RowText(23), "");
    EXPECT_EQ(vt.CursorRow(), 23) << "cursor at " << int(cursor.Column) << "," << int(cursor.Row);
    EXPECT_EQ(vt.CursorColumn(), 1);
  }
}

// The final screen goes into a buffer of a fixed size: the bytes are those of the string,
// and a buffer too small takes what fits, no more.
TEST(Renderer, FinalScreenIntoAFixedBuffer) {
  Frame frame = Filled(0xB0, 0x1E);
  frame.Cursor = {4, 3, 6, 7};
  for (FinalScreenEnd end : {FinalScreenEnd::AtCursor, FinalScreenEnd::AfterSignal}) {
    const std::string whole = RenderFinalScreen(frame, TerminalCaps{}, end);
    std::vector<char> buffer(MaxFinalScreenBytes, '#');
    ASSERT_EQ(WriteFinalScreen(buffer.data(), buffer.size(), frame, TerminalCaps{}, end),
              whole.size());
    EXPECT_EQ(std::string(buffer.data(), whole.size()), whole);
    EXPECT_EQ(buffer[whole.size()], '#');
    std::vector<char> small(100, '#');
    ASSERT_EQ(WriteFinalScreen(small.data(), 90, frame, TerminalCaps{}, end), 90u);
    EXPECT_EQ(std::string(small.data(), 90), whole.substr(0, 90));
    EXPECT_EQ(small[90], '#');
  }
}

TEST(Renderer, FinalScreenOfACursorOnTheFirstRow) {
  Frame frame = Filled(' ', 0x07);
  PutText(frame, 1, 1, 0x07, "one");
  PutText(frame, 1, 2, 0x07, "two");
  frame.Cursor = {1, 1, 6, 7};
  VtScreen vt;
  vt.Feed(RenderFinalScreen(frame, TerminalCaps{}));
  EXPECT_EQ(vt.RowText(1), "one");
  EXPECT_EQ(vt.RowText(2), "");
  EXPECT_EQ(vt.CursorColumn(), 1);
  EXPECT_EQ(vt.CursorRow(), 1);
}

// A signal handler renders the final screen into a string reserved beforehand: no frame may
// need more. The most: every cell a three-byte glyph in colours unlike its neighbour's.
TEST(Renderer, NoFinalScreenPassesItsBound) {
  std::size_t most = 0;
  for (ColorMode mode : {ColorMode::Ansi16, ColorMode::TrueColor, ColorMode::None})
    for (int a : {0x00, 0x07, 0x0F, 0x1E, 0x4F, 0x70, 0x8F, 0xF1, 0xFF})
      for (int b : {0x00, 0x07, 0x0F, 0x1E, 0x4F, 0x70, 0x8F, 0xF1, 0xFF}) {
        Frame frame = Filled(0xB0, 0);
        for (int i = 0; i < PageColumns * PageRows; ++i)
          frame.Cells[std::size_t(2 * i + 1)] = std::uint8_t(i % 2 ? a : b);
        frame.Cursor = {1, 25, 0x26, 7};
        TerminalCaps caps{mode, CharMode::Utf8, false};
        caps.MayLackAltScreen = true;
        most = std::max(most, RenderFinalScreen(frame, caps).size());
      }
  EXPECT_LT(most, MaxFinalScreenBytes) << most;
  EXPECT_GT(most, MaxFinalScreenBytes / 2) << "the frames came near the bound: " << most;
}

// A hidden cursor marks no place: the rows go down to the last one that shows something,
// and the prompt follows on the row below them.
TEST(Renderer, FinalScreenOfAHiddenCursorKeepsEveryRowThatShowsSomething) {
  Frame frame = Filled(' ', 0x07);
  PutText(frame, 1, 1, 0x07, "top");
  PutText(frame, 1, 5, 0x0F, "fifth");
  Put(frame, 80, 7, ' ', 0x10);  // a blank on blue shows
  frame.Cursor = {40, 2, 0x26, 7};
  VtScreen vt;
  vt.Feed(RenderFinalScreen(frame, TerminalCaps{}));
  EXPECT_EQ(vt.RowText(1), "top");
  EXPECT_EQ(vt.RowText(5), "fifth");
  EXPECT_EQ(vt.BackgroundIndex(80, 7), 4);
  EXPECT_EQ(vt.CursorColumn(), 1);
  EXPECT_EQ(vt.CursorRow(), 8);
}

// Where the page may still be on the screen (no alternate screen), the final screen leaves
// nothing of it: the screen is erased, then the rows are written from the top.
TEST(Renderer, FinalScreenOverThePageLeavesNothingOfIt) {
  Frame frame = Filled(' ', 0x07);
  PutText(frame, 1, 1, 0x07, std::string(80, '='));
  PutText(frame, 3, 2, 0x0E, "yellow");
  frame.Cursor = {4, 3, 6, 7};
  TerminalCaps caps;
  caps.MayLackAltScreen = true;
  for (int columns : {80, 100}) {
    VtScreen vt(30, columns);
    for (int row = 1; row <= 30; ++row)
      vt.Feed("\x1b[44m" + std::string(std::size_t(columns), '#'));
    vt.Feed("\x1b[0m\x1b[12;40H");
    vt.Feed(RenderFinalScreen(frame, caps));
    EXPECT_EQ(vt.RowText(1), std::string(80, '=')) << columns << " columns: the last cell stays";
    EXPECT_EQ(vt.RowText(2), "  yellow");
    for (int row = 3; row <= 30; ++row) EXPECT_EQ(vt.RowText(row), "") << "row " << row;
    EXPECT_TRUE(vt.Background(columns, 2).Default);
    EXPECT_EQ(vt.CursorColumn(), 4);
    EXPECT_EQ(vt.CursorRow(), 3);
  }
}

}  // namespace
