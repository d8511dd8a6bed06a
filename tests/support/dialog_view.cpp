#include "support/dialog_view.h"

#include <cstdio>

#include "screen/video.h"
#include "support/program_run.h"

std::vector<HostKey> OnFormRow(int row, const std::vector<HostKey>& keys) {
  return Keys({BeforeFormRow(row), {KeyEnter}, keys});
}

std::vector<HostKey> BeforeFormRow(int row) {
  return Keys({PastIntroduction, std::vector<HostKey>(row - 1, KeyDown)});
}

PageCells CurrentPage() {
  PageCells page{};
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = VideoMemory[i];
  return page;
}

std::string PageChanges(const PageCells& before, const PageCells& after, int skipRow, int skipFirst,
                        int skipLast) {
  std::string changes;
  for (int row = 1; row <= PageRows; ++row)
    for (int column = 1; column <= PageColumns; ++column) {
      if (row == skipRow && column >= skipFirst && column <= skipLast) continue;
      const std::size_t at = CellOffset(column, row);
      if (before[at] == after[at] && before[at + 1] == after[at + 1]) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%d,%d: %02X/%02X -> %02X/%02X\n", column, row, before[at],
                    before[at + 1], after[at], after[at + 1]);
      changes += line;
    }
  return changes;
}

int BarScreenRow(int column, int width, int first, int last) {
  int barred = 0;
  for (int row = first; row <= last; ++row) {
    int painted = 0;
    for (int c = column; c < column + width; ++c)
      painted += VideoMemory[CellOffset(c, row) + 1] == 31;
    if (painted == width) {
      if (barred != 0) return 0;
      barred = row;
    } else if (painted != 0) {
      return 0;
    }
  }
  return barred;
}

int BarredEntry(int column, int width, int firstRow, int entries) {
  int barred = 0;
  for (int entry = 1; entry <= entries; ++entry) {
    int painted = 0, plain = 0;
    for (int c = column; c < column + width; ++c) {
      const std::uint8_t attr = VideoMemory[CellOffset(c, firstRow + entry - 1) + 1];
      painted += attr == 31;
      plain += attr == 15;
    }
    if (painted == width && barred == 0)
      barred = entry;
    else if (plain != width)
      return 0;
  }
  return barred;
}
