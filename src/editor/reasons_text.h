// The free text of the applicant's reasons: 24 lines of at most 120 characters.
#pragma once

#include <array>

#include "runtime/short_string.h"

constexpr int ReasonLineCount = 24;
constexpr int ReasonLineCapacity = 120;

using ReasonLines = std::array<ShortString<ReasonLineCapacity>, ReasonLineCount>;

// Sets all 24 lines to empty.
void ClearReasons(ReasonLines& lines);
