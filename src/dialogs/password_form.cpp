#include "dialogs/password_form.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/input_line.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

struct PasswordRow {
  std::string_view Label;  // 18 characters, so that the value starts at column 25
  std::uint8_t MaxLen;     // what may be typed; never more than the field holds
};

constexpr std::array<PasswordRow, PasswordCount> PasswordRows = {{
    {"Session         : ", 8},
    {"Echomail Packets: ", 8},
    {"Message AreaMgr : ", 16},
    {"File echo       : ", 16},
    {"Filebone AreaMgr: ", 16},
}};

constexpr std::uint8_t LabelColumn = 7;
constexpr std::uint8_t ValueColumn = 25;
constexpr std::uint8_t BarColumn = 6;
constexpr std::uint8_t BarWidth = 18;  // the blank before the label, and 17 of its characters
constexpr std::uint8_t CaptionAttr = 14;
constexpr std::uint8_t TextAttr = 15;
constexpr std::uint8_t BarAttr = 31;

static_assert([] {
  for (const PasswordRow& row : PasswordRows)
    if (row.Label.size() != ValueColumn - LabelColumn || row.MaxLen > PasswordCapacity)
      return false;
  return true;
}());

// Row i stands on screen row i + 8.
constexpr std::uint8_t ScreenRowOf(int row) {
  return std::uint8_t(row + 8);
}

void DrawPasswordBox(const PasswordFields& passwords) {
  DrawBox(5, 8, 75, 14, 1);
  FastWrite(7, 8, CaptionAttr, " please enter desired passwords ");
  FastWrite(58, 8, CaptionAttr, " escape to quit ");
  for (int i = 1; i <= PasswordCount; ++i) {
    const std::string dots(passwords[i - 1]->Length, '.');
    FastWrite(LabelColumn, ScreenRowOf(i), TextAttr, std::string(PasswordRows[i - 1].Label) + dots);
  }
}

// Types the password afresh, echoed as full stops; Enter on an empty input empties it, and
// Escape leaves it and its dots as they were.
void TypePassword(Password& password, int i) {
  ShowCursor();
  SetCursor(ValueColumn, ScreenRowOf(i));
  const LineInput typed =
      InputLine(PasswordRows[i - 1].MaxLen, "", " ", InputUpperCase | InputDotEcho);
  if (typed) password.Assign(*typed);
  HideCursor();
}

constexpr ListBar Bar{BarColumn, BarWidth, ScreenRowOf(1), TextAttr, BarAttr};

}  // namespace

void EditPasswords(const PasswordFields& passwords) {
  SaveScreen(DialogSlot);
  DrawPasswordBox(passwords);
  int selected = 1;
  PaintBar(Bar, selected);
  for (;;) {
    // Each code by itself: an arrow's 0 is dropped and its scan code moves the bar, as do
    // the capital letters H and P of the same codes.
    switch (NextKey()) {
      case KeyCode::Escape: RestoreScreen(DialogSlot); return;
      case ScanCode::Up:
        selected = MoveBar(Bar, selected, WrappedUp(selected, PasswordCount));
        break;
      case ScanCode::Down:
        selected = MoveBar(Bar, selected, WrappedDown(selected, PasswordCount));
        break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: TypePassword(*passwords[selected - 1], selected); break;
      default: break;
    }
  }
}
