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
constexpr std::uint8_t BarColumn = 5;
constexpr std::uint8_t BarWidth = 25;  // the whole inside of the box
constexpr std::uint8_t ArrowAttr = 9, FrameAttr = 1;

// Window row r stands on screen row r + 4.
constexpr std::uint8_t ScreenRowOf(int windowRow) {
  return std::uint8_t(windowRow + 4);
}

// The bar moves over the window's rows, not the list's entries.
constexpr ListBar Bar{BarColumn, BarWidth, ScreenRowOf(1)};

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
  FastWrite(LeftFrame, ScreenRowOf(windowRow), attr, std::string_view(&ch, 1));
  FastWrite(RightFrame, ScreenRowOf(windowRow), attr, std::string_view(&ch, 1));
}

void DrawWindow(const ListState& list, std::span<const std::string_view, SystemTypeCount> names) {
  MarkFrame(1, list.Top > 1, '\x18');
  MarkFrame(WindowRows, list.Top < LastTop, '\x19');
  ClearWindow(5, ScreenRowOf(1), 29, ScreenRowOf(WindowRows));
  for (int row = 1; row <= WindowRows; ++row) {
    const int entry = list.Top + row - 1;
    FastWrite(NameColumn, ScreenRowOf(row), 15,
              entry <= SystemTypeCount ? names[entry - 1] : OtherEntry);
  }
  PaintBar(Bar, list.BarRow);
}

// Moves the bar one row inside the window; only the two rows' attributes change.
void StepBar(ListState& list, int step) {
  list.Selection += step;
  list.BarRow = MoveBar(Bar, list.BarRow, list.BarRow + step);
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
    // Each code by itself: the 0 of an extended key is dropped and its scan code acts like
    // a character, so capital H and P move the bar like Up and Down.
    switch (NextKey()) {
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
