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

int BarTarget(const BarMoves& moves, int selection, std::uint8_t code) {
  const bool wrap = moves.Ends == BarEnds::Wrap;
  const int page = moves.PageRows;
  switch (code) {
    case ScanCode::Up: return selection > 1 ? selection - 1 : wrap ? moves.Entries : selection;
    case ScanCode::Down: return selection < moves.Entries ? selection + 1 : wrap ? 1 : selection;
    case ScanCode::Home: return moves.Paging ? 1 : selection;
    case ScanCode::End: return moves.Paging ? moves.Entries : selection;
    case ScanCode::PgUp:
      return !moves.Paging ? selection : page > 0 ? std::max(selection - page, 1) : 1;
    case ScanCode::PgDn:
      return !moves.Paging ? selection
             : page > 0    ? std::min(selection + page, moves.Entries)
                           : moves.Entries;
    default: return selection;
  }
}

int MoveBarFor(const ListBar& bar, const BarMoves& moves, int selection, std::uint8_t code) {
  const int to = BarTarget(moves, selection, code);
  return to == selection ? selection : MoveBar(bar, selection, to);
}

void ParkCursor(const ListBar& bar, int entry) {
  SetFocus(bar.Column, ScreenRowOfEntry(bar, entry), bar.Width);
}

int EntryAt(const ListBar& bar, const ListArea& area, const MouseEvent& mouse) {
  if (mouse.Column < area.FirstColumn || mouse.Column > area.LastColumn) return 0;
  const int entry = int(mouse.Row) - bar.FirstRow + 1;
  return entry >= 1 && entry <= area.Entries ? entry : 0;
}

int ActOnListMouse(const ListBar& bar, const ListArea& area, int& selection,
                   const MouseEvent& mouse, std::uint8_t clickKey) {
  if (const int wheel = TakeWheelAsKey(mouse); wheel >= 0) return wheel;
  const int entry = IsClick(mouse) ? EntryAt(bar, area, mouse) : 0;
  if (entry == 0) return -1;
  if (clickKey != 0) {
    if (entry != selection) selection = MoveBar(bar, selection, entry);
    return clickKey;
  }
  if (entry == selection) return KeyCode::Enter;
  selection = MoveBar(bar, selection, entry);
  return -1;
}

std::uint8_t NextListKey(const ListBar& bar, const ListArea& area, int& selection,
                         std::uint8_t clickKey) {
  for (;;) {
    ParkCursor(bar, selection);
    const ConsoleInput input = NextInput();
    if (!input.IsMouse()) return input.Code;
    if (const int code = ActOnListMouse(bar, area, selection, input.Mouse, clickKey); code >= 0)
      return std::uint8_t(code);
  }
}

bool ChooseEntry(const ListBar& bar, const ListArea& area, const BarMoves& moves, int& selection) {
  PaintBar(bar, selection);
  for (;;) {
    switch (const std::uint8_t code = NextListKey(bar, area, selection)) {
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: return true;
      case KeyCode::Escape: return false;
      default: selection = MoveBarFor(bar, moves, selection, code); break;
    }
  }
}
