#include "dialogs/system_type_picker.h"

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

struct ListState {
  int Top = 1;        // the entry on window row 1
  int Selection = 1;  // the entry under the bar, always Top + BarRow - 1
  int BarRow = 1;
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
  PaintBar(Bar, list.BarRow);
}

// Moves the bar one row inside the window; only the two rows' attributes change.
void StepBar(ListState& list, int step) {
  list.Selection += step;
  list.BarRow = MoveBar(Bar, list.BarRow, list.BarRow + step);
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
    ParkCursor(Bar, list.BarRow);
    const ConsoleInput input = NextInput();
    if (!input.IsMouse()) return input.Code;
    const MouseEvent& mouse = input.Mouse;
    if (IsClick(mouse) && OnFrameBeside(mouse, 1) && list.Top > 1)
      return TakeAsKey({KeyCode::Extended, ScanCode::Up});
    if (IsClick(mouse) && OnFrameBeside(mouse, WindowRows) && list.Top < LastTop)
      return TakeAsKey({KeyCode::Extended, ScanCode::Down});
    const int code = ActOnListMouse(Bar, Area, list.BarRow, mouse);
    list.Selection = list.Top + list.BarRow - 1;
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
    // Each code by itself (see NextKey): capital H and P move the bar too.
    switch (NextPickerKey(list)) {
      case ScanCode::Down:
        if (list.BarRow < WindowRows) {
          StepBar(list, 1);
        } else if (list.Selection < Entries) {
          ++list.Selection;
          ++list.Top;
          redraw = true;
        }
        break;
      case ScanCode::Up:
        if (list.BarRow > 1) {
          StepBar(list, -1);
        } else if (list.Selection > 1) {
          --list.Selection;
          --list.Top;
          redraw = true;
        }
        break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: done = true; break;
      default: break;
    }
  }

  // Escape in the name box leaves the choice and the name as they were.
  if (list.Selection <= SystemTypeCount)
    systemCode = std::uint8_t(list.Selection);
  else if (AskOtherName(" System type ", otherSystem))
    systemCode = 0;
  RestoreScreen(DialogSlot);
}
