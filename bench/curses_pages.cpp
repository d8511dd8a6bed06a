// The peer of the benchmarks: draws the same pages as the program through ncursesw on the
// terminal it runs on, as a plain curses program of those pages would: initscr and
// start_color with their defaults, a colour pair for each attribute, each page's cells put
// with mvadd_wch, the cursor moved to the page's and shown or hidden, one refresh per page.
// Nothing is tuned: no leaveok, idlok or scrolling; raw, noecho and nonl, which a program
// reading keys would call, change nothing it writes. It marks the end of each page in its
// output. Usage: curses_pages PAGE-FILE
#include <curses.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "host/cp437.h"
#include "page_file.h"

namespace {

// PC colour numbers in the ANSI order, as the program's renderer maps them.
constexpr std::array<short, 8> AnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

short PairOf(std::uint8_t attr) {
  return short(1 + ((attr >> 4) & 7) * 16 + (attr & 15));
}

void InitPairs() {
  for (int background = 0; background < 8; ++background)
    for (int foreground = 0; foreground < 16; ++foreground) {
      const short fg =
          short(foreground < 8 ? AnsiColor[foreground] : 8 + AnsiColor[foreground - 8]);
      init_pair(short(1 + background * 16 + foreground), fg, AnsiColor[background]);
    }
}

void Draw(const Frame& page) {
  for (int row = 1; row <= PageRows; ++row)
    for (int column = 1; column <= PageColumns; ++column) {
      const int offset = CellOffset(column, row);
      const std::uint8_t attr = page.Cells[offset + 1];
      wchar_t text[2] = {wchar_t(zud::host::Cp437ToUnicode(page.Cells[offset])), 0};
      cchar_t cell;
      setcchar(&cell, text, (attr & 0x80) ? A_BLINK : A_NORMAL, PairOf(attr), nullptr);
      // The bottom-right cell is stored although the cursor cannot move past it.
      mvadd_wch(row - 1, column - 1, &cell);
    }
  const CursorState& cursor = page.Cursor;
  move(cursor.Row - 1, cursor.Column - 1);
  curs_set(!CursorVisible(cursor) ? 0 : (cursor.StartLine & 0x1F) == 0 ? 2 : 1);
  refresh();
  if (write(STDOUT_FILENO, PageMarker, std::strlen(PageMarker)) < 0) std::perror("curses_pages");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: curses_pages PAGE-FILE\n");
    return 2;
  }
  const std::vector<Frame> pages = ReadPages(argv[1]);
  if (pages.empty()) {
    std::fprintf(stderr, "curses_pages: no pages in %s\n", argv[1]);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  initscr();
  start_color();
  InitPairs();
  for (const Frame& page : pages) Draw(page);
  endwin();
  return 0;
}
