#include "host/render/renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/render/render_look.h"
#include "host/render/render_moves.h"
#include "host/render/render_pen.h"
#include "host/render/render_sequences.h"

namespace zud::host {

namespace {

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

// Which cells a frame writes, and how they lie: how many, the rows they touch and the runs
// of neighbouring cells they form.
struct Changes {
  std::array<bool, PageColumns * PageRows> Cell{};
  std::array<bool, PageRows + 1> Row{};  // by row number
  int Cells = 0;
  int Rows = 0;
  int Runs = 0;
  int FirstRow = 0;

  bool At(int column, int row) const {
    return column <= PageColumns && Cell[(row - 1) * PageColumns + column - 1];
  }
};

Changes FindChanges(const Frame* previous, const Frame& next, const TerminalCaps& caps) {
  Changes changes;
  constexpr std::size_t RowBytes = PageColumns * 2;
  for (int row = 1; row <= PageRows; ++row) {
    const int rowStart = CellOffset(1, row);
    if (previous != nullptr &&
        std::memcmp(&previous->Cells[rowStart], &next.Cells[rowStart], RowBytes) == 0)
      continue;
    bool rowChanged = false;
    bool inRun = false;
    for (int column = 1; column <= PageColumns; ++column) {
      const int offset = CellOffset(column, row);
      bool differs = false;
      if (previous == nullptr) {
        differs = !SameLook(ClearedLook, LookOf(next.Cells[offset], next.Cells[offset + 1], caps));
      } else if (previous->Cells[offset] != next.Cells[offset] ||
                 previous->Cells[offset + 1] != next.Cells[offset + 1]) {
        differs = !SameLook(LookOf(previous->Cells[offset], previous->Cells[offset + 1], caps),
                            LookOf(next.Cells[offset], next.Cells[offset + 1], caps));
      }
      changes.Cell[(row - 1) * PageColumns + column - 1] = differs;
      if (differs && !inRun) ++changes.Runs;
      changes.Cells += differs;
      inRun = differs;
      rowChanged = rowChanged || differs;
    }
    changes.Row[row] = rowChanged;
    if (rowChanged && changes.Rows++ == 0) changes.FirstRow = row;
  }
  return changes;
}

// The terminal while a frame is written to it: where its cursor is and its pen.
struct Painter {
  const Frame& Next;
  const Changes& Changed;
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

  // The pen to set for a cell: a blank shows only its background, so when the next cell
  // written after the blanks has that background too, its colours are set at once, which
  // saves a sequence ("\x1b[94;40m" in place of "\x1b[40m \x1b[94m").
  const CellLook& PenFor(int column, int row, const CellLook& look, CellLook& ahead) const {
    if (!look.Blank() || PenFits(Pen, look)) return look;
    for (int c = column + 1; Changed.At(c, row); ++c) {
      ahead = LookAt(c, row);
      if (ahead.Colors.Background != look.Colors.Background ||
          ahead.Colors.Reverse != look.Colors.Reverse)
        break;
      if (!ahead.Blank()) return ahead;
    }
    return look;
  }

  void Write(int column, int row, const CellLook& look) {
    MoveTo(column, row);
    CellLook ahead;
    SetPen(Out, Pen, PenFor(column, row, look, ahead), Caps.Colors);
    AppendGlyph(Out, look.Char);
    At.Column = column < PageColumns ? column + 1 : 0;
  }
};

}  // namespace

std::string RenderFrame(const Frame* previous, const Frame& next, const TerminalCaps& caps,
                        TerminalState& terminal) {
  const Changes changes = FindChanges(previous, next, caps);
  const CursorState& cursor = next.Cursor;
  const bool endsShown = CursorVisible(cursor);
  const int cursorColumn = Clamp(cursor.Column, PageColumns),
            cursorRow = Clamp(cursor.Row, PageRows);

  std::string out;
  out.reserve(previous ? 256 : 16384);
  // Tearing shows only in a frame of more than a row's worth of cells or of many pieces; a
  // small change, such as the bar moving or a typed character, reaches the terminal in one
  // read and is as good as instant.
  const bool synchronized =
      previous == nullptr || changes.Cells > PageColumns || changes.Runs > PageRows;
  if (synchronized) out += SyncBegin;
  const std::size_t start = out.size();
  Painter paint{next, changes, caps, out, terminal.At, terminal.Pen};

  // A visible cursor is hidden while drawing unless the frame writes on its row alone and it
  // stays on that row, as when a character is typed at it.
  bool mayBeShown = !terminal.VisibilityKnown || terminal.CursorShown;
  const bool staysOnItsRow = terminal.VisibilityKnown && terminal.At.Row != 0 &&
                             changes.Rows == 1 && changes.FirstRow == terminal.At.Row &&
                             endsShown && cursorRow == terminal.At.Row;
  if ((changes.Rows > 0 || previous == nullptr) && mayBeShown && !staysOnItsRow) {
    out += HideCursor;
    mayBeShown = false;
  }
  bool shown = terminal.VisibilityKnown && terminal.CursorShown && mayBeShown;

  if (previous == nullptr) {
    // The clear fills with the pen's background.
    if (!paint.Pen.Known || !(paint.Pen.Current == Pen{})) out += ResetPen;
    out += ClearScreen;
    paint.Pen = {true, {}};
  }

  for (int row = 1; row <= PageRows; ++row) {
    if (!changes.Row[row]) continue;
    for (int column = 1; column <= PageColumns; ++column)
      if (changes.At(column, row)) paint.Write(column, row, paint.LookAt(column, row));
  }

  const CursorShape shape = ShapeOf(cursor);
  if (terminal.Shape != shape) AppendShape(out, shape, caps.LinuxCursor);
  if (endsShown) {
    paint.MoveTo(cursorColumn, cursorRow);
    if (!shown) out += ShowCursor;
    shown = true;
  } else {
    if (mayBeShown) out += HideCursor;
    shown = false;
    // Hidden, it still stands where the page has it: screen readers and braille displays
    // follow it there (to the entry under a bar).
    paint.MoveTo(cursorColumn, cursorRow);
  }

  terminal = {paint.Pen, paint.At, true, shown, shape};
  if (out.size() == start) return {};
  if (synchronized) out += SyncEnd;
  return out;
}

}  // namespace zud::host
