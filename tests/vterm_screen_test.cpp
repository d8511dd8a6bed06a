// The libvterm helper reads back what the other tests rely on.
#include "vterm/vterm_screen.h"

#include <gtest/gtest.h>
#include <vterm.h>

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
