// Moving the terminal's cursor in as few bytes as possible.
#pragma once

#include <string>

namespace zud::host {

// Where the terminal's cursor is; 0 means not known. After the last column has been
// written the column is not known: terminals differ in whether the cursor stays on it.
struct CursorPos {
  int Column = 0;
  int Row = 0;
};

// Appends the shortest sequence that takes the cursor from at to (column, row): a
// cursor position, relative moves, or a carriage return and relative moves. It writes no
// characters; writing through cells that stay the same is for the caller to weigh. Without
// backspace, no backspace moves it left (a screen reader takes one for erasing what it
// passes over).
void MoveCursor(std::string& out, CursorPos at, int column, int row, bool backspace = true);

// The same as a cursor position sequence alone (CUP), for when nothing is known.
void PositionCursor(std::string& out, int column, int row);

}  // namespace zud::host
