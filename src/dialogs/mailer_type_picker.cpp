#include "dialogs/mailer_type_picker.h"

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr int Rows = MailerCount + 1;  // the mailers, then "Other..."
constexpr std::uint8_t NameColumn = 6;

// The whole inside of the box; row 1 of the list stands on screen row 6.
constexpr ListBar Bar{.Column = 5, .Width = 19, .FirstRow = 6};
constexpr BarMoves Moves{.Entries = Rows, .Ends = BarEnds::Wrap, .Paging = true};
constexpr ListArea Area{Bar.Column, Bar.Column + Bar.Width - 1, Rows};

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
    switch (NextListKey(Bar, Area, selection)) {
      case KeyCode::Extended: selection = MoveBarFor(Bar, Moves, selection, NextKey()); break;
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
