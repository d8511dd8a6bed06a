#include "dialogs/baud_picker.h"

#include "dialogs/list_bar.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr std::uint8_t TextColumn = 15;

// The whole inside of the box; row 1 of the list stands on screen row 11.
constexpr ListBar Bar{.Column = 14, .Width = 7, .FirstRow = 11};
constexpr BarMoves Moves{.Entries = BaudRateCount, .Ends = BarEnds::Stop, .Paging = false};
constexpr ListArea Area{Bar.Column, Bar.Column + Bar.Width - 1, BaudRateCount};

}  // namespace

void PickBaud(std::span<const BaudRate, BaudRateCount> rates, std::uint16_t& maxBaud) {
  SaveScreen(DialogSlot);
  DrawBox(13, 10, 21, 21, 1);
  for (int row = 1; row <= BaudRateCount; ++row)
    FastWrite(TextColumn, ScreenRowOfEntry(Bar, row), 15, rates[row - 1].Text);
  int selection = 1;
  // Capital H and P move the bar too; Escape is no way out, only a rate ends the picker.
  while (!ChooseEntry(Bar, Area, Moves, selection)) {
  }
  maxBaud = rates[selection - 1].Rate;
  RestoreScreen(DialogSlot);
}
