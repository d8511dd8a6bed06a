// The whole program on arbitrary keys, in-process through the scripted host. Each time the
// program waits for a key it checks what must hold whatever was typed or clicked: the
// cursor on the screen, every text of the record within its maximum (a Reasons line within
// the 80 columns of the screen), and the dialogs' save slot empty again whenever the form's
// own loop has the keyboard, which holds for every dialog and for the Reasons editor, as
// each returns to the form.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/application.h"
#include "app/run.h"
#include "fuzz_check.h"
#include "screen/save_slots.h"
#include "screen/video.h"
#include "support/page_view.h"
#include "support/scripted_host.h"
#include "support/working_temp_directory.h"

namespace {

constexpr std::size_t ReasonLineMax = 80;

// A text over its maximum; number tells which of a list it is (from 1), or is 0.
template <std::size_t N>
void CheckText(const ShortString<N>& text, const char* name, int number = 0, std::size_t max = N) {
  if (text.Length <= max) return;
  std::string what = name;
  if (number) what += ' ' + std::to_string(number);
  Violated(what + " holds " + std::to_string(text.Length) + " characters, over " +
           std::to_string(max));
}

void CheckRecord() {
  const ApplicationRecord& a = Application;
  for (int i = 0; i < TextFieldCount; ++i)
    CheckText(a.TextFields[std::size_t(i)], "text field", i + 1);
  CheckText(a.SessionPassword, "the session password");
  CheckText(a.PacketPassword, "the packet password");
  CheckText(a.AreafixPassword, "the areafix password");
  CheckText(a.AllfixPassword, "the allfix password");
  CheckText(a.FilebonePassword, "the filebone password");
  CheckText(a.OtherMailer, "the other mailer");
  CheckText(a.OtherSystem, "the other system");
  for (int i = 0; i < NetCount; ++i) {
    CheckText(a.Nets[std::size_t(i)].NetName, "net name", i + 1);
    CheckText(a.Nets[std::size_t(i)].Aka, "net address", i + 1);
  }
  for (int i = 0; i < ReasonLineCount; ++i)
    CheckText(a.Reasons[std::size_t(i)], "reasons line", i + 1, ReasonLineMax);
}

// Whether the form's own loop has the keyboard, read from the page: the cursor hidden (a
// typed row shows it) and the form's frame whole, which every dialog, the save prompt and
// the Reasons editor cover in part.
bool FormAlone() {
  constexpr int Left = 15, Top = 5, Right = 65, Bottom = 20;
  constexpr std::uint8_t FrameAttr = 1;
  if (CursorVisible(HardwareCursor)) return false;
  const auto frameCell = [](int column, int row, std::uint8_t ch) {
    return CharAt(column, row) == ch && AttrAt(column, row) == FrameAttr;
  };
  for (int column = Left + 1; column < Right; ++column)
    if (!frameCell(column, Top, 0xC4) || !frameCell(column, Bottom, 0xC4)) return false;
  for (int row = Top + 1; row < Bottom; ++row)
    if (!frameCell(Left, row, 0xB3) || !frameCell(Right, row, 0xB3)) return false;
  return frameCell(Left, Top, 0xDA) && frameCell(Right, Top, 0xBF) &&
         frameCell(Left, Bottom, 0xC0) && frameCell(Right, Bottom, 0xD9);
}

void CheckState() {
  Scripted.Presented.clear();  // the frames are not looked at; keep memory flat
  const CursorState& cursor = HardwareCursor;
  if (cursor.Column < 1 || cursor.Column > PageColumns || cursor.Row < 1 || cursor.Row > PageRows)
    Violated("the cursor is off the screen: column " + std::to_string(cursor.Column) + ", row " +
             std::to_string(cursor.Row));
  CheckRecord();
  if (FormAlone() && SlotFilled(DialogSlot))
    Violated("the form reads its keys while the dialogs' save slot is still filled");
}

// The mouse events that a 0 followed by one of these bytes stands for, over the cell of the
// two bytes after it.
constexpr std::uint8_t FirstMouseByte = 0xF8;
const HostKey MouseEvents[] = {
    Mouse(MouseAction::Press, 1, 1),   Mouse(MouseAction::Press, 1, 1, MouseButton::Right),
    Mouse(MouseAction::Release, 1, 1), Mouse(MouseAction::Drag, 1, 1),
    Mouse(MouseAction::WheelUp, 1, 1), Mouse(MouseAction::WheelDown, 1, 1),
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static WorkingTempDirectory scratch;  // a saving run writes its file here
  return 0;
}

// Each byte is a key's character code; a 0 is an extended key whose scan code is the next
// byte, or, for a byte from FirstMouseByte on, a mouse event over the cell of the next two.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetProgramState();
  Scripted.BeforeEachKey = CheckState;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      Scripted.Keys.push_back({data[i], 0});
    } else if (i + 3 < size && data[i + 1] >= FirstMouseByte &&
               data[i + 1] - FirstMouseByte < int(std::size(MouseEvents))) {
      HostKey event = MouseEvents[data[i + 1] - FirstMouseByte];
      event.Mouse.Column = std::max<std::uint8_t>(data[i + 2], 1);
      event.Mouse.Row = std::max<std::uint8_t>(data[i + 3], 1);
      Scripted.Keys.push_back(event);
      i += 3;
    } else if (i + 1 < size) {
      Scripted.Keys.push_back({0, data[++i]});
    }
  }
  try {
    RunProgram();
  } catch (const KeysExhausted&) {
  } catch (const RunEnded&) {
    if (SlotFilled(DialogSlot)) Violated("the run ended with the dialogs' save slot filled");
  }
  CheckState();
  return 0;
}
