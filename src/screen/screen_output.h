// Drawing straight into the text page: cells, attributes, rows, rectangles, the cursor's
// shape, pipe-coded text and framed boxes. Nothing here moves the console's cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The attribute in which WritePipe writes; pipe codes change it and the change lasts.
extern std::uint8_t PipeColor;

void FastWrite(std::uint8_t column, std::uint8_t row, std::uint8_t attr, std::string_view text);
void PaintAttr(std::uint8_t column, std::uint8_t row, std::uint8_t count, std::uint8_t attr);
void PaintRow(std::uint8_t row, std::uint8_t attr);
void FillRow(std::uint8_t row, std::uint8_t attr, std::uint8_t ch);
void ClearWindow(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2);

void HideCursor();
void ShowCursor();
void SetCursorShape(std::uint8_t shape);

void WritePipe(std::uint8_t column, std::uint8_t row, std::string_view text);
int PipeCodeValue(std::string_view text);

// The pipe codes of a text, read in one place for the screen and the file: a bar followed
// by two decimal digits. At text[i], the attribute such a code sets, or -1 where none stands.
constexpr std::size_t PipeCodeLength = 3;
int PipeCodeAt(std::string_view text, std::size_t i);
void ResetPipeColor();

void DrawBox(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
             std::uint8_t shadow);
