// The key decoder on arbitrary bytes: whatever they are, the keys do not depend on how the
// bytes are split into reads, every key is a character code or 0 with a scan code, and every
// mouse event (with mouse events on) is over a cell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "host/keys/key_decoder.h"

using namespace zud::host;

namespace {

constexpr std::uint64_t Now = 1000;
constexpr std::uint64_t Later = Now + 60'000;  // past every delay and the paste's silence

std::string Describe(const std::vector<HostKey>& keys) {
  std::string text;
  for (const HostKey& key : keys)
    text += key.IsMouse()
                ? "mouse" + std::to_string(int(key.Mouse.Action)) + "@" +
                      std::to_string(key.Mouse.Column) + "," + std::to_string(key.Mouse.Row) + " "
                : std::to_string(key.Char) + "/" + std::to_string(key.Scan) + " ";
  return text;
}

std::vector<HostKey> DecodeInReads(DecoderOptions options, std::string_view bytes,
                                   const std::vector<std::size_t>& reads) {
  KeyDecoder decoder;
  decoder.Options = options;
  std::vector<HostKey> keys;
  std::size_t at = 0;
  for (std::size_t size : reads) {
    DecodeKeys(decoder, bytes.substr(at, size), Now, keys);
    at += size;
  }
  DecodeKeys(decoder, bytes.substr(at), Now, keys);
  ExpireEscape(decoder, Later, keys);
  if (EscapeWaitMs(decoder, Later) != -1) Violated("something is pending after every delay");
  return keys;
}

}  // namespace

// The first byte chooses the character mode (3: as 2, with mouse events) and the sizes of
// the reads; the rest is what the terminal sent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  DecoderOptions options;
  options.Utf8 = (data[0] & 3) == 0;
  options.Cp437 = (data[0] & 3) == 1;
  options.Mouse = (data[0] & 3) == 3;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<HostKey> whole = DecodeInReads(options, bytes, {});
  std::vector<std::size_t> single(bytes.size(), 1);
  std::vector<std::size_t> uneven;
  for (std::size_t at = 0, step = 1 + (data[0] >> 2) % 7; at < bytes.size(); at += step)
    uneven.push_back(std::min(step, bytes.size() - at));

  for (const auto* reads : {&single, &uneven}) {
    const std::vector<HostKey> split = DecodeInReads(options, bytes, *reads);
    if (split != whole)
      Violated("the keys depend on the reads: whole " + Describe(whole) + "\nsplit " +
               Describe(split));
  }
  for (const HostKey& key : whole) {
    if (key.IsMouse() && (!options.Mouse || key.Mouse.Column == 0 || key.Mouse.Row == 0))
      Violated("a mouse event where none may be: " + Describe({key}));
    if (!key.IsMouse() && (key.Char != 0) == (key.Scan != 0))
      Violated("a key with both or neither code: " + Describe({key}));
  }
  return 0;
}
