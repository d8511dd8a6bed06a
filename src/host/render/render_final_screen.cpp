// The page as it stays on the normal screen after the run.
#include <algorithm>
#include <string>
#include <string_view>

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

// Bytes appended to a buffer of a fixed size, which never allocates.
struct FixedOut {
  char* Data;
  std::size_t Capacity;
  std::size_t Size = 0;

  void Add(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count && Size < Capacity; ++i) Data[Size++] = bytes[i];
  }
  void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
  void AddNumber(int n) {
    if (n >= 10) AddNumber(n / 10);
    const char digit = char('0' + n % 10);
    Add(&digit, 1);
  }
};

}  // namespace

std::string RenderFinalScreen(const Frame& frame, const TerminalCaps& caps, FinalScreenEnd end) {
  std::string out(MaxFinalScreenBytes, '\0');
  out.resize(WriteFinalScreen(out.data(), out.size(), frame, caps, end));
  return out;
}

std::size_t WriteFinalScreen(char* data, std::size_t capacity, const Frame& frame,
                             const TerminalCaps& caps, FinalScreenEnd end) {
  FixedOut out{data, capacity};
  // Where the page may still be on the screen, the screen is erased and written from the top,
  // so that nothing of the page is left. (Erased first: an erase after a row of 80 would
  // take its last character on a terminal of that width.)
  out.Add("\r");
  out.Add(ResetPen);
  if (caps.MayLackAltScreen) {
    out.Add(CursorHome);
    out.Add(EraseBelow);
  }
  PenState pen{true, {}};
  // A hidden cursor may stand anywhere (on a bar), and after a signal a shown one too (in an
  // open row): the rows then run down to the last one that shows something.
  const bool atCursor = end == FinalScreenEnd::AtCursor && CursorVisible(frame.Cursor);
  const int lastRow = !atCursor              ? LastShownRow(frame)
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
      const PenSequence sequence = ChangePen(pen, look, caps.Colors);
      out.Add(sequence.Bytes, std::size_t(sequence.Size));
      out.Add(look.Char.Bytes, look.Char.Size);
    }
    out.Add(ResetPen);
    pen.Current = Pen{};
    if (row < lastRow) out.Add("\r\n");
  }
  out.Add("\r");
  // Without a place marked, the shell's prompt goes below the last row written.
  if (!atCursor) {
    if (lastRow > 0) out.Add("\n");
  } else if (frame.Cursor.Column > 1) {
    out.Add("\x1b[");
    out.AddNumber(std::min<int>(frame.Cursor.Column, PageColumns) - 1);
    out.Add("C");
  }
  return out.Size;
}

}  // namespace zud::host
