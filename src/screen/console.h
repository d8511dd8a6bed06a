// The console: keys, the cursor, the current text attribute, text written at the cursor,
// and the ends of the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"

// The current text attribute: every clearing and all text written at the cursor use it.
extern std::uint8_t TextAttribute;

// Starts the console: text mode 80 x 25 (a blank page), TextAttribute from the cell under
// the cursor, Ctrl-Break checking on, an empty key queue.
void ConsoleStart();

// Switches Ctrl-Break checking off; Ctrl-Break then reaches NextKey as code 3. (Checking is
// never on in practice: the terminal is in raw mode, so Ctrl+C always arrives as 3.)
void CtrlBreakCheckingOff();

// How the loops take a key's codes. Most act on each code by itself: the 0 of an extended
// key matches none of their cases and is dropped, and the scan code after it is taken like a
// character code, so that a capital letter of the same code acts like the key (H, P, G, I,
// O, Q like Up, Down, Home, PgUp, End, PgDn; Alt+D, scan code 32, like Space) and in a
// typed field an arrow's scan code comes as a letter. The mailer picker and the Reasons editor
// read the scan code after the 0 with a second call instead, so that a letter there is only
// a letter. Each loop says which way it reads.
//
// Waits for a key and returns one code per call: an extended key gives 0, then its scan code.
// Mouse events are passed over.
std::uint8_t NextKey();

// One input of NextInput: a code as NextKey returns it, or a mouse event.
struct ConsoleInput {
  std::uint8_t Code = 0;
  MouseEvent Mouse{};  // Action None: the input is Code
  bool IsMouse() const { return Mouse.Action != MouseAction::None; }
};

// As NextKey, but a mouse event comes back as well, in its place among the keys, for the
// loops that act on clicks. A release of the left button on the cell where it was pressed
// comes back as a Click in place of the release.
ConsoleInput NextInput();

// A press and a release of the left button on one cell: what the program takes for a click.
// The other buttons, the presses and releases by themselves and the drags mean nothing to it.
constexpr bool IsClick(const MouseEvent& mouse) {
  return mouse.Action == MouseAction::Click && mouse.Button == MouseButton::Left;
}

// Takes key as if it had just been read: returns its first code as NextKey would, and keeps
// the scan code of an extended key for the next read. For a mouse event that acts as a key.
std::uint8_t TakeAsKey(HostKey key);

// The wheel acts as the Up and Down keys: a step of it is taken as that key (TakeAsKey) and
// its first code comes back; -1 for any other mouse event.
int TakeWheelAsKey(const MouseEvent& mouse);

// While an idle action is set, a wait for input that sees none for idleMs runs it once;
// the next input arms it again. For work that must follow the last key soon, but not on
// every key.
void SetIdleAction(void (*action)(), std::uint32_t idleMs);
void ClearIdleAction();

// Moves the cursor (1-based, whole screen); a position off the screen is ignored.
void SetCursor(std::uint8_t column, std::uint8_t row);
// The same onto the first cell of the highlighted entry of a bar, width cells long, so
// that the host can write that entry last and whole.
void SetFocus(std::uint8_t column, std::uint8_t row, std::uint8_t width);
std::uint8_t CursorColumn();
std::uint8_t CursorRow();

// Blanks every cell in TextAttribute and puts the cursor at column 1, row 1.
void ClearScreen();

// Writes at the cursor in TextAttribute: wraps after column 80, scrolls below row 25;
// 8 moves left (not past column 1), 13 to column 1, 10 down one row, 7 rings the bell.
void ConsoleWrite(std::string_view text);
void ConsoleWrite(char ch);
void ConsoleWriteLine(std::string_view text);

// Ends the process with an exit code. A non-empty note says why, on standard error.
[[noreturn]] void EndRun(int exitCode, std::string_view note = {});

// The error stop: "Runtime error NNN at SSSS:OOOO." at the cursor, then the end of the run
// with the code as exit code. A non-empty note says in words what failed, on standard error.
[[noreturn]] void ErrorStop(int code, std::uint32_t location, std::string_view note = {});
