#include "host/cp437.h"

#include <algorithm>
#include <utility>

namespace zud::host {

namespace {

// What each code shows, sixteen codes a row. Code 0 shows nothing, so a blank.
constexpr std::array<char32_t, 256> Glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00   ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //    ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10 ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //    ↑ ↓ → ← ∟ ↔ ▲ ▼
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20 ASCII
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  //
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  //
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  //
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  //
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  //
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  //                 ⌂
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80 Ç ü é â ä à å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //    ê ë è ï î ì Ä Å
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90 É æ Æ ô ö ò û ù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //    ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0 á í ó ú ñ Ñ ª º
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //    ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //    ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0 └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //    ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //    ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0 α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //    Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //    ° ∙ · √ ⁿ ² ■ NBSP
};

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
    table[n++] = {Glyphs[c], std::uint8_t(c)};
  }
  for (const auto& alias : Aliases) table[n++] = alias;
  std::sort(table.begin(), table.end());
  return table;
}();

static_assert(std::adjacent_find(ReverseTable.begin(), ReverseTable.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }) ==
                  ReverseTable.end(),
              "every character beyond ASCII names one code");

// Plain ASCII that looks like each code: controls and symbols by shape, frames as + - |,
// double lines as = and |, blocks and shades as #, letters with accents as their letter.
constexpr char Lookalikes[] =
    " oo*****#o#....*><|!PS-|^v><L-^v"   // 00-1F
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 20-3F
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 40-5F
    "`abcdefghijklmnopqrstuvwxyz{|}~^"   // 60-7F
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 80-9F
    "aiounNao?--?\?!<>###|++++++|+++++"  // A0-BF
    "++++-++++++++=+++++++++++++#####"   // C0-DF
    "aBGpEoutOOOd8oen=+><||/~o..vn2# ";  // E0-FF

static_assert(sizeof Lookalikes == 257, "one look-alike a code");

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

char32_t Cp437ToUnicode(std::uint8_t c) {
  return Glyphs[c];
}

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

char AsciiLookalike(std::uint8_t c) {
  return Lookalikes[c];
}

}  // namespace zud::host
