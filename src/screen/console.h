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
// loops that act on clicks.
ConsoleInput NextInput();

// While an idle action is set, a wait for input that sees none for idleMs runs it once;
// the next input arms it again. For work that must follow the last key soon, but not on
// every key.
void SetIdleAction(void (*action)(), std::uint32_t idleMs);
void ClearIdleAction();

// Moves the cursor (1-based, whole screen); a position off the screen is ignored.
void SetCursor(std::uint8_t column, std::uint8_t row);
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
