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

// A blank that an erase (ESC [ K, ECH, ESC [ 2 J) leaves as it should be. Terminals fill
// erased cells with the pen's background, except that tmux, screen, kitty and PuTTY fill them
// with their own default background where the pen's is PC black: black blanks are written.
// GNU screen does so for every colour: a blank with a background set is written there.
// Without colours a plain blank is the terminal's default look, which every erase leaves,
// and a reversed one is none.
bool Erasable(const CellLook& look, const TerminalCaps& caps) {
  if (!look.Blank()) return false;
  if (caps.Colors == ColorMode::None) return !look.Colors.Reverse;
  if (caps.NoBackgroundErase) return look.Colors.Background < 0;
  return look.Colors.Background > 0;
}

// The bytes of a cursor move, for weighing one against another.
int MoveSize(CursorPos at, int column, int row) {
  std::string move;
  MoveCursor(move, at, column, row);
  return int(move.size());
}

// ECH: erase count cells from the cursor, which stays.
void AppendEraseCells(std::string& out, int count) {
  out += "\x1b[";
  if (count != 1) AppendDecimal(out, std::uint64_t(count));
  out += 'X';
}

constexpr int EraseCellsSize(int count) {
  return count == 1 ? 3 : count < 10 ? 4 : 5;
}

// Which cells a frame writes: those whose look differs from what the terminal shows, and the
// rows they lie on.
struct Changes {
  std::array<bool, PageColumns * PageRows> Cell{};
  std::array<bool, PageRows + 1> Row{};  // by row number
  int Cells = 0;
  int Rows = 0;

  bool At(int column, int row) const {
    return column <= PageColumns && Cell[(row - 1) * PageColumns + column - 1];
  }
};

// What the terminal shows is previous, or with previous null a screen whose every cell looks
// like cleared.
Changes FindChanges(const Frame* previous, const CellLook& cleared, const Frame& next,
                    const TerminalCaps& caps) {
  Changes changes;
  constexpr std::size_t RowBytes = PageColumns * 2;
  for (int row = 1; row <= PageRows; ++row) {
    const int rowStart = CellOffset(1, row);
    if (previous != nullptr &&
        std::memcmp(&previous->Cells[rowStart], &next.Cells[rowStart], RowBytes) == 0)
      continue;
    bool rowChanged = false;
    for (int column = 1; column <= PageColumns; ++column) {
      const int offset = CellOffset(column, row);
      bool differs = false;
      if (previous == nullptr) {
        differs = !SameLook(cleared, LookOf(next.Cells[offset], next.Cells[offset + 1], caps));
      } else if (previous->Cells[offset] != next.Cells[offset] ||
                 previous->Cells[offset + 1] != next.Cells[offset + 1]) {
        differs = !SameLook(LookOf(previous->Cells[offset], previous->Cells[offset + 1], caps),
                            LookOf(next.Cells[offset], next.Cells[offset + 1], caps));
      }
      changes.Cell[(row - 1) * PageColumns + column - 1] = differs;
      changes.Cells += differs;
      rowChanged = rowChanged || differs;
    }
    changes.Row[row] = rowChanged;
    changes.Rows += rowChanged;
  }
  return changes;
}

// The highlighted entry under a hidden cursor (Frame::FocusWidth), in a frame that changes a
// cell of it: its row and columns; Row 0 for none.
struct FocusRun {
  int Row = 0;
  int First = 0;
  int Last = 0;
};

FocusRun FocusOf(const Frame& next, const Changes& changes) {
  if (next.FocusWidth == 0 || CursorVisible(next.Cursor)) return {};
  const FocusRun run{
      Clamp(next.Cursor.Row, PageRows), Clamp(next.Cursor.Column, PageColumns),
      std::min(PageColumns, Clamp(next.Cursor.Column, PageColumns) + next.FocusWidth - 1)};
  for (int column = run.First; column <= run.Last; ++column)
    if (changes.At(column, run.Row)) return run;
  return {};
}

