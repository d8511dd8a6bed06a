// The cost of typical frames: time to build them and the bytes they send to the terminal.
// The argument is the colour mode: 0 the 16 ANSI colours, 1 24-bit colour, 2 no colour.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "host/renderer.h"

namespace {

void Put(Frame& frame, int column, int row, std::uint8_t ch, std::uint8_t attr) {
  frame.Cells[CellOffset(column, row)] = ch;
  frame.Cells[CellOffset(column, row) + 1] = attr;
}

void PutText(Frame& frame, int column, int row, std::uint8_t attr, std::string_view text) {
  for (char c : text) Put(frame, column++, row, std::uint8_t(c), attr);
}

void PaintRow(Frame& frame, int row, int first, int last, std::uint8_t attr) {
  for (int column = first; column <= last; ++column)
    frame.Cells[CellOffset(column, row) + 1] = attr;
}

// A shaded backdrop with a banner and a form of fourteen rows, the bar on barRow.
Frame Form(int barRow) {
  Frame frame;
  for (int row = 1; row <= PageRows; ++row)
    for (int column = 1; column <= PageColumns; ++column) Put(frame, column, row, 0xB1, 0x19);
  for (int column = 1; column <= PageColumns; ++column) Put(frame, column, 1, ' ', 0x1F);
  PutText(frame, 28, 1, 0x1E, "Membership Application");
  for (int row = 5; row <= 18; ++row) {
    PutText(frame, 4, row, 0x0F, " Field name of the row ....... ");
    PutText(frame, 35, row, 0x0E, "an answer typed in earlier        ");
  }
  PaintRow(frame, barRow, 4, 68, 0x1F);
  frame.Cursor.StartLine = 0x26;
  return frame;
}

// A framed box with a shadow, as the dialogs draw it.
void DrawBox(Frame& frame, int x1, int y1, int x2, int y2) {
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= x2; ++column) {
      std::uint8_t ch = ' ';
      if (row == y1 || row == y2) ch = 0xC4;
      if (column == x1 || column == x2) ch = 0xB3;
      if (row == y1 && column == x1) ch = 0xDA;
      if (row == y1 && column == x2) ch = 0xBF;
      if (row == y2 && column == x1) ch = 0xC0;
      if (row == y2 && column == x2) ch = 0xD9;
      Put(frame, column, row, ch, ch == ' ' ? 0x0F : 0x01);
    }
  }
  for (int row = y1 + 1; row <= y2 + 1; ++row) PaintRow(frame, row, x2 + 1, x2 + 2, 0x08);
  PaintRow(frame, y2 + 1, x1 + 2, x2 + 2, 0x08);
}

// A full-screen text editor: every row full of words, the cursor visible.
Frame Editor() {
  Frame frame;
  constexpr std::string_view Words = "we run a system for the net and would like to join it ";
  for (int row = 1; row <= PageRows; ++row)
    for (int column = 1; column <= PageColumns; ++column)
      Put(frame, column, row, std::uint8_t(Words[(row * 7 + column) % Words.size()]), 0x1F);
  PaintRow(frame, 25, 1, PageColumns, 0x70);
  frame.Cursor = {20, 12, 13, 14};
  return frame;
}

TerminalCaps Caps(const benchmark::State& state) {
  constexpr ColorMode Modes[] = {ColorMode::Ansi16, ColorMode::TrueColor, ColorMode::None};
  return {Modes[state.range(0)], CharMode::Utf8, false};
}

// Renders previous -> next over and over, reporting the bytes of one frame.
void Measure(benchmark::State& state, const Frame* previous, const Frame& next) {
  const TerminalCaps caps = Caps(state);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = RenderFrame(previous, next, caps);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = double(bytes);
}

void FirstFrame(benchmark::State& state) {
  const Frame form = Form(6);
  Measure(state, nullptr, form);
}

void BarMovesOneRow(benchmark::State& state) {
  const Frame before = Form(6), after = Form(7);
  Measure(state, &before, after);
}

void DialogOverTheForm(benchmark::State& state) {
  const Frame form = Form(9);
  Frame dialog = form;
  DrawBox(dialog, 20, 7, 60, 17);
  PutText(dialog, 23, 9, 0x0E, "Maximum baud rate");
  PutText(dialog, 23, 11, 0x1F, "  9600  ");
  Measure(state, &form, dialog);
}

void EditorTypesOneCharacter(benchmark::State& state) {
  const Frame before = Editor();
  Frame after = before;
  Put(after, 20, 12, 'x', 0x1F);
  after.Cursor.Column = 21;
  Measure(state, &before, after);
}

BENCHMARK(FirstFrame)->DenseRange(0, 2);
BENCHMARK(BarMovesOneRow)->DenseRange(0, 2);
BENCHMARK(DialogOverTheForm)->DenseRange(0, 2);
BENCHMARK(EditorTypesOneCharacter)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
