// The libvterm helper reads back what the other tests rely on.
#include "vterm/vterm_screen.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

TEST(VtScreen, ReadsBackTextInUtf8) {
  VtScreen vt;
  vt.Feed("\x1b[2;3Hab\xe2\x94\x80\xe2\x98\xba");  // "ab─☺" from column 3 of row 2
  EXPECT_EQ(vt.Char(3, 2), U'a');
  EXPECT_EQ(vt.Char(5, 2), U'\u2500');
  EXPECT_EQ(vt.Char(6, 2), U'\u263A');
  EXPECT_EQ(vt.Char(1, 1), U' ');
  EXPECT_EQ(vt.Text(2, 1, 7), "  ab\u2500\u263A ");
  EXPECT_EQ(vt.RowText(2), "  ab\u2500\u263A");
  EXPECT_EQ(vt.RowText(1), "");
  EXPECT_EQ(vt.CursorColumn(), 7);
  EXPECT_EQ(vt.CursorRow(), 2);
}

TEST(VtScreen, ReadsBackColoursAndAttributes) {
  VtScreen vt;
  vt.Feed("a\x1b[34;101mb\x1b[38;2;170;85;0;48;2;0;0;170;5;7mc\x1b[0md");
  EXPECT_TRUE(vt.Foreground(1, 1).Default);
  EXPECT_TRUE(vt.Background(1, 1).Default);
  EXPECT_EQ(vt.ForegroundIndex(1, 1), -1);
  EXPECT_EQ(vt.ForegroundIndex(2, 1), 4);
  EXPECT_EQ(vt.BackgroundIndex(2, 1), 9);
  EXPECT_FALSE(vt.Foreground(2, 1).Default);
  EXPECT_EQ(vt.Foreground(3, 1), (VtColor{0xAA, 0x55, 0x00}));
  EXPECT_EQ(vt.Background(3, 1), (VtColor{0x00, 0x00, 0xAA}));
  EXPECT_EQ(vt.ForegroundIndex(3, 1), -1);
  EXPECT_TRUE(vt.Blink(3, 1));
  EXPECT_TRUE(vt.Reverse(3, 1));
  EXPECT_FALSE(vt.Blink(4, 1));
  EXPECT_FALSE(vt.Reverse(4, 1));
  EXPECT_EQ(ToString(vt.Foreground(3, 1)), "#AA5500");
  EXPECT_EQ(ToString(vt.Foreground(4, 1)), "default");
}

