// Code page 437: its characters as Unicode, back again, and plain ASCII look-alikes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/cp437_glyphs.h"

namespace zud::host {

// The code page 437 code of a Unicode character, or -1 when code page 437 lacks it.
int UnicodeToCp437(char32_t u);

// For a Latin-1 or Latin Extended-A letter that code page 437 lacks, the code page 437 letters
// a reader takes for it: the same letter without its accent or stroke (Ł as L, ő as ö), a
// ligature as its two letters (Œ as OE). Empty for anything else.
std::string_view NearestCp437Letters(char32_t u);

}  // namespace zud::host
