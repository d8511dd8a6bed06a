// Small character routines of the line inputs: finding a character in a text and ASCII case.
#pragma once

#include <cstdint>
#include <string_view>

// The 1-based position of the first ch in text, 0 when there is none. Texts are at most 255
// characters long; only those are searched.
std::uint8_t CharPos(std::string_view text, char ch);

// ch with A-Z made a-z; every other code, 128 to 255 included, unchanged.
char LowerCase(char ch);

// ch with a-z made A-Z; every other code unchanged.
char UpperCase(char ch);
