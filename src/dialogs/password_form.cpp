#include "dialogs/password_form.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/list_bar.h"
#include "screen/console.h"
#include "screen/input_line.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

// 18 characters each, so that the value starts at column 25.
constexpr std::array<std::string_view, PasswordCount> SubformLabels = {
    "Session         : ", "Echomail Packets: ", "Message AreaMgr : ",
    "File echo       : ", "Filebone AreaMgr: ",
};

constexpr std::uint8_t LabelColumn = 7;
constexpr std::uint8_t ValueColumn = 25;
constexpr std::uint8_t CaptionAttr = 14;
constexpr std::uint8_t TextAttr = 15;
constexpr std::uint8_t BarAttr = 31;

// The blank before the label, and 17 of its characters; row 1 stands on screen row 9.
constexpr ListBar Bar{
    .Column = 6, .Width = 18, .FirstRow = 9, .TextAttr = TextAttr, .BarAttr = BarAttr};
constexpr BarMoves Moves{.Entries = PasswordCount, .Ends = BarEnds::Wrap, .Paging = false};
constexpr ListArea Area{6, 74, PasswordCount};  // the inside of the box

static_assert([] {
  for (std::string_view label : SubformLabels)
    if (label.size() != ValueColumn - LabelColumn) return false;
  for (const FieldRule& rule : PasswordRules)
    if (rule.MaxLen > PasswordCapacity) return false;  // what may be typed fits the field
  return true;
}());

void DrawPasswordBox(const PasswordFields& passwords) {
  DrawBox(5, 8, 75, 14, 1);
  FastWrite(7, 8, CaptionAttr, " please enter desired passwords ");
  FastWrite(58, 8, CaptionAttr, " escape to quit ");
  for (int i = 1; i <= PasswordCount; ++i) {
    const std::string dots(passwords[i - 1]->Length, '.');
    FastWrite(LabelColumn, ScreenRowOfEntry(Bar, i), TextAttr,
              std::string(SubformLabels[i - 1]) + dots);
  }
}

// Types the password afresh, echoed as full stops; Enter on an empty input empties it, and
// Escape leaves it and its dots as they were.
void TypePassword(Password& password, int i) {
  ShowCursor();
  SetCursor(ValueColumn, ScreenRowOfEntry(Bar, i));
  const LineInput typed = InputField(PasswordRules[i - 1]);
  if (typed) password.Assign(*typed);
  HideCursor();
}

}  // namespace

void EditPasswords(const PasswordFields& passwords) {
  SaveScreen(DialogSlot);
  DrawPasswordBox(passwords);
  int selection = 1;
  // Capital H and P move the bar too; Enter types the password afresh, Escape leaves.
  while (ChooseEntry(Bar, Area, Moves, selection))
    TypePassword(*passwords[selection - 1], selection);
  RestoreScreen(DialogSlot);
}
