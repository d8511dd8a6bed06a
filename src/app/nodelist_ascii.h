// What a code page 437 character above 127 becomes in the nodelist entry line, which holds
// printable ASCII only: a Latin letter its plain letter or letters, anything else nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Index c - 128 holds code c. An empty entry is dropped from the line, as a comma is.
// clang-format off
inline constexpr std::array<std::string_view, 128> NodelistAscii = {{
    "C", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 80 Ç ü é ... Ä Å
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "",  "",  "",  "",  "f",  // 90 É æ Æ ... ¥ ₧ ƒ
    "a", "i",  "o",  "u", "n", "N", "a", "o", "",  "",  "",  "",  "",  "",  "",  "",   // A0 á í ó ú ñ Ñ ª º ¿ ...
    "",  "",   "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",   // B0 shades, frames
    "",  "",   "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",   // C0 frames
    "",  "",   "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",   // D0 frames, blocks
    "",  "ss", "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",   // E0 α ß Γ ... µ ...
    "",  "",   "",   "",  "",  "",  "",  "",  "",  "",  "",  "",  "n", "",  "",  "",   // F0 ≡ ± ... ⁿ ² ■ NBSP
}};
// clang-format on

// The plain letters of code c above 127, or nothing.
constexpr std::string_view NodelistAsciiOf(std::uint8_t c) {
  return c < 128 ? std::string_view() : NodelistAscii[c - 128];
}
