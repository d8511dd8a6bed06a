// One picture of the PC text page as the host shows it: the 80 x 25 cells (character and
// attribute bytes, as in video memory) and the hardware cursor.
#pragma once

#include <array>
#include <cstdint>

constexpr int PageColumns = 80;
constexpr int PageRows = 25;
constexpr int PageBytes = PageColumns * PageRows * 2;

// The attribute a cell has when nothing has coloured it: light grey on black.
constexpr std::uint8_t DefaultAttribute = 7;

// The cursor as the video adapter keeps it. StartLine and EndLine are the scan lines of the
// cursor type (video BIOS service 01h); bit 5 of StartLine set means the cursor is off.
struct CursorState {
  std::uint8_t Column = 1;  // 1 to 80
  std::uint8_t Row = 1;     // 1 to 25
  std::uint8_t StartLine = 6;
  std::uint8_t EndLine = 7;
};

constexpr bool CursorVisible(const CursorState& c) {
  return (c.StartLine & 0x20) == 0;
}

struct Frame {
  std::array<std::uint8_t, PageBytes> Cells{};  // character, attribute, character, ...
  CursorState Cursor;
  // With the cursor hidden on a bar: the cells of the highlighted entry, from the cursor on
  // (0: no bar). Not the PC's, a hint for the host: a screen reader that speaks what is
  // written hears that entry last, and whole.
  std::uint8_t FocusWidth = 0;
};

constexpr int CellOffset(int column, int row) {
  return ((row - 1) * PageColumns + (column - 1)) * 2;
}
