#include "host/render/render_moves.h"

namespace zud::host {

namespace {

// A candidate sequence; short, so kept off the heap.
struct Move {
  char Bytes[32];
  int Size = 0;

  void Add(char c) { Bytes[Size++] = c; }
  void Add(const char* text) {
    while (*text) Add(*text++);
  }
  void AddNumber(int n) {
    if (n >= 10) AddNumber(n / 10);
    Add(char('0' + n % 10));
  }
  // CSI n final, the count left out when it is 1.
  void AddCsi(int n, char final) {
    Add("\x1b[");
    if (n != 1) AddNumber(n);
    Add(final);
  }
};

void AddPosition(Move& m, int column, int row) {
  m.Add("\x1b[");
  if (row != 1) m.AddNumber(row);
  if (column != 1) {
    m.Add(';');
    m.AddNumber(column);
  }
  m.Add('H');
}

// Up or down by rows, the column unchanged. A bare line feed is not used: with output
// processing left on it would also return the carriage.
void AddVertical(Move& m, int rows) {
  if (rows == -1) {
    m.Add("\x1bM");  // reverse index
  } else if (rows < 0) {
    m.AddCsi(-rows, 'A');
  } else if (rows > 0) {
    m.AddCsi(rows, 'B');
  }
}

// Left or right by columns on the row, or to the column outright, whichever is shorter.
void AddHorizontal(Move& m, int from, int to, bool backspace) {
  Move relative;
  if (to > from) {
    relative.AddCsi(to - from, 'C');
  } else if (backspace && from - to <= 3) {
    for (int i = from; i > to; --i) relative.Add('\b');
  } else if (to < from) {
    relative.AddCsi(from - to, 'D');
  }
  Move absolute;
  absolute.AddCsi(to, 'G');
  const Move& best = relative.Size <= absolute.Size ? relative : absolute;
  for (int i = 0; i < best.Size; ++i) m.Add(best.Bytes[i]);
}

void Keep(Move& best, const Move& candidate) {
  if (candidate.Size < best.Size) best = candidate;
}

}  // namespace

void MoveCursor(std::string& out, CursorPos at, int column, int row, bool backspace) {
  if (at.Row == row && at.Column == column) return;
  Move best;
  AddPosition(best, column, row);
  if (at.Row != 0) {
    if (at.Column != 0) {
      Move relative;
      AddVertical(relative, row - at.Row);
      AddHorizontal(relative, at.Column, column, backspace);
      Keep(best, relative);
    } else {
      Move absolute;
      AddVertical(absolute, row - at.Row);
      absolute.AddCsi(column, 'G');
      Keep(best, absolute);
    }
    // From the start of the row: after a carriage return a line feed is safe.
    Move fromStart;
    fromStart.Add('\r');
    if (row > at.Row && row - at.Row <= 3) {
      for (int i = at.Row; i < row; ++i) fromStart.Add('\n');
    } else {
      AddVertical(fromStart, row - at.Row);
    }
    if (column > 1) fromStart.AddCsi(column - 1, 'C');
    Keep(best, fromStart);
  }
  out.append(best.Bytes, best.Size);
}

void PositionCursor(std::string& out, int column, int row) {
  Move m;
  AddPosition(m, column, row);
  out.append(m.Bytes, m.Size);
}

}  // namespace zud::host
