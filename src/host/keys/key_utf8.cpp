#include "host/keys/key_utf8.h"

namespace zud::host {

namespace {

// The well-formed lead bytes and the range of the byte after each. The narrow ranges after
// E0, ED, F0 and F4 rule out overlong forms, surrogates and codes beyond U+10FFFF; C0, C1
// and F5-FF lead nothing.
struct Utf8Lead {
  std::uint8_t First, Last;  // lead bytes
  std::uint8_t Needed;       // continuation bytes that follow
  std::uint8_t Low, High;    // range of the first continuation byte
};

constexpr Utf8Lead Leads[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

}  // namespace

Utf8Step ReadUtf8(Utf8Reader& reader, std::uint8_t byte) {
  if (reader.Needed > 0) {
    if (byte < reader.Low || byte > reader.High) {
      reader = {};
      return Utf8Step::Broken;
    }
    reader.Code = (reader.Code << 6) | (byte & 0x3F);
    reader.Low = 0x80;
    reader.High = 0xBF;
    return --reader.Needed == 0 ? Utf8Step::Done : Utf8Step::More;
  }
  if (byte < 0x80) {
    reader.Code = byte;
    return Utf8Step::Done;
  }
  for (const Utf8Lead& lead : Leads) {
    if (byte < lead.First || byte > lead.Last) continue;
    reader = {.Code = char32_t(byte & (0x7F >> (lead.Needed + 1))),
              .Needed = lead.Needed,
              .Low = lead.Low,
              .High = lead.High};
    return Utf8Step::More;
  }
  return Utf8Step::Invalid;
}

}  // namespace zud::host
