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

// Row 1 of the list stands on screen row 6.
constexpr ListBar Bar{BarColumn, BarWidth, 6};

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
    FastWrite(NameColumn, ScreenRowOfEntry(Bar, row), 15,
              row <= MailerCount ? names[row - 1] : OtherEntry);
  int selection = 1;
  PaintBar(Bar, selection);

  bool done = false;
  while (!done) {
    // The scan code after the 0 (see NextKey): capital H and P do nothing here.
    switch (NextKey()) {
      case KeyCode::Extended: ActOnScanCode(selection, NextKey()); break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: done = true; break;
      default: break;
    }
  }

  if (selection <= MailerCount) {
    mailerCode = std::uint8_t(selection);
  } else {
    mailerCode = 0;
    AskOtherName(" Mailer type ", otherMailer);
  }
  RestoreScreen(DialogSlot);
}