TEST(VtScreen, FollowsCursorModesAndScreens) {
  VtScreen vt;
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_FALSE(vt.AltScreen());
  vt.Feed("\x1b[?1049h\x1b[?25l\x1b[4 q\x1b[25;80H");
  EXPECT_TRUE(vt.AltScreen());
  EXPECT_FALSE(vt.CursorVisible());
  EXPECT_EQ(vt.CursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  EXPECT_FALSE(vt.CursorBlink());
  EXPECT_EQ(vt.CursorColumn(), 80);
  EXPECT_EQ(vt.CursorRow(), 25);
  vt.Feed("\x1b[2 q\x1b[?25h\x1b[?1049l");
  EXPECT_EQ(vt.CursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_FALSE(vt.AltScreen());
  EXPECT_EQ(vt.LinuxCursorForm(), -1);
  vt.Feed("\x1b[?6c");
  EXPECT_EQ(vt.LinuxCursorForm(), 6);
  vt.Feed("\x1b[?0c");
  EXPECT_EQ(vt.LinuxCursorForm(), 0);
}

TEST(VtScreen, CountsBellsAndReturnsAnswers) {
  VtScreen vt;
  vt.Feed("\a\a");
  EXPECT_EQ(vt.Bells(), 2);
  vt.Feed("\x1b[6n");  // cursor position report
  EXPECT_EQ(vt.TakeOutput(), "\x1b[1;1R");
  EXPECT_EQ(vt.TakeOutput(), "");
}

TEST(VtScreen, ResizeKeepsTheTopLeft) {
  VtScreen vt(25, 80);
  vt.Feed("hello");
  vt.Resize(10, 40);
  EXPECT_EQ(vt.Rows(), 10);
  EXPECT_EQ(vt.Columns(), 40);
  EXPECT_EQ(vt.RowText(1), "hello");
  vt.Feed("\x1b[10;40HZ");
  EXPECT_EQ(vt.Char(40, 10), U'Z');
}

// What the end-to-end tests compare before and after a run: each mode a program may leave
// changed shows in the state, and setting it back gives the state of a fresh terminal.
TEST(VtScreen, StateTextFollowsEveryModeAProgramChanges) {
  struct Case {
    std::string_view Bytes;
    std::string Shows;  // one line of the state
    std::string_view Undo;
  };
  const Case cases[] = {
      {"\x1b[?1049h", "alternate screen: on\n", "\x1b[?1049l"},
      {"\x1b[?25l\x1b[4 q", "cursor: hidden, underline, steady\n", "\x1b[?25h\x1b[0 q"},
      // Leaving the alternate screen does not put the cursor's style back (libvterm does).
      {"\x1b[?1049h\x1b[4 q\x1b[?1049l", "cursor style (DECSCUSR): steady underline\n", "\x1b[0 q"},
      {"\x1b[6 q", "cursor style (DECSCUSR): steady bar\n", "\x1b[1 q"},
      {"\x1b[?2c", "Linux console cursor form: 2\n", "\x1b[?0c"},
      {"\x1b[?1000h", "mouse reporting: clicks\n", "\x1b[?1000l"},
      {"\x1b[?2004h", "bracketed paste: on\n", "\x1b[?2004l"},
      {"\x1b[1;5;34;41m",
       "pen: bold 1 underline 0 italic 0 blink 1 reverse 0 strike 0 font 0, "
       "foreground index 4, background index 1\n",
       "\x1b[m"},
      {"\x1b[?7l", "mode 7 (autowrap): off\n", "\x1b[?7h"},
      {"\x1b[?1006h", "mode 1006 (mouse reports in the SGR form): on\n", "\x1b[?1006l"},
      {"\x1b[?2026h", "mode 2026 (synchronized output): on\n", "\x1b[?2026l"},
      {"\x1b=", "keypad in application mode: on\n", "\x1b>"},
      {"\x1b[>1u", "kitty keyboard flags, main screen: 1, 1 pushed\n", "\x1b[<u"},
      {"\x1b[>1u\x1b[>3u\x1b[=4;2u", "kitty keyboard flags, main screen: 7, 2 pushed\n",
       "\x1b[<2u"},
      // Each screen has its flags: popped on the main screen, they stay on the alternate one.
      {"\x1b[?1049h\x1b[>1u\x1b[?1049l", "kitty keyboard flags, alternate screen: 1, 1 pushed\n",
       "\x1b[?1049h\x1b[<u\x1b[?1049l"},
      // A string and a sequence cut short hide nothing that follows them.
      {"\x1b]0;\x1b[?7h\x07\x1b[?20\x1b[?7l", "mode 7 (autowrap): off\n", "\x1b[?7h"},
      {"\x1b[?12h", "mode 12 (not known here): on\n", ""},
  };
  const std::string fresh = VtScreen().StateText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shows);
    VtScreen vt;
    vt.Feed(c.Bytes);
    const std::string changed = vt.StateText();
    EXPECT_NE(changed.find(c.Shows), std::string::npos) << changed;
    if (c.Undo.empty()) continue;  // a mode the state does not know shows, set or reset
    vt.Feed(c.Undo);
    EXPECT_EQ(vt.StateText(), fresh);
  }
  EXPECT_EQ(VtScreen().TakeOutput(), "") << "asking for the state sends nothing";
}
