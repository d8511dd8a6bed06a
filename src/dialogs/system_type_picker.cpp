#include "dialogs/system_type_picker.h"

#include <algorithm>

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr int Entries = SystemTypeCount + 1;  // the types, then "Other..."
constexpr int WindowRows = 19;
constexpr int LastTop = Entries - WindowRows + 1;  // "Other..." on the last window row
constexpr std::uint8_t LeftFrame = 4, RightFrame = 30;
constexpr std::uint8_t NameColumn = 6;
constexpr std::uint8_t ArrowAttr = 9, FrameAttr = 1;

// The whole inside of the box. The bar moves over the window's rows, not the list's
// entries; window row 1 stands on screen row 5.
constexpr ListBar Bar{.Column = 5, .Width = 25, .FirstRow = 5};
// Clicks fall on the window's rows too.
constexpr ListArea Area{Bar.Column, Bar.Column + Bar.Width - 1, WindowRows};

// The selection, the entry under the bar, counted twice: among the whole list's entries and
// among the window's rows, where the bar's entries are.
struct ListState {
  int Top = 1;            // the entry on window row 1
  int ListSelection = 1;  // always Top + WindowSelection - 1
  int WindowSelection = 1;
};

// The two cells beside a window row show an arrow while entries lie beyond it, else the
// frame line again.
void MarkFrame(int windowRow, bool more, char arrow) {
  const char ch = more ? arrow : '\xB3';
  const std::uint8_t attr = more ? ArrowAttr : FrameAttr;
  FastWrite(LeftFrame, ScreenRowOfEntry(Bar, windowRow), attr, std::string_view(&ch, 1));
  FastWrite(RightFrame, ScreenRowOfEntry(Bar, windowRow), attr, std::string_view(&ch, 1));
}

void DrawWindow(const ListState& list, std::span<const std::string_view, SystemTypeCount> names) {
  MarkFrame(1, list.Top > 1, '\x18');
  MarkFrame(WindowRows, list.Top < LastTop, '\x19');
  ClearWindow(5, ScreenRowOfEntry(Bar, 1), 29, ScreenRowOfEntry(Bar, WindowRows));
  for (int row = 1; row <= WindowRows; ++row) {
    const int entry = list.Top + row - 1;
    FastWrite(NameColumn, ScreenRowOfEntry(Bar, row), 15,
              entry <= SystemTypeCount ? names[entry - 1] : OtherEntry);
  }
  PaintBar(Bar, list.WindowSelection);
}

// The keys move the bar as in the form's longer lists, PgUp and PgDn by the window's rows.
constexpr BarMoves Moves{
    .Entries = Entries, .Ends = BarEnds::Stop, .Paging = true, .PageRows = WindowRows};

// Takes the bar to entry to. Inside the window only the two rows' attributes change;
// beyond it, the window moves so that the bar keeps its row where it can, and true says
// that it is to be drawn again.
bool TakeBarTo(ListState& list, int to) {
  list.ListSelection = to;
  if (to >= list.Top && to < list.Top + WindowRows) {
    list.WindowSelection = MoveBar(Bar, list.WindowSelection, to - list.Top + 1);
    return false;
  }
  list.Top = std::clamp(to - list.WindowSelection + 1, 1, LastTop);
  list.WindowSelection = to - list.Top + 1;
  return true;
}

// The cells of the frame beside a window row, where MarkFrame shows its arrows.
bool OnFrameBeside(const MouseEvent& mouse, int windowRow) {
  return (mouse.Column == LeftFrame || mouse.Column == RightFrame) &&
         mouse.Row == ScreenRowOfEntry(Bar, windowRow);
}

// The next code for the picker's key loop, as NextKey gives it, while the hidden cursor
// stands on the bar. Mouse events are acted on meanwhile: a click on an arrow of the frame
// is Up or Down, as the wheel is; a click on a row moves the bar there, on the bar chooses.
std::uint8_t NextPickerKey(ListState& list) {
  for (;;) {
    ParkCursor(Bar, list.WindowSelection);
    const ConsoleInput input = NextInput();
    if (!input.IsMouse()) return input.Code;
    const MouseEvent& mouse = input.Mouse;
    if (IsClick(mouse) && OnFrameBeside(mouse, 1) && list.Top > 1)
      return TakeAsKey({KeyCode::Extended, ScanCode::Up});
    if (IsClick(mouse) && OnFrameBeside(mouse, WindowRows) && list.Top < LastTop)
      return TakeAsKey({KeyCode::Extended, ScanCode::Down});
    const int code = ActOnListMouse(Bar, Area, list.WindowSelection, mouse);
    list.ListSelection = list.Top + list.WindowSelection - 1;
    if (code >= 0) return std::uint8_t(code);
  }
}

}  // namespace

void PickSystemType(std::span<const std::string_view, SystemTypeCount> names,
                    std::uint8_t& systemCode, ShortString<OtherNameLength>& otherSystem) {
  SaveScreen(DialogSlot);
  DrawBox(LeftFrame, 4, RightFrame, 24, 1);
  ListState list;
  bool redraw = true, done = false;

  while (!done) {
    if (redraw) {
      DrawWindow(list, names);
      redraw = false;
    }
    // Each code by itself (see NextKey): the capital letters of the keys' scan codes (H, P,
    // G, O, I, Q) move the bar too.
    const std::uint8_t code = NextPickerKey(list);
    if (code == KeyCode::Enter || code == KeyCode::CtrlEnter) {
      done = true;
    } else if (const int to = BarTarget(Moves, list.ListSelection, code);
               to != list.ListSelection) {
      redraw = TakeBarTo(list, to);
    }
  }

  // Escape in the name box leaves the choice and the name as they were.
  if (list.ListSelection <= SystemTypeCount)
    systemCode = std::uint8_t(list.ListSelection);
  else if (AskOtherName(" System type ", otherSystem))
    systemCode = 0;
  RestoreScreen(DialogSlot);
}
