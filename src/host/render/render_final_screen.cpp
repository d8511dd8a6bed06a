// The page as it stays on the normal screen after the run.
#include <algorithm>
#include <string>

#include "host/render/render_look.h"
#include "host/render/render_pen.h"
#include "host/render/render_sequences.h"
#include "host/render/renderer.h"

namespace zud::host {

namespace {

// The last column of row that shows something: trailing blanks on black are dropped.
int LastShownColumn(const Frame& frame, int row) {
  for (int column = PageColumns; column >= 1; --column) {
    const int offset = CellOffset(column, row);
    const std::uint8_t ch = frame.Cells[offset];
    const bool blank = ch == 0 || ch == ' ' || ch == 0xFF;
    if (!blank || (frame.Cells[offset + 1] & 0x70) != 0) return column;
  }
  return 0;
}

// The last row that shows something, or 0 for a blank page.
int LastShownRow(const Frame& frame) {
  int row = PageRows;
  while (row >= 1 && LastShownColumn(frame, row) == 0) --row;
  return row;
}

}  // namespace

std::string RenderFinalScreen(const Frame& frame, const TerminalCaps& caps) {
  std::string out;
  AppendFinalScreen(out, frame, caps);
  return out;
}

void AppendFinalScreen(std::string& out, const Frame& frame, const TerminalCaps& caps) {
  // Where the page may still be on the screen, the screen is erased and written from the top,
  // so that nothing of the page is left. (Erased first: an erase after a row of 80 would
  // take its last character on a terminal of that width.)
  out += '\r';
  out += ResetPen;
  if (caps.MayLackAltScreen) {
    out += CursorHome;
    out += EraseBelow;
  }
  PenState pen{true, {}};
  // A hidden cursor may stand anywhere (on a bar): the rows then run down to the last one
  // that shows something.
  const bool visible = CursorVisible(frame.Cursor);
  const int lastRow = !visible               ? LastShownRow(frame)
                      : frame.Cursor.Row < 1 ? 1
                                             : std::min<int>(frame.Cursor.Row, PageRows);
  for (int row = 1; row <= lastRow; ++row) {
    const int last = LastShownColumn(frame, row);
    for (int column = 1; column <= last; ++column) {
      const int offset = CellOffset(column, row);
      CellLook look = LookOf(frame.Cells[offset], frame.Cells[offset + 1], caps);
      // The start attribute becomes the terminal's own colours, so that the text reads
      // like the rest of the scrollback.
      if (frame.Cells[offset + 1] == DefaultAttribute) look.Colors = Pen{};
      SetPen(out, pen, look, caps.Colors);
      AppendGlyph(out, look.Char);
    }
    out += ResetPen;
    pen.Current = Pen{};
    if (row < lastRow) out += "\r\n";
  }
  out += '\r';
  // A hidden cursor marks no place: the shell's prompt goes below the last row written.
  if (!visible) {
    if (lastRow > 0) out += '\n';
  } else if (frame.Cursor.Column > 1) {
    out += "\x1b[";
    AppendDecimal(out, std::min<int>(frame.Cursor.Column, PageColumns) - 1);
    out += 'C';
  }
}

}  // namespace zud::host
