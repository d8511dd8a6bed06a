#include "dialogs/baud_picker.h"

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr std::uint8_t TextColumn = 15;
constexpr std::uint8_t BarColumn = 14;
constexpr std::uint8_t BarWidth = 7;  // the whole inside of the box

// Row 1 of the list stands on screen row 11.
constexpr ListBar Bar{BarColumn, BarWidth, 11};

}  // namespace

void PickBaud(std::span<const BaudRate, BaudRateCount> rates, std::uint16_t& maxBaud) {
  SaveScreen(DialogSlot);
  DrawBox(13, 10, 21, 21, 1);
  for (int row = 1; row <= BaudRateCount; ++row)
    FastWrite(TextColumn, ScreenRowOfEntry(Bar, row), 15, rates[row - 1].Text);
  int selection = 1;
  PaintBar(Bar, selection);

  bool done = false;
  while (!done) {
    // Each code by itself (see NextKey): capital H and P move the bar too.
    switch (NextKey()) {
      case ScanCode::Up:
        if (selection > 1) selection = MoveBar(Bar, selection, selection - 1);
        break;
      case ScanCode::Down:
        if (selection < BaudRateCount) selection = MoveBar(Bar, selection, selection + 1);
        break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter:
        maxBaud = rates[selection - 1].Rate;
        done = true;
        break;
      default: break;
    }
  }
  RestoreScreen(DialogSlot);
}
