// The notice shown while the terminal is too small for the page.
#include <algorithm>
#include <string>

#include "host/render/render_moves.h"
#include "host/render/render_sequences.h"
#include "host/render/renderer.h"

namespace zud::host {

std::string RenderSizeNotice(int columns, int rows, const TerminalCaps&) {
  if (columns <= 0 || rows <= 0) return {};
  std::string lines[3] = {"zudapp needs a terminal of 80 x 25", "this one is ",
                          "Ctrl+C ends the program"};
  AppendDecimal(lines[1], columns);
  lines[1] += " x ";
  AppendDecimal(lines[1], rows);

  // Far smaller than SyncThreshold, so it arrives whole without synchronized output.
  std::string out;
  out += HideCursor;
  out += ResetPen;
  out += ClearScreen;
  const int shown = std::min(rows, 3);
  const int top = (rows - shown) / 2 + 1;
  for (int i = 0; i < shown; ++i) {
    const int length = std::min(int(lines[i].size()), columns);
    PositionCursor(out, (columns - length) / 2 + 1, top + i);
    out.append(lines[i], 0, std::size_t(length));
  }
  return out;
}

}  // namespace zud::host
