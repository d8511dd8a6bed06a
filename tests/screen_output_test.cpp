// The drawing operations against the page model.
#include <gtest/gtest.h>

#include <string>

#include "runtime/heap.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"
#include "screen/video.h"
#include "support/page_view.h"
#include "support/scripted_host.h"

namespace {

class ScreenOutput : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ReleaseSaveSlots(); }
};

TEST_F(ScreenOutput, FastWriteStoresCellsAndRunsOnIntoTheNextRow) {
  const auto before = VideoMemory;
  FastWrite(5, 5, 31, "");
  EXPECT_EQ(VideoMemory, before) << "an empty text changes nothing";

  const std::string text = std::string(80, 'a') + "b";
  FastWrite(1, 1, 15, text);
  EXPECT_EQ(PageText(1), std::string(80, 'a'));
  EXPECT_EQ(CharAt(1, 2), 'b');
  EXPECT_EQ(AttrAt(1, 2), 15);
  EXPECT_EQ(CharAt(2, 2), ' ');
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ScreenOutput, WritePipeColoursTextAndKeepsItsColour) {
  PipeColor = 9;
  WritePipe(8, 24, " |14Space to Toggle |01\xC4\xC4\xC4\xC4\xC4\xC4\xC4 |14Escape to Quit ");
  EXPECT_EQ(PageText(24, 8, 47), " Space to Toggle \xC4\xC4\xC4\xC4\xC4\xC4\xC4 Escape to Quit ");
  EXPECT_EQ(CharAt(48, 24), ' ');
  EXPECT_EQ(AttrAt(48, 24), DefaultAttribute) << "the text fills exactly 40 cells";
  std::string attrs;
  for (int column = 8; column <= 47; ++column) attrs += std::to_string(AttrAt(column, 24)) + ",";
  EXPECT_EQ(
      attrs, "9," + [] {
        std::string s;
        for (int i = 0; i < 16; ++i) s += "14,";
        for (int i = 0; i < 8; ++i) s += "1,";
        for (int i = 0; i < 15; ++i) s += "14,";
        return s;
      }());
  EXPECT_EQ(PipeColor, 14);
}

TEST_F(ScreenOutput, WritePipeTakesOnlyABarAndTwoDigitsAsACode) {
  struct Case {
    std::string_view Text, Shown;
    std::uint8_t LastAttr, PipeAfter;
  };
  const Case cases[] = {
      {"ab|", "ab|", 12, 12},    // a bar at the end
      {"ab|1", "ab|1", 12, 12},  // a bar and one digit at the end
      {"|1x", "|1x", 12, 12},    // a bar, a digit and a letter
      {"|151", "1", 15, 15},     // the code 15, then the character 1
      {"|31ok", "ok", 31, 31},   // a background too
      {"a\r\nb", "ab", 12, 12},  // line ends take no column
      {"||099", "|9", 9, 9},     // the first bar is text, the second starts a code
  };
  for (const Case& c : cases) {
    ResetProgramState();
    PipeColor = 12;
    WritePipe(3, 2, c.Text);
    EXPECT_EQ(PageText(2, 3, 2 + int(c.Shown.size())), c.Shown) << c.Text;
    EXPECT_EQ(CharAt(3 + int(c.Shown.size()), 2), ' ') << c.Text;
    EXPECT_EQ(AttrAt(2 + int(c.Shown.size()), 2), c.LastAttr) << c.Text;
    EXPECT_EQ(PipeColor, c.PipeAfter) << c.Text;
  }
}

TEST_F(ScreenOutput, PipeCodeValueReadsDecimalText) {
  const std::pair<std::string_view, int> cases[] = {{"00", 0}, {"09", 9}, {"15", 15}, {"99", 99},
                                                    {"1a", 0}, {"", 0},   {"7", 7}};
  for (const auto& [text, value] : cases) EXPECT_EQ(PipeCodeValue(text), value) << text;
}

TEST_F(ScreenOutput, DrawBoxFramesInBlueBlanksInTextAttributeAndShadows) {
  FastWrite(1, 25, 4, std::string(80, 'x'));
  for (int row = 1; row <= 25; ++row) FastWrite(31, std::uint8_t(row), 4, "yz");
  TextAttribute = 31;
  DrawBox(4, 4, 30, 24, 1);
  EXPECT_EQ(PageText(4, 4, 30), '\xDA' + std::string(25, '\xC4') + "\xBF");
  EXPECT_EQ(PageText(24, 4, 30), '\xC0' + std::string(25, '\xC4') + "\xD9");
  EXPECT_EQ(PageText(12, 4, 30), '\xB3' + std::string(25, ' ') + "\xB3");
  for (int column = 4; column <= 30; ++column) {
    EXPECT_EQ(AttrAt(column, 4), 1) << column;
    EXPECT_EQ(AttrAt(column, 24), 1) << column;
  }
  EXPECT_EQ(AttrAt(4, 12), 1);
  EXPECT_EQ(AttrAt(5, 12), 31) << "the inside takes TextAttribute";
  // The shadow: row 25 from column 5 to 31, columns 31 and 32 from row 5 to 25, characters kept.
  EXPECT_EQ(AttrAt(4, 25), 4);
  for (int column = 5; column <= 31; ++column) EXPECT_EQ(AttrAt(column, 25), 1) << column;
  EXPECT_EQ(AttrAt(33, 25), 4);
  EXPECT_EQ(CharAt(20, 25), 'x');
  EXPECT_EQ(AttrAt(31, 4), 4);
  for (int row = 5; row <= 25; ++row) {
    EXPECT_EQ(AttrAt(31, row), 1) << row;
    EXPECT_EQ(AttrAt(32, row), 1) << row;
  }
  EXPECT_EQ(PageText(10, 31, 32), "yz");
}

