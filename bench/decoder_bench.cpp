// The key decoder's throughput on a mixed stream of what terminals send: typed text (some
// of it UTF-8), arrows and paging keys, kitty keys, and a bracketed paste.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/keys/key_decoder.h"

using namespace zud::host;

namespace {

std::string MixedInput() {
  std::string chunk = "Sysop Joe\r\x1b[B\x1b[B\x1b[A\x1b[5~\x1b[6~\x1bOB\x1b[1;5D";
  chunk += "M\xc3\xbcnchen \xc3\xa9t\xc3\xa9\r\x1b[27u\x1b[13;5u\x1b[200~pasted line\r\n\x1b[201~";
  std::string input;
  while (input.size() < 64 * 1024) input += chunk;
  return input;
}

void DecoderMixedKeys(benchmark::State& state) {
  const std::string input = MixedInput();
  std::vector<HostKey> keys;
  keys.reserve(input.size());
  for (auto _ : state) {
    KeyDecoder decoder;
    keys.clear();
    DecodeKeys(decoder, input, 0, keys);
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(input.size()));
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(keys.size()));
}

BENCHMARK(DecoderMixedKeys);

}  // namespace
