// The highlight bar of a list on the screen, as the form and every dialog draw it: entry k
// stands on screen row FirstRow + k - 1, and the bar paints Width cells from Column of its
// row in BarAttr; leaving a row paints them back in TextAttr. Each list says how the keys
// move it (BarMoves), and the moving is done here for all of them.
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

// How a list's bar answers the keys that move it: Up and Down one entry, stopping at the
// ends or going round to the other; where the list pages, Home and PgUp to the first entry,
// End and PgDn to the last.
enum class BarEnds : std::uint8_t { Stop, Wrap };
struct BarMoves {
  int Entries;
  BarEnds Ends;
  bool Paging;
};

// Moves the bar for a code as moves say and gives back the entry it stands on; a code that
// does not move it, or a move to where it stands, paints nothing.
int MoveBarFor(const ListBar& bar, const BarMoves& moves, int entry, std::uint8_t code);

// Puts the bar on entry and reads codes, each by itself (see NextKey), moving the bar as
// moves say, until Enter or Ctrl+Enter (true, entry the one under the bar) or Escape (false).
bool ChooseEntry(const ListBar& bar, const BarMoves& moves, int& entry);