TEST_F(ScreenOutput, DrawBoxWithoutShadowStaysInItsRectangle) {
  const auto before = VideoMemory;
  TextAttribute = 15;
  DrawBox(10, 5, 20, 9, 0);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool inside = column >= 10 && column <= 20 && row >= 5 && row <= 9;
      if (inside) continue;
      const int offset = CellOffset(column, row);
      ASSERT_EQ(VideoMemory[offset], before[offset]) << column << "," << row;
      ASSERT_EQ(VideoMemory[offset + 1], before[offset + 1]) << column << "," << row;
    }
}

TEST_F(ScreenOutput, RowOperationsCoverTheWholeRow) {
  FastWrite(1, 25, 4, "keep");
  PaintRow(25, 31);
  EXPECT_EQ(PageText(25, 1, 4), "keep");
  for (int column = 1; column <= 80; ++column) ASSERT_EQ(AttrAt(column, 25), 31);
  FillRow(4, 9, 0xB0);
  EXPECT_EQ(PageText(4), std::string(80, '\xB0'));
  for (int column = 1; column <= 80; ++column) ASSERT_EQ(AttrAt(column, 4), 9);
  EXPECT_EQ(AttrAt(1, 5), DefaultAttribute);
  PaintAttr(78, 3, 3, 14);
  EXPECT_EQ(AttrAt(77, 3), DefaultAttribute);
  EXPECT_EQ(AttrAt(78, 3), 14);
  EXPECT_EQ(AttrAt(80, 3), 14);
}

TEST_F(ScreenOutput, CursorShapes) {
  struct Case {
    std::uint8_t Shape, Start, End;
  };
  const Case cases[] = {{1, 0x20, 0}, {2, 0, 7}, {3, 4, 7}, {4, 6, 7}};
  for (const Case& c : cases) {
    SetCursorShape(c.Shape);
    EXPECT_EQ(HardwareCursor.StartLine, c.Start) << int(c.Shape);
    EXPECT_EQ(HardwareCursor.EndLine, c.End) << int(c.Shape);
  }
  ShowCursor();
  EXPECT_EQ(HardwareCursor.StartLine, 13);
  EXPECT_EQ(HardwareCursor.EndLine, 14);
  SetCursorShape(0);
  SetCursorShape(5);
  EXPECT_EQ(HardwareCursor.StartLine, 13) << "shapes 0 and 5 change nothing";
  HideCursor();
  EXPECT_FALSE(CursorVisible(HardwareCursor));
  EXPECT_EQ(HardwareCursor.StartLine & 0x1F, 13) << "hiding keeps the scan lines";
  EXPECT_EQ(HardwareCursor.EndLine, 14);
}

TEST_F(ScreenOutput, SaveAndRestoreGiveBackTheScreenExactly) {
  for (int i = 0; i <= PageBytes; ++i) VideoMemory[i] = std::uint8_t(i * 7 + 3);
  const auto saved = VideoMemory;
  SaveScreen(2);
  EXPECT_TRUE(SlotFilled(2));
  TextAttribute = 31;
  DrawBox(4, 4, 30, 24, 1);
  FillRow(25, 1, 'x');
  VideoMemory[PageBytes] = 0;  // the byte after the page is saved too
  RestoreScreen(2);
  EXPECT_EQ(VideoMemory, saved);
  EXPECT_FALSE(SlotFilled(2));
}

TEST_F(ScreenOutput, CallsOutsideTheLimitsDoNotCorruptMemory) {
  RestoreScreen(3);  // an empty slot
  SaveScreen(8);     // no such slot
  RestoreScreen(200);
  EXPECT_FALSE(SlotFilled(8));
  SaveScreen(1);
  SaveScreen(1);  // into a filled slot: the old block goes back first
  RestoreScreen(1);
  EXPECT_FALSE(SlotFilled(1));
  FastWrite(80, 25, 15, std::string(255, 'q'));  // runs past the page into video memory
  FastWrite(0, 0, 15, "abc");
  PaintAttr(79, 25, 255, 31);
  PaintAttr(1, 1, 0, 31);
  EXPECT_EQ(CharAt(80, 25), 'q');
  EXPECT_EQ(AttrAt(1, 1), DefaultAttribute);
  ClearWindow(70, 20, 255, 255);
  EXPECT_EQ(CharAt(80, 25), ' ') << "a window past the screen is clipped to it";
  DrawBox(0, 0, 0, 0, 1);
}

TEST_F(ScreenOutput, SavingWithoutHeapForItsBlockIsTheErrorStop203) {
  HeapBytesFree = SaveBlockBytes;
  SaveScreen(1);
  EXPECT_EQ(HeapBytesFree, 0u);
  try {
    SaveScreen(2);
    ADD_FAILURE() << "the save went through";
  } catch (const RunEnded& end) {
    EXPECT_EQ(end.ExitCode, 203);
    EXPECT_EQ(FrameText(end.FinalFrame, 1, 1, 31), "Runtime error 203 at 0002:0010.");
  }
  RestoreScreen(1);
  EXPECT_EQ(HeapBytesFree, std::size_t(SaveBlockBytes)) << "the block went back";
}

}  // namespace
