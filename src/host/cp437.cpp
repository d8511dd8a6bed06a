#include "host/cp437.h"

#include <algorithm>
#include <utility>

namespace zud::host {

namespace {

// Characters that are the same glyph under another name: the code page's own charts
// give both meanings (sharp s and beta, micro and mu, ...).
constexpr std::pair<char32_t, std::uint8_t> Aliases[] = {
    {0x03B2, 0xE1},  // β
    {0x2211, 0xE4},  // ∑
    {0x03BC, 0xE6},  // μ
    {0x2126, 0xEA},  // Ω ohm sign
    {0x2205, 0xED},  // ∅
    {0x03D5, 0xED},  // ϕ
    {0x2208, 0xEE},  // ∈
};

// The characters beyond ASCII, sorted for a binary search.
constexpr auto ReverseTable = [] {
  constexpr int Size = 31 + 1 + 128 + int(std::size(Aliases));  // 1-31, 127, 128-255, aliases
  std::array<std::pair<char32_t, std::uint8_t>, Size> table{};
  int n = 0;
  for (int c = 1; c < 256; ++c) {
    if (c >= 32 && c < 127) continue;
    table[n++] = {Cp437Glyphs[c], std::uint8_t(c)};
  }
  for (const auto& alias : Aliases) table[n++] = alias;
  std::sort(table.begin(), table.end());
  return table;
}();

static_assert(std::adjacent_find(ReverseTable.begin(), ReverseTable.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }) ==
                  ReverseTable.end(),
              "every character beyond ASCII names one code");

// The letters that stand for U+00C0 to U+017F, eight a row, as code page 437 bytes; empty
// where code page 437 has the letter itself, and for the one sign among them (×).
constexpr char32_t FirstNearest = 0x00C0;
constexpr std::string_view NearestLetters[] = {
    "A",    "A",    "A",  "A",  "",  "",  "",   "",   // C0  À Á Â Ã Ä Å Æ Ç
    "E",    "",     "E",  "E",  "I", "I", "I",  "I",  //     È É Ê Ë Ì Í Î Ï
    "D",    "",     "O",  "O",  "O", "O", "",   "",   // D0  Ð Ñ Ò Ó Ô Õ Ö ×
    "O",    "U",    "U",  "U",  "",  "Y", "TH", "",   //     Ø Ù Ú Û Ü Ý Þ ß
    "",     "",     "",   "a",  "",  "",  "",   "",   // E0  à á â ã ä å æ ç
    "",     "",     "",   "",   "",  "",  "",   "",   //     è é ê ë ì í î ï
    "d",    "",     "",   "",   "",  "o", "",   "",   // F0  ð ñ ò ó ô õ ö ÷
    "o",    "",     "",   "",   "",  "y", "th", "",   //     ø ù ú û ü ý þ ÿ
    "A",    "a",    "A",  "a",  "A", "a", "C",  "c",  // 100 Ā ā Ă ă Ą ą Ć ć
    "C",    "c",    "C",  "c",  "C", "c", "D",  "d",  //     Ĉ ĉ Ċ ċ Č č Ď ď
    "D",    "d",    "E",  "e",  "E", "e", "E",  "e",  // 110 Đ đ Ē ē Ĕ ĕ Ė ė
    "E",    "e",    "E",  "e",  "G", "g", "G",  "g",  //     Ę ę Ě ě Ĝ ĝ Ğ ğ
    "G",    "g",    "G",  "g",  "H", "h", "H",  "h",  // 120 Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ
    "I",    "i",    "I",  "i",  "I", "i", "I",  "i",  //     Ĩ ĩ Ī ī Ĭ ĭ Į į
    "I",    "i",    "IJ", "ij", "J", "j", "K",  "k",  // 130 İ ı Ĳ ĳ Ĵ ĵ Ķ ķ
    "q",    "L",    "l",  "L",  "l", "L", "l",  "L",  //     ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "l",    "L",    "l",  "N",  "n", "N", "n",  "N",  // 140 ŀ Ł ł Ń ń Ņ ņ Ň
    "n",    "'n",   "N",  "n",  "O", "o", "O",  "o",  //     ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "\x99", "\x94", "OE", "oe", "R", "r", "R",  "r",  // 150 Ő ő Œ œ Ŕ ŕ Ŗ ŗ (Ö ö)
    "R",    "r",    "S",  "s",  "S", "s", "S",  "s",  //     Ř ř Ś ś Ŝ ŝ Ş ş
    "S",    "s",    "T",  "t",  "T", "t", "T",  "t",  // 160 Š š Ţ ţ Ť ť Ŧ ŧ
    "U",    "u",    "U",  "u",  "U", "u", "U",  "u",  //     Ũ ũ Ū ū Ŭ ŭ Ů ů
    "\x9A", "\x81", "U",  "u",  "W", "w", "Y",  "y",  // 170 Ű ű Ų ų Ŵ ŵ Ŷ ŷ (Ü ü)
    "Y",    "Z",    "z",  "Z",  "z", "Z", "z",  "s",  //     Ÿ Ź ź Ż ż Ž ž ſ
};

static_assert(std::size(NearestLetters) == 0x180 - FirstNearest, "one entry a character");

}  // namespace

int UnicodeToCp437(char32_t u) {
  if (u < 0x80) return int(u);
  auto it = std::lower_bound(ReverseTable.begin(), ReverseTable.end(), u,
                             [](const auto& entry, char32_t key) { return entry.first < key; });
  return it != ReverseTable.end() && it->first == u ? it->second : -1;
}

std::string_view NearestCp437Letters(char32_t u) {
  if (u < FirstNearest || u - FirstNearest >= std::size(NearestLetters) || UnicodeToCp437(u) >= 0)
    return {};
  return NearestLetters[u - FirstNearest];
}

}  // namespace zud::host
