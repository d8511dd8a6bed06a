// The highlight bar of a list on the screen, as the form and every dialog draw it: entry k
// stands on screen row FirstRow + k - 1, and the bar paints Width cells from Column of its
// row in BarAttr; leaving a row paints them back in TextAttr.
#pragma once

#include <cstdint>

struct ListBar {
  std::uint8_t Column;
  std::uint8_t Width;
  std::uint8_t FirstRow;  // the screen row of entry 1
  std::uint8_t TextAttr = 15;
  std::uint8_t BarAttr = 31;
};

constexpr std::uint8_t ScreenRowOfEntry(const ListBar& bar, int entry) {
  return std::uint8_t(bar.FirstRow + entry - 1);
}

// Puts the bar on entry.
void PaintBar(const ListBar& bar, int entry);

// Takes the bar off entry from and puts it on entry to; gives back to.
int MoveBar(const ListBar& bar, int from, int to);

// The entry above and below in a list of count entries that wraps from the first to the last.
constexpr int WrappedUp(int entry, int count) {
  return entry == 1 ? count : entry - 1;
}
constexpr int WrappedDown(int entry, int count) {
  return entry == count ? 1 : entry + 1;
}
