// The renderer's time on the program's own frames, as a scripted run presented them: the
// first paint (a full frame) and a typed character (a one-row change), at 16 colours.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/render/renderer.h"
#include "scenarios.h"

using namespace zud::host;

namespace {

constexpr TerminalCaps Caps{ColorMode::Ansi16, CharMode::Utf8, false};

// The pages of the scenarios, and the state the terminal is in before each of them.
struct Run {
  std::vector<BenchKey> Keys = AllScenarioKeys();
  std::vector<Frame> Pages = CapturePages(Keys);
  std::vector<TerminalState> Before;

  Run() {
    TerminalState terminal;
    for (std::size_t i = 0; i < Pages.size(); ++i) {
      Before.push_back(terminal);
      RenderFrame(i == 0 ? nullptr : &Pages[i - 1], Pages[i], Caps, terminal);
    }
  }
};

const Run& Captured() {
  static const Run run;
  return run;
}

void RendererFullFrame(benchmark::State& state) {
  const Run& run = Captured();
  for (auto _ : state) {
    TerminalState terminal;
    std::string out = RenderFrame(nullptr, run.Pages[0], Caps, terminal);
    benchmark::DoNotOptimize(out);
  }
}

void RendererOneRowChange(benchmark::State& state) {
  const Run& run = Captured();
  std::size_t page = 0;  // the frame after the first typed character
  for (std::size_t k = 0; k < run.Keys.size() && page == 0; ++k)
    if (run.Keys[k].Typed != Typing::None) page = k + 1;
  for (auto _ : state) {
    TerminalState terminal = run.Before[page];
    std::string out = RenderFrame(&run.Pages[page - 1], run.Pages[page], Caps, terminal);
    benchmark::DoNotOptimize(out);
  }
}

BENCHMARK(RendererFullFrame);
BENCHMARK(RendererOneRowChange);

}  // namespace
