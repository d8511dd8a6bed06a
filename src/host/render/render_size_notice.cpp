// The notice shown while the terminal is too small for the page.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/render_moves.h"
#include "host/render/render_sequences.h"
#include "host/render/renderer.h"

namespace zud::host {

namespace {

// Stands for a blank at which no line is broken, so that a size stays on one line.
constexpr char Glue = '\x1F';

// "columns x rows", on one line.
std::string SizeText(int columns, int rows) {
  std::string text;
  AppendDecimal(text, columns);
  text += Glue;
  text += 'x';
  text += Glue;
  AppendDecimal(text, rows);
  return text;
}

// Breaks text at its blanks into lines of at most columns characters; a word longer than
// that is a line of its own, cut when it is written.
void WrapAtBlanks(std::string_view text, int columns, std::vector<std::string>& lines) {
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (!line.empty() && int(line.size() + 1 + word.size()) > columns) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

// The lines shown on rows rows: all when they fit; else how to leave, which is dropped last,
// below as many of the other texts, whole and in their order, as fit above it.
std::vector<std::string> LinesThatFit(const std::vector<std::string> (&texts)[3], int rows) {
  const std::vector<std::string>& leave = texts[2];
  std::vector<std::string> lines;
  std::size_t all = 0;
  for (const auto& text : texts) all += text.size();
  if (all <= std::size_t(rows)) {
    for (const auto& text : texts) lines.insert(lines.end(), text.begin(), text.end());
    return lines;
  }
  const std::size_t kept = std::min(leave.size(), std::size_t(rows));
  std::size_t room = std::size_t(rows) - kept;
  for (int i = 0; i < 2; ++i) {
    if (texts[i].size() > room) continue;
    lines.insert(lines.end(), texts[i].begin(), texts[i].end());
    room -= texts[i].size();
  }
  lines.insert(lines.end(), leave.begin(), leave.begin() + std::ptrdiff_t(kept));
  return lines;
}

}  // namespace

std::string RenderSizeNotice(int columns, int rows, const TerminalCaps&) {
  if (columns <= 0 || rows <= 0) return {};
  const std::string texts[] = {"zudapp needs a terminal of " + SizeText(PageColumns, PageRows),
                               "this one is " + SizeText(columns, rows), "Ctrl+C ends the program"};
  std::vector<std::string> wrapped[3];
  for (int i = 0; i < 3; ++i) WrapAtBlanks(texts[i], columns, wrapped[i]);
  std::vector<std::string> lines = LinesThatFit(wrapped, rows);

  // Far smaller than SyncThreshold, so it arrives whole without synchronized output.
  std::string out;
  out += HideCursor;
  out += ResetPen;
  out += ClearScreen;
  const int shown = int(lines.size());
  const int top = (rows - shown) / 2 + 1;
  for (int i = 0; i < shown; ++i) {
    std::string& line = lines[std::size_t(i)];
    std::replace(line.begin(), line.end(), Glue, ' ');
    const int length = std::min(int(line.size()), columns);
    PositionCursor(out, (columns - length) / 2 + 1, top + i);
    out.append(line, 0, std::size_t(length));
  }
  return out;
}

}  // namespace zud::host
