// The console: keys, the cursor, the current text attribute, text written at the cursor,
// and the ends of the run.
#pragma once

#include <cstdint>
#include <string_view>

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
std::uint8_t NextKey();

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

// Ends the process with an exit code.
[[noreturn]] void EndRun(int exitCode);

// The error stop: "Runtime error NNN at SSSS:OOOO." at the cursor, then the end of the run
// with the code as exit code. A non-empty note says in words what failed, on standard error.
[[noreturn]] void ErrorStop(int code, std::uint32_t location, std::string_view note = {});
