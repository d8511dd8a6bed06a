#include "dialogs/list_bar.h"

#include <algorithm>

#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/screen_output.h"

void PaintBar(const ListBar& bar, int entry) {
  PaintAttr(bar.Column, ScreenRowOfEntry(bar, entry), bar.Width, bar.BarAttr);
}

int MoveBar(const ListBar& bar, int from, int to) {
  PaintAttr(bar.Column, ScreenRowOfEntry(bar, from), bar.Width, bar.TextAttr);
  PaintBar(bar, to);
  return to;
}

int BarTarget(const BarMoves& moves, int entry, std::uint8_t code) {
  const bool wrap = moves.Ends == BarEnds::Wrap;
  const int page = moves.PageRows;
  switch (code) {
    case ScanCode::Up: return entry > 1 ? entry - 1 : wrap ? moves.Entries : entry;
    case ScanCode::Down: return entry < moves.Entries ? entry + 1 : wrap ? 1 : entry;
    case ScanCode::Home: return moves.Paging ? 1 : entry;
    case ScanCode::End: return moves.Paging ? moves.Entries : entry;
    case ScanCode::PgUp: return !moves.Paging ? entry : page > 0 ? std::max(entry - page, 1) : 1;
    case ScanCode::PgDn:
      return !moves.Paging ? entry
             : page > 0    ? std::min(entry + page, moves.Entries)
                           : moves.Entries;
    default: return entry;
  }
}

int MoveBarFor(const ListBar& bar, const BarMoves& moves, int entry, std::uint8_t code) {
  const int to = BarTarget(moves, entry, code);
  return to == entry ? entry : MoveBar(bar, entry, to);
}

void ParkCursor(const ListBar& bar, int entry) {
  SetFocus(bar.Column, ScreenRowOfEntry(bar, entry), bar.Width);
}

int EntryAt(const ListBar& bar, const ListArea& area, const MouseEvent& mouse) {
  if (mouse.Column < area.FirstColumn || mouse.Column > area.LastColumn) return 0;
  const int entry = int(mouse.Row) - bar.FirstRow + 1;
  return entry >= 1 && entry <= area.Entries ? entry : 0;
}

int ActOnListMouse(const ListBar& bar, const ListArea& area, int& selected, const MouseEvent& mouse,
                   std::uint8_t clickKey) {
  if (const int wheel = TakeWheelAsKey(mouse); wheel >= 0) return wheel;
  const int entry = IsClick(mouse) ? EntryAt(bar, area, mouse) : 0;
  if (entry == 0) return -1;
  if (clickKey != 0) {
    if (entry != selected) selected = MoveBar(bar, selected, entry);
    return clickKey;
  }
  if (entry == selected) return KeyCode::Enter;
  selected = MoveBar(bar, selected, entry);
  return -1;
}

std::uint8_t NextListKey(const ListBar& bar, const ListArea& area, int& selected,
                         std::uint8_t clickKey) {
  for (;;) {
    ParkCursor(bar, selected);
    const ConsoleInput input = NextInput();
    if (!input.IsMouse()) return input.Code;
    if (const int code = ActOnListMouse(bar, area, selected, input.Mouse, clickKey); code >= 0)
      return std::uint8_t(code);
  }
}

bool ChooseEntry(const ListBar& bar, const ListArea& area, const BarMoves& moves, int& entry) {
  PaintBar(bar, entry);
  for (;;) {
    switch (const std::uint8_t code = NextListKey(bar, area, entry)) {
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: return true;
      case KeyCode::Escape: return false;
      default: entry = MoveBarFor(bar, moves, entry, code); break;
    }
  }
}
