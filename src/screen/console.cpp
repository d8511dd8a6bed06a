#include "screen/console.h"

#include <deque>
#include <string>

#include "host/host.h"
#include "host/key_codes.h"
#include "runtime/decimal_text.h"
#include "screen/video.h"

std::uint8_t TextAttribute = DefaultAttribute;

namespace {

std::deque<HostKey> KeyQueue;
bool PendingScan = false;  // the last NextKey returned the 0 of an extended key
std::uint8_t PendingScanCode = 0;

struct IdleState {
  void (*Action)() = nullptr;
  std::uint32_t Ms = 0;
  bool Armed = false;  // no run since the last input
};

IdleState Idle;

// The cell where the left button went down, while it is held; a release there is a click.
struct HeldButton {
  bool Held = false;
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
};

HeldButton LeftButton;

// A release of the left button on the cell of its press becomes a click. The release form
// of old terminals names no button: it ends whatever press was held.
MouseEvent PairPressAndRelease(MouseEvent mouse) {
  if (mouse.Action == MouseAction::Press && mouse.Button == MouseButton::Left) {
    LeftButton = {true, mouse.Column, mouse.Row};
  } else if (mouse.Action == MouseAction::Release) {
    const bool released = mouse.Button == MouseButton::Left || mouse.Button == MouseButton::Unknown;
    if (released && LeftButton.Held && LeftButton.Column == mouse.Column &&
        LeftButton.Row == mouse.Row) {
      mouse.Action = MouseAction::Click;
      mouse.Button = MouseButton::Left;
    }
    if (released) LeftButton = {};
  } else if (mouse.Action == MouseAction::Drag && mouse.Button == MouseButton::Left) {
    LeftButton = {};  // a drag, wherever it ends, is no click
  }
  return mouse;
}

// Shows the page and waits until the queue holds an input, running the idle action once
// when none comes in time.
void WaitForInput() {
  HostPresent(CurrentFrame());
  while (KeyQueue.empty()) {
    if (Idle.Action != nullptr && Idle.Armed) {
      if (HostReadKeys(KeyQueue, int(Idle.Ms))) break;
      Idle.Armed = false;
      Idle.Action();
      HostPresent(CurrentFrame());
    } else {
      HostReadKeys(KeyQueue);
    }
  }
  Idle.Armed = true;
}

void StoreAtCursor(std::uint8_t ch) {
  const int offset = CellOffset(HardwareCursor.Column, HardwareCursor.Row);
  VideoMemory[offset] = ch;
  VideoMemory[offset + 1] = TextAttribute;
}

void ScrollUp() {
  for (int row = 1; row < PageRows; ++row)
    for (int i = 0; i < PageColumns * 2; ++i)
      VideoMemory[CellOffset(1, row) + i] = VideoMemory[CellOffset(1, row + 1) + i];
  for (int column = 1; column <= PageColumns; ++column) {
    VideoMemory[CellOffset(column, PageRows)] = ' ';
    VideoMemory[CellOffset(column, PageRows) + 1] = TextAttribute;
  }
}

void LineFeed() {
  if (HardwareCursor.Row < PageRows)
    ++HardwareCursor.Row;
  else
    ScrollUp();
}

void WriteOne(std::uint8_t ch) {
  FocusWidth = 0;  // the cursor leaves the bar it stood on
  switch (ch) {
    case 7: HostBell(); return;
    case 8:
      if (HardwareCursor.Column > 1) --HardwareCursor.Column;
      return;
    case 10: LineFeed(); return;
    case 13: HardwareCursor.Column = 1; return;
    default:
      StoreAtCursor(ch);
      if (HardwareCursor.Column < PageColumns) {
        ++HardwareCursor.Column;
      } else {
        HardwareCursor.Column = 1;
        LineFeed();
      }
  }
}

}  // namespace

void ConsoleStart() {
  ResetVideo();
  KeyQueue.clear();
  PendingScan = false;
  Idle = IdleState{};
  LeftButton = {};
  TextAttribute = VideoMemory[CellOffset(HardwareCursor.Column, HardwareCursor.Row) + 1] & 0x7F;
}

void CtrlBreakCheckingOff() {}

namespace {

ConsoleInput TakeInput() {
  if (PendingScan) {
    PendingScan = false;
    return {PendingScanCode};
  }
  if (KeyQueue.empty()) WaitForInput();
  const HostKey key = KeyQueue.front();
  KeyQueue.pop_front();
  if (key.IsMouse()) return {0, PairPressAndRelease(key.Mouse)};
  return {TakeAsKey(key)};
}

}  // namespace

ConsoleInput NextInput() {
  const ConsoleInput input = TakeInput();
  // A bar's focus holds for the wait it was set for: the loop of a bar sets it again before
  // each wait, and a prompt drawn over the page has none.
  FocusWidth = 0;
  return input;
}

std::uint8_t TakeAsKey(HostKey key) {
  if (key.Char != 0) return key.Char;
  PendingScan = true;
  PendingScanCode = key.Scan;
  return KeyCode::Extended;
}

int TakeWheelAsKey(const MouseEvent& mouse) {
  switch (mouse.Action) {
    case MouseAction::WheelUp: return TakeAsKey({KeyCode::Extended, ScanCode::Up});
    case MouseAction::WheelDown: return TakeAsKey({KeyCode::Extended, ScanCode::Down});
    default: return -1;
  }
}

std::uint8_t NextKey() {
  for (;;) {
    const ConsoleInput input = NextInput();
    if (!input.IsMouse()) return input.Code;
  }
}

void SetIdleAction(void (*action)(), std::uint32_t idleMs) {
  Idle = {action, idleMs, true};
}

void ClearIdleAction() {
  Idle = IdleState{};
}

void SetCursor(std::uint8_t column, std::uint8_t row) {
  if (column < 1 || column > PageColumns || row < 1 || row > PageRows) return;
  HardwareCursor.Column = column;
  HardwareCursor.Row = row;
  FocusWidth = 0;
}

void SetFocus(std::uint8_t column, std::uint8_t row, std::uint8_t width) {
  SetCursor(column, row);
  if (HardwareCursor.Column == column && HardwareCursor.Row == row) FocusWidth = width;
}

std::uint8_t CursorColumn() {
  return HardwareCursor.Column;
}
std::uint8_t CursorRow() {
  return HardwareCursor.Row;
}

void ClearScreen() {
  for (int i = 0; i < PageBytes; i += 2) {
    VideoMemory[i] = ' ';
    VideoMemory[i + 1] = TextAttribute;
  }
  HardwareCursor.Column = 1;
  HardwareCursor.Row = 1;
  FocusWidth = 0;
}

void ConsoleWrite(std::string_view text) {
  for (char ch : text) WriteOne(static_cast<std::uint8_t>(ch));
}

void ConsoleWrite(char ch) {
  WriteOne(static_cast<std::uint8_t>(ch));
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\r\n");
}

namespace {

// Four hexadecimal digits in capitals, as a segment or an offset is written.
std::string HexWord(std::uint32_t word) {
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, word >>= 4) text[std::size_t(i)] = "0123456789ABCDEF"[word & 0xF];
  return text;
}

}  // namespace

void EndRun(int exitCode, std::string_view note) {
  HostEndRun(exitCode, CurrentFrame(), note);
}

void ErrorStop(int code, std::uint32_t location, std::string_view note) {
  ConsoleWriteLine("Runtime error " + DecimalText(std::uint64_t(code), 3) + " at " +
                   HexWord(location >> 16) + ":" + HexWord(location & 0xFFFF) + ".");
  HostEndRun(code, CurrentFrame(), note);
}
