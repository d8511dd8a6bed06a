// Code page 437: its characters as Unicode, back again, and plain ASCII look-alikes.
#pragma once

#include <array>
#include <cstdint>

namespace zud::host {

// The Unicode character that shows code page 437 code c, the glyphs of 1-31 and 127
// included; code 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t c);

// The code page 437 code of a Unicode character, or -1 when code page 437 lacks it.
int UnicodeToCp437(char32_t u);

// A printable ASCII character that looks like code page 437 code c (frames as + - |,
// blocks and shades as #, the check mark as v, arrows as ^ v < >).
char AsciiLookalike(std::uint8_t c);

}  // namespace zud::host
