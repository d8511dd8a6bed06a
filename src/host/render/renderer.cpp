#include "host/render/renderer.h"

#include <algorithm>

#include "host/render/render_look.h"
#include "host/render/render_moves.h"
#include "host/render/render_pen.h"
#include "host/render/render_sequences.h"

namespace zud::host {

namespace {

enum class CursorShape { Block, Underline };

// A cursor type that starts on the top scan line fills the cell; any other sits low.
CursorShape ShapeOf(const CursorState& cursor) {
  return (cursor.StartLine & 0x1F) == 0 ? CursorShape::Block : CursorShape::Underline;
}

void AppendShape(std::string& out, CursorShape shape, bool linuxConsole) {
  if (linuxConsole) {
    out += shape == CursorShape::Block ? "\x1b[?6c" : "\x1b[?2c";
  } else {
    out += shape == CursorShape::Block ? "\x1b[2 q" : "\x1b[4 q";  // steady block, underline
  }
}

int Clamp(int value, int last) {
  return std::clamp(value, 1, last);
}

// The terminal while a frame is written to it: where its cursor is and its pen.
struct Painter {
  const Frame& Next;
  const TerminalCaps& Caps;
  std::string& Out;
  CursorPos At;
  PenState Pen;

  CellLook LookAt(int column, int row) const {
    const int offset = CellOffset(column, row);
    return LookOf(Next.Cells[offset], Next.Cells[offset + 1], Caps);
  }

  // Writing the unchanged cells up to the target is the cheaper move when the pen fits
  // them all and their characters take fewer bytes than the cursor sequence.
  bool WriteThrough(int column, int row, std::size_t moveSize) {
    if (At.Row != row || At.Column == 0 || At.Column >= column) return false;
    std::size_t size = 0;
    for (int c = At.Column; c < column; ++c) {
      const CellLook look = LookAt(c, row);
      size += look.Char.Size;
      if (size >= moveSize || !PenFits(Pen, look)) return false;
    }
    for (int c = At.Column; c < column; ++c) AppendGlyph(Out, LookAt(c, row).Char);
    At.Column = column;
    return true;
  }

  void MoveTo(int column, int row) {
    if (At.Column == column && At.Row == row) return;
    std::string move;
    MoveCursor(move, At, column, row);
    if (!WriteThrough(column, row, move.size())) Out += move;
    At = {column, row};
  }

  void Write(int column, int row, const CellLook& look) {
    MoveTo(column, row);
    SetPen(Out, Pen, look, Caps.Colors);
    AppendGlyph(Out, look.Char);
    At.Column = column < PageColumns ? column + 1 : 0;
  }
};

}  // namespace

std::string RenderFrame(const Frame* previous, const Frame& next, const TerminalCaps& caps) {
  std::string out;
  out.reserve(previous ? 256 : 16384);
  out += SyncBegin;
  const std::size_t start = out.size();
  Painter paint{next, caps, out, {}, {}};

  // The terminal's cursor is where the last frame left it only if that frame showed it.
  bool cursorShown = false;
  if (previous == nullptr) {
    out += HideCursor;
    out += ResetPen;
    out += ClearScreen;
    paint.Pen.Known = true;
  } else if (CursorVisible(previous->Cursor)) {
    cursorShown = true;
    paint.At = {Clamp(previous->Cursor.Column, PageColumns), Clamp(previous->Cursor.Row, PageRows)};
  }

  for (int row = 1; row <= PageRows; ++row) {
    for (int column = 1; column <= PageColumns; ++column) {
      const int offset = CellOffset(column, row);
      if (previous != nullptr && previous->Cells[offset] == next.Cells[offset] &&
          previous->Cells[offset + 1] == next.Cells[offset + 1])
        continue;
      const CellLook look = paint.LookAt(column, row);
      const CellLook was = previous
                               ? LookOf(previous->Cells[offset], previous->Cells[offset + 1], caps)
                               : ClearedLook;
      if (SameLook(was, look)) continue;
      if (cursorShown) {
        out += HideCursor;
        cursorShown = false;
      }
      paint.Write(column, row, look);
    }
  }

  const CursorState& cursor = next.Cursor;
  if (previous == nullptr || ShapeOf(previous->Cursor) != ShapeOf(cursor))
    AppendShape(out, ShapeOf(cursor), caps.LinuxCursor);
  if (CursorVisible(cursor)) {
    paint.MoveTo(Clamp(cursor.Column, PageColumns), Clamp(cursor.Row, PageRows));
    if (!cursorShown) out += ShowCursor;
  } else if (cursorShown) {
    out += HideCursor;
  }

  if (out.size() == start) return {};
  out += SyncEnd;
  return out;
}

}  // namespace zud::host
