// The highlight bar of a list on the screen, as the form and every dialog draw it: entry k
// stands on screen row FirstRow + k - 1, and the bar paints Width cells from Column of its
// row in BarAttr; leaving a row paints them back in TextAttr. The entry under the bar is the
// list's selection, by that name in every list. Each list says how the keys move it
// (BarMoves), and the moving is done here for all of them.
#pragma once

#include <cstdint>

#include "host/host.h"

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
// End and PgDn to the last, or, in a list that shows PageRows of its entries at a time, PgUp
// and PgDn by PageRows entries, stopping at the ends.
enum class BarEnds : std::uint8_t { Stop, Wrap };
struct BarMoves {
  int Entries;
  BarEnds Ends;
  bool Paging;
  int PageRows = 0;
};

// The entry a code takes the bar to from the selection, as moves say; the selection itself
// for a code that does not move it.
int BarTarget(const BarMoves& moves, int selection, std::uint8_t code);

// Moves the bar from the selection for a code as moves say and gives back the entry it
// stands on; a code that does not move it, or a move to where it stands, paints nothing.
int MoveBarFor(const ListBar& bar, const BarMoves& moves, int selection, std::uint8_t code);

// Puts the hidden cursor on the first cell of the bar on entry, so that a screen reader or a
// braille display, which follows the cursor, reads the entry the user is on.
void ParkCursor(const ListBar& bar, int entry);

// The cells of a list that take clicks: the rows of its entries, as its bar has them, from
// FirstColumn to LastColumn (the inside of its box).
struct ListArea {
  std::uint8_t FirstColumn;
  std::uint8_t LastColumn;
  int Entries;
};

// The entry whose cells a mouse event is over, or 0.
int EntryAt(const ListBar& bar, const ListArea& area, const MouseEvent& mouse);

// Acts on a mouse event in a list whose bar stands on the selection, as its keys would: the
// wheel is Up or Down, a click on the bar is Enter, and a click on another entry moves the
// bar there. With a clickKey, a click on any entry moves the bar there and is that key.
// Gives the code for the key loop to act on, as NextKey would, or -1 when there is none.
int ActOnListMouse(const ListBar& bar, const ListArea& area, int& selection,
                   const MouseEvent& mouse, std::uint8_t clickKey = 0);

// The next code for a list's key loop, as NextKey gives it, while the hidden cursor stands
// on the bar; mouse events are acted on meanwhile by ActOnListMouse.
std::uint8_t NextListKey(const ListBar& bar, const ListArea& area, int& selection,
                         std::uint8_t clickKey = 0);

// Puts the bar on the selection and reads codes, each by itself (see NextKey), and clicks,
// moving the bar as moves say, until Enter or Ctrl+Enter (true) or Escape (false).
bool ChooseEntry(const ListBar& bar, const ListArea& area, const BarMoves& moves, int& selection);
