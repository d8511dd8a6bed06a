#include "tools/page_svg.h"

#include <array>
#include <cstdint>
#include <optional>

#include "host/cp437.h"
#include "host/render/render_look.h"
#include "runtime/decimal_text.h"

namespace {

constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
constexpr int Baseline = 15;  // of the text, from the top of its cell
constexpr int LineWidth = 2;
constexpr int DoubleGap = 3;  // each line of a double frame lies this far from the middle

// The VGA text palette, by PC colour number.
constexpr std::array<std::string_view, 16> Palette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// Frame characters by the weight of their four arms: 0 none, 1 single, 2 double.
struct LineGlyph {
  std::uint8_t Code;
  std::uint8_t Up, Down, Left, Right;
};
constexpr LineGlyph LineGlyphs[] = {
    {0xB3, 1, 1, 0, 0}, {0xC4, 0, 0, 1, 1}, {0xDA, 0, 1, 0, 1}, {0xBF, 0, 1, 1, 0},
    {0xC0, 1, 0, 0, 1}, {0xD9, 1, 0, 1, 0}, {0xC3, 1, 1, 0, 1}, {0xB4, 1, 1, 1, 0},
    {0xC2, 0, 1, 1, 1}, {0xC1, 1, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xBA, 2, 2, 0, 0},
    {0xCD, 0, 0, 2, 2}, {0xC9, 0, 2, 0, 2}, {0xBB, 0, 2, 2, 0}, {0xC8, 2, 0, 0, 2},
    {0xBC, 2, 0, 2, 0},
};

// Block characters as the part of the cell they fill, in cell eighths: x, y, width, height.
struct BlockGlyph {
  std::uint8_t Code;
  int X, Y, Width, Height;
  std::string_view Opacity;
};
constexpr BlockGlyph BlockGlyphs[] = {
    {0xDB, 0, 0, 8, 8, "1"},   {0xDC, 0, 4, 8, 4, "1"},    {0xDF, 0, 0, 8, 4, "1"},
    {0xDD, 0, 0, 4, 8, "1"},   {0xDE, 4, 0, 4, 8, "1"},    {0xB0, 0, 0, 8, 8, "0.25"},
    {0xB1, 0, 0, 8, 8, "0.5"}, {0xB2, 0, 0, 8, 8, "0.75"},
};

struct Cell {
  std::uint8_t Char, Foreground, Background;
};

Cell CellAt(const Frame& frame, int column, int row) {
  const int offset = CellOffset(column, row);
  const std::uint8_t attr = frame.Cells[offset + 1];
  // Bit 7 is blink, which a picture shows steady.
  return {frame.Cells[offset], std::uint8_t(attr & 0x0F), std::uint8_t((attr >> 4) & 0x07)};
}

bool IsBlank(std::uint8_t ch) {
  return ch == 0 || ch == ' ' || ch == 0xFF;
}

std::optional<LineGlyph> LineGlyphOf(std::uint8_t ch) {
  for (const LineGlyph& glyph : LineGlyphs)
    if (glyph.Code == ch) return glyph;
  return std::nullopt;
}

std::optional<BlockGlyph> BlockGlyphOf(std::uint8_t ch) {
  for (const BlockGlyph& glyph : BlockGlyphs)
    if (glyph.Code == ch) return glyph;
  return std::nullopt;
}

std::string Num(int value) {
  return DecimalText(std::uint64_t(value));
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u == '&') {
    out += "&amp;";
  } else if (u == '<') {
    out += "&lt;";
  } else if (u == '>') {
    out += "&gt;";
  } else {
    zud::host::AppendGlyph(out, zud::host::Utf8Glyph(u));
  }
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) AppendUtf8(out, char32_t(std::uint8_t(ch)));
}

// A line from (x1, y1) to (x2, y2), as path data.
std::string Segment(int x1, int y1, int x2, int y2) {
  return 'M' + Num(x1) + " " + Num(y1) + "L" + Num(x2) + " " + Num(y2);
}

// The path of a frame character whose top left corner is (x, y), or nothing when it has a
// mix of single and double arms, which the page never shows.
std::string LinePath(const LineGlyph& glyph, int x, int y) {
  const int cx = x + CellWidth / 2, cy = y + CellHeight / 2;
  const int right = x + CellWidth, bottom = y + CellHeight;
  const bool isDouble = glyph.Up == 2 || glyph.Down == 2 || glyph.Left == 2 || glyph.Right == 2;
  if (!isDouble) {
    std::string d;
    if (glyph.Up) d += Segment(cx, cy, cx, y);
    if (glyph.Down) d += Segment(cx, cy, cx, bottom);
    if (glyph.Left) d += Segment(cx, cy, x, cy);
    if (glyph.Right) d += Segment(cx, cy, right, cy);
    return d;
  }
  const bool vertical = glyph.Up || glyph.Down, horizontal = glyph.Left || glyph.Right;
  if (vertical && !horizontal)
    return Segment(cx - DoubleGap, y, cx - DoubleGap, bottom) +
           Segment(cx + DoubleGap, y, cx + DoubleGap, bottom);
  if (horizontal && !vertical)
    return Segment(x, cy - DoubleGap, right, cy - DoubleGap) +
           Segment(x, cy + DoubleGap, right, cy + DoubleGap);
  // A corner: two nested L shapes, each from the edge of its horizontal arm round to the
  // edge of its vertical one.
  const int sx = glyph.Right ? 1 : -1, sy = glyph.Down ? 1 : -1;
  const int edgeX = sx > 0 ? right : x, edgeY = sy > 0 ? bottom : y;
  std::string d;
  for (const int o : {-DoubleGap, DoubleGap}) {
    const int lineY = cy + o * sy, lineX = cx + o * sx;
    d += 'M' + Num(edgeX) + " " + Num(lineY) + "L" + Num(lineX) + " " + Num(lineY) + "L" +
         Num(lineX) + " " + Num(edgeY);
  }
  return d;
}

}  // namespace

