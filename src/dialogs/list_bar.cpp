#include "dialogs/list_bar.h"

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

int MoveBarFor(const ListBar& bar, const BarMoves& moves, int entry, std::uint8_t code) {
  const bool wrap = moves.Ends == BarEnds::Wrap;
  int to = entry;
  switch (code) {
    case ScanCode::Up: to = entry > 1 ? entry - 1 : wrap ? moves.Entries : entry; break;
    case ScanCode::Down: to = entry < moves.Entries ? entry + 1 : wrap ? 1 : entry; break;
    case ScanCode::Home:
    case ScanCode::PgUp:
      if (moves.Paging) to = 1;
      break;
    case ScanCode::End:
    case ScanCode::PgDn:
      if (moves.Paging) to = moves.Entries;
      break;
    default: break;
  }
  return to == entry ? entry : MoveBar(bar, entry, to);
}

bool ChooseEntry(const ListBar& bar, const BarMoves& moves, int& entry) {
  PaintBar(bar, entry);
  for (;;) {
    switch (const std::uint8_t code = NextKey()) {
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: return true;
      case KeyCode::Escape: return false;
      default: entry = MoveBarFor(bar, moves, entry, code); break;
    }
  }
}
