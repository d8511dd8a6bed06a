// Time and bytes of the renderer on the program's own frames: each pair is two frames that
// a scripted run of the program presented one after the other.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/render/renderer.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

using namespace zud::host;

namespace {

// The frames a run presented on the given keys (it stops when they run out).
std::vector<Frame> FramesOf(const std::vector<HostKey>& keys) {
  TempDirectory directory;  // no run here saves, but none may write where it is started
  RunProgramWith(keys);
  return Scripted.Presented;
}

// 0 the first introduction box, 2 the agreement box, 3 the form, 4 the bar on row 2,
// 5 the handle row opened, 6 one character typed into it.
const std::vector<Frame>& TypingRun() {
  static const std::vector<Frame> frames =
      FramesOf(Keys({PastIntroduction, {KeyDown, KeyEnter, {'a', 0}}}));
  return frames;
}

// 3 the form, 4 the save prompt over the backdrop.
const std::vector<Frame>& PromptRun() {
  static const std::vector<Frame> frames = FramesOf(Keys({PastIntroduction, {KeyEsc}}));
  return frames;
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
    TerminalState terminal;
    std::string out = RenderFrame(previous, next, caps, terminal);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = double(bytes);
}

void FirstFrame(benchmark::State& state) {
  Measure(state, nullptr, TypingRun().at(0));
}

void IntroductionToForm(benchmark::State& state) {
  Measure(state, &TypingRun().at(2), TypingRun().at(3));
}

void BarMovesOneRow(benchmark::State& state) {
  Measure(state, &TypingRun().at(3), TypingRun().at(4));
}

void TypedRowTakesOneCharacter(benchmark::State& state) {
  Measure(state, &TypingRun().at(5), TypingRun().at(6));
}

void SavePromptOverTheForm(benchmark::State& state) {
  Measure(state, &PromptRun().at(3), PromptRun().at(4));
}

BENCHMARK(FirstFrame)->DenseRange(0, 2);
BENCHMARK(IntroductionToForm)->DenseRange(0, 2);
BENCHMARK(BarMovesOneRow)->DenseRange(0, 2);
BENCHMARK(TypedRowTakesOneCharacter)->DenseRange(0, 2);
BENCHMARK(SavePromptOverTheForm)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
