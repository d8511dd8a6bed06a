#include "screen/screen_output.h"

#include "screen/console.h"
#include "screen/video.h"

std::uint8_t PipeColor = 15;

namespace {

constexpr std::uint8_t FrameAttr = 1;
constexpr std::uint8_t ShadowAttr = 1;

void PokeAttr(int column, int row, std::uint8_t attr) {
  PokeVideo(CellOffset(column, row) + 1, attr);
}

void PutFrameChar(int column, int row, char ch) {
  FastWrite(std::uint8_t(column), std::uint8_t(row), FrameAttr, std::string_view(&ch, 1));
}

}  // namespace

void FastWrite(std::uint8_t column, std::uint8_t row, std::uint8_t attr, std::string_view text) {
  // Like the adapter, no clipping at the end of a row: a long text goes on in the next row.
  long offset = CellOffset(column, row);
  for (char ch : text) {
    PokeVideo(offset, static_cast<std::uint8_t>(ch));
    PokeVideo(offset + 1, attr);
    offset += 2;
  }
}

void PaintAttr(std::uint8_t column, std::uint8_t row, std::uint8_t count, std::uint8_t attr) {
  for (int i = 0; i < count; ++i) PokeAttr(column + i, row, attr);
}

void PaintRow(std::uint8_t row, std::uint8_t attr) {
  for (int column = 1; column <= PageColumns; ++column) PokeAttr(column, row, attr);
}

void FillRow(std::uint8_t row, std::uint8_t attr, std::uint8_t ch) {
  for (int column = 1; column <= PageColumns; ++column) {
    PokeVideo(CellOffset(column, row), ch);
    PokeAttr(column, row, attr);
  }
}

void ClearWindow(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  // The BIOS clips the window to the screen.
  const int right = x2 > PageColumns ? PageColumns : x2, bottom = y2 > PageRows ? PageRows : y2;
  for (int row = y1 < 1 ? 1 : y1; row <= bottom; ++row)
    for (int column = x1 < 1 ? 1 : x1; column <= right; ++column) {
      PokeVideo(CellOffset(column, row), ' ');
      PokeAttr(column, row, TextAttribute);
    }
}

void HideCursor() {
  HardwareCursor.StartLine |= 0x20;
}

void ShowCursor() {
  HardwareCursor.StartLine = 13;
  HardwareCursor.EndLine = 14;
}

void SetCursorShape(std::uint8_t shape) {
  struct Shape {
    std::uint8_t Start, End;
  };
  static constexpr Shape Shapes[] = {{0x20, 0}, {0, 7}, {4, 7}, {6, 7}};
  if (shape < 1 || shape > 4) return;
  HardwareCursor.StartLine = Shapes[shape - 1].Start;
  HardwareCursor.EndLine = Shapes[shape - 1].End;
}

int PipeCodeAt(std::string_view text, std::size_t i) {
  auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
  if (i + 2 >= text.size() || text[i] != '|' || !isDigit(text[i + 1]) || !isDigit(text[i + 2]))
    return -1;
  return PipeCodeValue(text.substr(i + 1, 2));
}

void WritePipe(std::uint8_t column, std::uint8_t row, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (const int attr = PipeCodeAt(text, i); attr >= 0) {
      PipeColor = static_cast<std::uint8_t>(attr);
      i += PipeCodeLength;
    } else if (ch == '\n' || ch == '\r') {
      ++i;
    } else {
      FastWrite(column, row, PipeColor, text.substr(i, 1));
      ++column;
      ++i;
    }
  }
}

int PipeCodeValue(std::string_view text) {
  if (text.empty()) return 0;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
    if (value > 0xFFFF) return 0;
  }
  return value;
}

void ResetPipeColor() {
  PipeColor = 15;
}

void DrawBox(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
             std::uint8_t shadow) {
  ClearWindow(x1, y1, x2, y2);
  for (int column = x1; column <= x2; ++column) PutFrameChar(column, y1, '\xC4');
  for (int column = x1; column <= x2; ++column) PutFrameChar(column, y2, '\xC4');
  for (int row = y1; row <= y2; ++row) PutFrameChar(x1, row, '\xB3');
  for (int row = y1; row <= y2; ++row) PutFrameChar(x2, row, '\xB3');
  PutFrameChar(x1, y1, '\xDA');
  PutFrameChar(x1, y2, '\xC0');
  PutFrameChar(x2, y1, '\xBF');
  PutFrameChar(x2, y2, '\xD9');
  if (shadow == 0) return;
  for (int column = x1 + 1; column <= x2 + 1; ++column) PokeAttr(column, y2 + 1, ShadowAttr);
  for (int row = y1 + 1; row <= y2 + 1; ++row) PokeAttr(x2 + 1, row, ShadowAttr);
  for (int row = y1 + 1; row <= y2 + 1; ++row) PokeAttr(x2 + 2, row, ShadowAttr);
}
