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
  std::string out = "\r";
  out += ResetPen;
  PenState pen{true, {}};
  const bool hidden = !CursorVisible(frame.Cursor);
  const int cursorRow = frame.Cursor.Row < 1 ? 1 : std::min<int>(frame.Cursor.Row, PageRows);
  const int lastRow = hidden ? LastShownRow(frame) : cursorRow;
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
  if (hidden) {
    if (lastRow > 0) out += "\r\n";
    return out;
  }
  out += '\r';
  if (frame.Cursor.Column > 1) {
    out += "\x1b[";
    AppendDecimal(out, std::min<int>(frame.Cursor.Column, PageColumns) - 1);
    out += 'C';
  }
  return out;
}

}  // namespace zud::host