std::string PageSvg(const Frame& frame, std::string_view title) {
  const int width = PageColumns * CellWidth, height = PageRows * CellHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) +
                    "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " +
                    Num(height) + "\" role=\"img\">\n<title>";
  AppendEscaped(svg, title);
  svg += "</title>\n<rect width=\"" + Num(width) + "\" height=\"" + Num(height) +
         "\" fill=\"#000000\"/>\n";

  // Backgrounds, one rectangle per run of cells in the same colour.
  for (int row = 1; row <= PageRows; ++row) {
    for (int column = 1; column <= PageColumns;) {
      const std::uint8_t bg = CellAt(frame, column, row).Background;
      int end = column;
      while (end < PageColumns && CellAt(frame, end + 1, row).Background == bg) ++end;
      if (bg != 0)
        svg += "<rect x=\"" + Num((column - 1) * CellWidth) + "\" y=\"" +
               Num((row - 1) * CellHeight) + "\" width=\"" + Num((end - column + 1) * CellWidth) +
               "\" height=\"" + Num(CellHeight) + "\" fill=\"" + std::string(Palette[bg]) +
               "\"/>\n";
      column = end + 1;
    }
  }

  // Blocks and shades as rectangles, one per run of the same block in the same colour;
  // frames as one path per colour.
  std::array<std::string, 16> paths;
  for (int row = 1; row <= PageRows; ++row) {
    for (int column = 1; column <= PageColumns;) {
      const Cell cell = CellAt(frame, column, row);
      const int x = (column - 1) * CellWidth, y = (row - 1) * CellHeight;
      int end = column;
      if (const auto block = BlockGlyphOf(cell.Char)) {
        // Only blocks as wide as their cell join into one rectangle.
        while (block->Width == 8 && end < PageColumns &&
               CellAt(frame, end + 1, row).Char == cell.Char &&
               CellAt(frame, end + 1, row).Foreground == cell.Foreground)
          ++end;
        svg += "<rect x=\"" + Num(x + block->X * CellWidth / 8) + "\" y=\"" +
               Num(y + block->Y * CellHeight / 8) + "\" width=\"" +
               Num((end - column) * CellWidth + block->Width * CellWidth / 8) + "\" height=\"" +
               Num(block->Height * CellHeight / 8) + "\" fill=\"" +
               std::string(Palette[cell.Foreground]) + "\"";
        if (block->Opacity != "1") svg += " fill-opacity=\"" + std::string(block->Opacity) + "\"";
        svg += "/>\n";
      } else if (const auto line = LineGlyphOf(cell.Char)) {
        paths[cell.Foreground] += LinePath(*line, x, y);
      }
      column = end + 1;
    }
  }
  for (int colour = 0; colour < 16; ++colour)
    if (!paths[colour].empty())
      svg += "<path d=\"" + paths[colour] + "\" stroke=\"" + std::string(Palette[colour]) +
             "\" stroke-width=\"" + Num(LineWidth) +
             "\" stroke-linecap=\"square\" fill=\"none\"/>\n";

  // Text, one element per run of characters in the same colour, each character placed in
  // its cell whatever the font's widths.
  svg +=
      "<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"16\" "
      "text-anchor=\"start\">\n";
  auto isText = [](std::uint8_t ch) {
    return !IsBlank(ch) && !BlockGlyphOf(ch) && !LineGlyphOf(ch);
  };
  for (int row = 1; row <= PageRows; ++row) {
    for (int column = 1; column <= PageColumns;) {
      const Cell cell = CellAt(frame, column, row);
      if (!isText(cell.Char)) {
        ++column;
        continue;
      }
      int end = column;
      while (end < PageColumns && isText(CellAt(frame, end + 1, row).Char) &&
             CellAt(frame, end + 1, row).Foreground == cell.Foreground)
        ++end;
      std::string xs, text;
      for (int c = column; c <= end; ++c) {
        if (c > column) xs += ' ';
        xs += Num((c - 1) * CellWidth);
        AppendUtf8(text, zud::host::Cp437ToUnicode(CellAt(frame, c, row).Char));
      }
      svg += "<text x=\"" + xs + "\" y=\"" + Num((row - 1) * CellHeight + Baseline) + "\" fill=\"" +
             std::string(Palette[cell.Foreground]) + "\">" + text + "</text>\n";
      column = end + 1;
    }
  }
  svg += "</g>\n";

  // The cursor: its scan lines, of the eight of a cell, in the colour of the cell's text.
  const CursorState& cursor = frame.Cursor;
  if (CursorVisible(cursor) && cursor.Column >= 1 && cursor.Column <= PageColumns &&
      cursor.Row >= 1 && cursor.Row <= PageRows) {
    const int first = cursor.StartLine <= cursor.EndLine ? cursor.StartLine & 7 : 0;
    const int last = cursor.StartLine <= cursor.EndLine ? cursor.EndLine & 7 : 7;
    const Cell cell = CellAt(frame, cursor.Column, cursor.Row);
    svg += "<rect x=\"" + Num((cursor.Column - 1) * CellWidth) + "\" y=\"" +
           Num((cursor.Row - 1) * CellHeight + first * CellHeight / 8) + "\" width=\"" +
           Num(CellWidth) + "\" height=\"" + Num((last - first + 1) * CellHeight / 8) +
           "\" fill=\"" + std::string(Palette[cell.Foreground]) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}
