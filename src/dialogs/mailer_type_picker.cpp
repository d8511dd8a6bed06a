#include "dialogs/mailer_type_picker.h"

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr int Rows = MailerCount + 1;  // the mailers, then "Other..."
constexpr std::uint8_t NameColumn = 6;
constexpr std::uint8_t BarColumn = 5;
constexpr std::uint8_t BarWidth = 19;  // the whole inside of the box

// Row k of the list stands on screen row k + 5.
constexpr std::uint8_t ScreenRowOf(int row) {
  return std::uint8_t(row + 5);
}

constexpr ListBar Bar{BarColumn, BarWidth, ScreenRowOf(1)};

// The key after the 0 of an extended key.
void ActOnScanCode(int& selection, std::uint8_t scan) {
  switch (scan) {
    case ScanCode::Home:
    case ScanCode::PgUp:
      if (selection != 1) selection = MoveBar(Bar, selection, 1);
      break;
    case ScanCode::End:
    case ScanCode::PgDn:
      if (selection != Rows) selection = MoveBar(Bar, selection, Rows);
      break;
    case ScanCode::Up: selection = MoveBar(Bar, selection, WrappedUp(selection, Rows)); break;
    case ScanCode::Down: selection = MoveBar(Bar, selection, WrappedDown(selection, Rows)); break;
    default: break;
  }
}

}  // namespace

void PickMailerType(std::span<const std::string_view, MailerCount> names, std::uint8_t& mailerCode,
                    ShortString<OtherNameLength>& otherMailer) {
  SaveScreen(DialogSlot);
  DrawBox(4, 5, 24, 20, 1);
  for (int row = 1; row <= Rows; ++row)
    FastWrite(NameColumn, ScreenRowOf(row), 15, row <= MailerCount ? names[row - 1] : OtherEntry);
  int selection = 1;
  PaintBar(Bar, selection);

  bool done = false;
  while (!done) {
    // Unlike the other pickers, this one reads the scan code after the 0 itself, so a
    // capital H or P is only a letter here and does nothing.
    switch (NextKey()) {
      case KeyCode::Extended: ActOnScanCode(selection, NextKey()); break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: done = true; break;
      default: break;
    }
  }

  // Escape in the name box leaves the choice and the name as they were.
  if (selection <= MailerCount)
    mailerCode = std::uint8_t(selection);
  else if (AskOtherName(" Mailer type ", otherMailer))
    mailerCode = 0;
  RestoreScreen(DialogSlot);
}
