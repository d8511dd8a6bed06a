// A text of at most N single-byte (code page 437) characters with its length in front, as
// the record's fields hold them. Storing a longer value keeps its first N characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  std::uint8_t Length = 0;
  std::array<char, N> Chars{};

  std::string_view View() const { return {Chars.data(), Length}; }
  bool Empty() const { return Length == 0; }
  void Assign(std::string_view text) {
    Length = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::copy_n(text.begin(), Length, Chars.begin());
  }
  // Two texts are equal when they read the same, whatever the storage holds past them.
  bool operator==(const ShortString& other) const { return View() == other.View(); }
  // Sets every byte of the storage, the length and all N characters, to zero.
  void Clear() { *this = ShortString{}; }
};
