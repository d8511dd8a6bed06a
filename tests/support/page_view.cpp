#include "support/page_view.h"

#include <cstdio>

#include "app/draft.h"
#include "app/run.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"
#include "screen/video.h"
#include "support/scripted_host.h"
#include "support/state_home.h"

std::uint8_t CharAt(int column, int row) {
  return VideoMemory[CellOffset(column, row)];
}
std::uint8_t AttrAt(int column, int row) {
  return VideoMemory[CellOffset(column, row) + 1];
}

std::string PageText(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += char(CharAt(column, row));
  return text;
}

std::vector<std::string> TextOf(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  std::vector<std::string> lines;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string text = PageText(row, firstColumn, lastColumn);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

std::string DumpRegion(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  std::string out;
  for (int row = firstRow; row <= lastRow; ++row) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d |", row);
    out += label;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const std::uint8_t ch = CharAt(column, row);
      out += ch >= 32 && ch < 127 ? char(ch) : '.';
    }
    out += "|  ";
    for (int column = firstColumn; column <= lastColumn; ++column) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", AttrAt(column, row));
      out += hex;
    }
    out += '\n';
  }
  return out;
}

std::string FrameText(const Frame& frame, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column)
    text += char(frame.Cells[CellOffset(column, row)]);
  return text;
}

void ResetProgramState() {
  SettleBeforeEachWait = FinishDraftWrites;
  ResetScriptedHost();
  ResetProgram();
  ResetStateHome();
}
