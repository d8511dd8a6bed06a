#include "dialogs/modem_checklist.h"

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr std::uint8_t MarkColumn = 5;
constexpr std::uint8_t LabelColumn = 6;
constexpr std::string_view Mark = "\xFB";

// The key help over the bottom frame line; the blue dashes keep the line running between
// the two texts.
constexpr std::string_view KeyHelp =
    " |14Space to Toggle |01\xC4\xC4\xC4\xC4\xC4\xC4\xC4 |14Escape to Quit ";

// The whole inside of the box, the mark included; row 1 of the list stands on screen row 4.
constexpr ListBar Bar{.Column = 5, .Width = 47, .FirstRow = 4};
constexpr BarMoves Moves{.Entries = CapabilityRowCount, .Ends = BarEnds::Stop, .Paging = true};
constexpr ListArea Area{Bar.Column, Bar.Column + Bar.Width - 1, CapabilityRowCount};

// The mark is written in the bar's colours; leaving the row repaints it with the label.
void Switch(const CapabilityRow& row, int selection, std::uint32_t& flags) {
  flags ^= std::uint32_t(1) << row.Number;
  FastWrite(MarkColumn, ScreenRowOfEntry(Bar, selection), 31,
            HasCapability(flags, row.Number) ? Mark : " ");
}

}  // namespace

void EditModemCapabilities(std::span<const CapabilityRow, CapabilityRowCount> rows,
                           std::uint32_t& modemFlags) {
  SaveScreen(DialogSlot);
  DrawBox(4, 3, 52, 24, 1);
  WritePipe(8, 24, KeyHelp);
  for (int row = 1; row <= CapabilityRowCount; ++row)
    FastWrite(LabelColumn, ScreenRowOfEntry(Bar, row), 15, rows[row - 1].Label);
  for (int row = 1; row <= CapabilityRowCount; ++row)
    if (HasCapability(modemFlags, rows[row - 1].Number))
      FastWrite(MarkColumn, ScreenRowOfEntry(Bar, row), 15, Mark);
  int selection = 1;
  PaintBar(Bar, selection);

  bool done = false;
  while (!done) {
    // Each code by itself (see NextKey): capital H, P, G, I, O, Q move the bar too, and
    // Alt+D switches like Space. A click on a row moves the bar there and switches it.
    switch (const std::uint8_t key = NextListKey(Bar, Area, selection, KeyCode::Space)) {
      case KeyCode::Enter:
      case KeyCode::CtrlEnter:
      case KeyCode::Space: Switch(rows[selection - 1], selection, modemFlags); break;
      case KeyCode::Escape: done = true; break;
      default: selection = MoveBarFor(Bar, Moves, selection, key); break;
    }
  }
  RestoreScreen(DialogSlot);
}