// Where a bar's entry changes, the entries of its list are written whole: every row with a
// change in the entry's columns has all of them written, so that a reader that speaks what
// is written hears whole names ("PCBoard", not "CBoard") as a list scrolls.
Changes WithWholeEntries(Changes changes, const FocusRun& focus) {
  for (int row = 1; row <= PageRows; ++row) {
    bool inEntry = false;
    for (int column = focus.First; column <= focus.Last; ++column)
      inEntry = inEntry || changes.At(column, row);
    if (!inEntry) continue;
    for (int column = focus.First; column <= focus.Last; ++column) {
      bool& cell = changes.Cell[(row - 1) * PageColumns + column - 1];
      changes.Cells += !cell;
      cell = true;
    }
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

  void MoveTo(int column, int row, bool backspace = true) {
    if (At.Column == column && At.Row == row) return;
    std::string move;
    MoveCursor(move, At, column, row, backspace);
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

  // The last column of the span of blanks like blank that starts at column, when erasing
  // the span (ECH, or ESC [ K where it ends the row) is cheaper than writing its changed
  // cells; else 0. The cursor stays where an erase starts, so the move on to the next
  // change is weighed too.
  int ErasedSpanEnd(int column, int row, const CellLook& blank) const {
    int end = column;
    while (end < PageColumns && SameLook(LookAt(end + 1, row), blank)) ++end;
    int lastChanged = column;
    int writeSize = 0;
    for (int c = column; c <= end; ++c) {
      if (!Changed.At(c, row)) continue;
      // Each blank is one byte, and unchanged cells between them cost no more than a move.
      const int gap = c - lastChanged - 1;
      writeSize += 1 + (gap > 0 ? std::min(gap, MoveSize({lastChanged + 1, row}, c, row)) : 0);
      lastChanged = c;
    }
    int nextChange = end + 1;
    while (nextChange <= PageColumns && !Changed.At(nextChange, row)) ++nextChange;
    int eraseSize = end == PageColumns ? 3 : EraseCellsSize(end - column + 1);
    if (nextChange <= PageColumns) {
      writeSize += MoveSize({lastChanged + 1, row}, nextChange, row);
      eraseSize += MoveSize({column, row}, nextChange, row);
    }
    return eraseSize < writeSize ? end : 0;
  }

  void Erase(int column, int row, int end, const CellLook& blank) {
    MoveTo(column, row);
    SetPen(Out, Pen, blank, Caps.Colors);
    if (end == PageColumns) {
      Out += EraseLine;
    } else {
      AppendEraseCells(Out, end - column + 1);
    }
  }

  // Every changed cell of row but those of skip (the entry written last).
  void PaintRow(int row, const FocusRun& skip) {
    if (!Changed.Row[row]) return;
    for (int column = 1; column <= PageColumns; ++column) {
      if (!Changed.At(column, row)) continue;
      if (row == skip.Row && column >= skip.First && column <= skip.Last) {
        if (column == skip.First) column = skip.Last;
        continue;
      }
      const CellLook look = LookAt(column, row);
      if (Erasable(look, Caps)) {
        if (const int end = ErasedSpanEnd(column, row, look); end > 0) {
          Erase(column, row, end, look);
          column = end;
          continue;
        }
      }
      Write(column, row, look);
    }
  }

  // The highlighted entry, last and as one run from its first cell: every cell of it is
  // written, but for blanks at its end that an erase leaves right, where that is shorter.
  void PaintFocus(const FocusRun& focus) {
    MoveTo(focus.First, focus.Row);
    for (int column = focus.First; column <= focus.Last; ++column) {
      const CellLook look = LookAt(column, focus.Row);
      if (Erasable(look, Caps)) {
        int end = column;
        while (end < focus.Last && SameLook(LookAt(end + 1, focus.Row), look)) ++end;
        const int count = end - column + 1;
        const int eraseSize = end == PageColumns ? 3 : EraseCellsSize(count);
        if (end == focus.Last && eraseSize < count) {
          Erase(column, focus.Row, end, look);
          return;
        }
      }
      Write(column, focus.Row, look);
    }
  }
};

// One way to draw a frame: over what the terminal shows, or after a clear to a blank, the
// rows from the top or from the bottom.
struct Plan {
  const Frame* Previous = nullptr;  // null: the terminal is cleared first
  CellLook Cleared;                 // what the clear leaves
  bool BottomUp = false;
};

// What a plan writes: the cells, the cursor's shape and place, but not its visibility.
struct Painted {
  std::string Out;
  PenState Pen;
  CursorPos At;
};

Painted Paint(const Plan& plan, const Frame& next, const TerminalCaps& caps,
              const TerminalState& terminal, const Changes& found) {
  // A frame that moves or changes a bar writes the entry under it last, so that a screen
  // reader that speaks what is written ends on it.
  const FocusRun focus = FocusOf(next, found);
  const Changes& changes = focus.Row > 0 ? WithWholeEntries(found, focus) : found;
  Painted painted;
  painted.Out.reserve(plan.Previous ? 256 : 16384);
  Painter paint{next, changes, caps, painted.Out, terminal.At, terminal.Pen};
  if (plan.Previous == nullptr) {
    if (SameLook(plan.Cleared, ClearedLook)) {
      if (!paint.Pen.Known || !(paint.Pen.Current == Pen{})) painted.Out += ResetPen;
      paint.Pen = {true, {}};
    } else {
      SetPen(painted.Out, paint.Pen, plan.Cleared, caps.Colors);
    }
    painted.Out += ClearScreen;
  }
  for (int n = 1; n <= PageRows; ++n) paint.PaintRow(plan.BottomUp ? PageRows + 1 - n : n, focus);
  if (focus.Row > 0) paint.PaintFocus(focus);

  const CursorState& cursor = next.Cursor;
  const CursorShape shape = ShapeOf(cursor);
  if (terminal.Shape != shape) AppendShape(painted.Out, shape, caps.LinuxCursor);
  // Hidden too, the cursor stands where the page has it: screen readers and braille displays
  // follow it there (to the entry under a bar).
  // No backspace back onto a bar: a screen reader would take it for erasing the entry.
  paint.MoveTo(Clamp(cursor.Column, PageColumns), Clamp(cursor.Row, PageRows),
               next.FocusWidth == 0 || CursorVisible(cursor));
  painted.Pen = paint.Pen;
  painted.At = paint.At;
  return painted;
}

// The blank that most cells of next are, among those an erase can leave, with how many; a
// clear to it is worth trying when it is most of the page.
std::pair<CellLook, int> CommonErasable(const Frame& next, const TerminalCaps& caps) {
  std::array<int, 8> byBackground{};  // None: index 0, the plain blank
  std::array<CellLook, 8> looks{};
  for (int i = 0; i < PageColumns * PageRows; ++i) {
    const CellLook look = LookOf(next.Cells[2 * i], next.Cells[2 * i + 1], caps);
    if (!Erasable(look, caps)) continue;
    const int index = std::max<int>(0, look.Colors.Background);
    ++byBackground[index];
    looks[index] = look;
  }
  const auto most = std::max_element(byBackground.begin(), byBackground.end());
  return {looks[most - byBackground.begin()], *most};
}

}  // namespace

std::string RenderFrame(const Frame* previous, const Frame& next, const TerminalCaps& caps,
                        TerminalState& terminal) {
  // Each plan that may pay off is drawn, and the shortest kept.
  Painted best;
  bool any = false;
  auto consider = [&](const Plan& plan, const Changes& changes) {
    Painted painted = Paint(plan, next, caps, terminal, changes);
    if (!any || painted.Out.size() < best.Out.size()) best = std::move(painted);
    any = true;
  };
  if (previous != nullptr) {
    const Changes changes = FindChanges(previous, ClearedLook, next, caps);
    consider({previous, {}, false}, changes);
    // A pen left by the last row written may fit the bottom row first, as when the bar moves;
    // not where a bar's entry is written last, after the rest in reading order.
    if (changes.Rows >= 2 && changes.Rows <= PageRows / 3 && FocusOf(next, changes).Row == 0)
      consider({previous, {}, true}, changes);
  }
  // A clear first: where the page is unknown, or where most of it becomes one blank; a
  // frame of a few rows' worth of bytes has nothing to gain from one.
  if (previous == nullptr)
    consider({nullptr, ClearedLook, false}, FindChanges(nullptr, ClearedLook, next, caps));
  if (best.Out.size() > 2 * PageColumns) {
    const auto [common, count] = CommonErasable(next, caps);
    if (count > PageColumns * PageRows / 2 &&
        !(previous == nullptr && SameLook(common, ClearedLook)))
      consider({nullptr, common, false}, FindChanges(nullptr, common, next, caps));
  }

  // Only a frame large enough to reach the terminal in pieces is synchronized, and only then
  // is a cursor that stays shown hidden while it is drawn: a smaller one is shown at once.
  const bool large = best.Out.size() > SyncThreshold;
  const bool endsShown = CursorVisible(next.Cursor);
  const bool mayBeShown = !terminal.VisibilityKnown || terminal.CursorShown;
  const bool hideFirst = mayBeShown && (!endsShown || (large && !best.Out.empty()));
  std::string out;
  if (large) out += SyncBegin;
  if (hideFirst) out += HideCursor;
  out += best.Out;
  if (endsShown && (hideFirst || !(terminal.VisibilityKnown && terminal.CursorShown)))
    out += ShowCursor;
  if (large) out += SyncEnd;
  terminal = {best.Pen, best.At, true, endsShown, ShapeOf(next.Cursor)};
  return out;
}

}  // namespace zud::host
