// UTF-8 read one byte at a time, so that a character split across reads still decodes, and
// a broken one is dropped without taking the bytes after it.
#pragma once

#include <cstdint>

namespace zud::host {

struct Utf8Reader {
  char32_t Code = 0;        // the bits gathered so far; the character once Done
  std::uint8_t Needed = 0;  // continuation bytes still to come
  std::uint8_t Low = 0x80;  // the range the next continuation byte must lie in
  std::uint8_t High = 0xBF;
};

enum class Utf8Step : std::uint8_t {
  Done,     // a whole character is in Code
  More,     // the byte was taken; more must follow
  Invalid,  // the byte starts no character and is dropped
  Broken,   // the byte cut a character short: that character is dropped, and the byte must be
            // read again on its own
};

Utf8Step ReadUtf8(Utf8Reader& reader, std::uint8_t byte);

}  // namespace zud::host
