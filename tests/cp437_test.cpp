#include "host/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>

#include <cstdio>
#include <string>
#include <string_view>

using namespace zud::host;

namespace {

std::string Hex(char32_t u) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(u));
  return text;
}

}  // namespace

TEST(Cp437, EveryCodeComesBackFromItsCharacter) {
  for (int c = 1; c < 256; ++c) {
    char32_t u = Cp437ToUnicode(std::uint8_t(c));
    EXPECT_EQ(UnicodeToCp437(u), c) << "code " << c << " shows " << Hex(u);
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    std::uint8_t Code;
    char32_t Glyph;
  };
  constexpr Case Cases[] = {
      {0x01, U'☺'}, {0x07, U'•'}, {0x0D, U'♪'}, {0x10, U'►'},      {0x18, U'↑'}, {0x1B, U'←'},
      {0x1F, U'▼'}, {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'},      {0x80, U'Ç'}, {0x9E, U'₧'},
      {0xB0, U'░'}, {0xB3, U'│'}, {0xBF, U'┐'}, {0xC0, U'└'},      {0xC4, U'─'}, {0xC9, U'╔'},
      {0xD9, U'┘'}, {0xDA, U'┌'}, {0xDB, U'█'}, {0xDC, U'▄'},      {0xDF, U'▀'}, {0xE1, U'ß'},
      {0xE6, U'µ'}, {0xFB, U'√'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(Hex(Cp437ToUnicode(c.Code)), Hex(c.Glyph)) << "code " << int(c.Code);
  }
}

TEST(Cp437, CharactersOutsideTheCodePage) {
  constexpr char32_t Absent[] = {U'€', U'È', U'À',      U'ø',          U'\u0080',         U'\u00AD',
                                 U'┄', U'😀', U'\uFFFD', U'\U0010FFFF', char32_t(0x110000)};
  for (char32_t u : Absent) EXPECT_EQ(UnicodeToCp437(u), -1) << Hex(u);
}

TEST(Cp437, SameGlyphUnderAnotherNameAndAscii) {
  struct Case {
    char32_t Glyph;
    int Code;
  };
  constexpr Case Cases[] = {{U'β', 0xE1},   {U'μ', 0xE6},      {U'Ω', 0xEA}, {U'∑', 0xE4},
                            {U'\u0001', 1}, {U'\u007F', 0x7F}, {U'z', 'z'}};
  for (const Case& c : Cases) EXPECT_EQ(UnicodeToCp437(c.Glyph), c.Code) << Hex(c.Glyph);
}

TEST(Cp437, AsciiLookalikes) {
  struct Case {
    std::uint8_t Code;
    char Lookalike;
  };
  constexpr Case Cases[] = {
      {0x00, ' '}, {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'}, {0x1E, '^'}, {0x1F, 'v'},
      {0x10, '>'}, {0x11, '<'}, {'A', 'A'},  {'|', '|'},  {0x82, 'e'}, {0x8E, 'A'}, {0xA4, 'n'},
      {0xB0, '#'}, {0xB1, '#'}, {0xB2, '#'}, {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='},
      {0xDA, '+'}, {0xBF, '+'}, {0xC0, '+'}, {0xD9, '+'}, {0xC5, '+'}, {0xCE, '+'}, {0xDB, '#'},
      {0xDC, '#'}, {0xDF, '#'}, {0xFB, 'v'}, {0xFE, '#'}, {0xFF, ' '},
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(AsciiLookalike(c.Code), c.Lookalike) << "code " << int(c.Code);
  }
  for (int c = 0; c < 256; ++c) {
    char a = AsciiLookalike(std::uint8_t(c));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "code " << c << " gives byte " << int(a);
  }
}

namespace {

// The C library's transliteration of a character to ASCII in the C.UTF-8 locale: a reference
// made apart from the table, or "" when it has none.
std::string Transliterated(char32_t u) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  if (utf8 == locale_t(0)) return "";
  const locale_t previous = uselocale(utf8);
  std::string out;
  if (iconv_t cd = iconv_open("ASCII//TRANSLIT", "UTF-32LE"); cd != iconv_t(-1)) {
    char in[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), 0};
    char buffer[16];
    char* inp = in;
    char* outp = buffer;
    std::size_t inLeft = sizeof in, outLeft = sizeof buffer;
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != std::size_t(-1))
      out.assign(buffer, std::size_t(outp - buffer));
    iconv_close(cd);
  }
  uselocale(previous);
  freelocale(utf8);
  return out;
}

bool IsCp437Letter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}

}  // namespace

// Every letter of Latin-1 and Latin Extended-A that code page 437 lacks stands as the letters
// a reader takes for it: read as ASCII they are what the C library transliterates it to, and
// each is a letter of code page 437 (or the apostrophe of ŉ). A character code page 437 has
// is never replaced, and a sign is no letter.
TEST(Cp437, NearestLettersOfLatinLetters) {
  ASSERT_EQ(Transliterated(U'Ł'), "L") << "the reference needs the C.UTF-8 locale";
  for (char32_t u = 0xC0; u < 0x180; ++u) {
    const std::string_view nearest = NearestCp437Letters(u);
    if (UnicodeToCp437(u) >= 0) {
      EXPECT_EQ(nearest, "") << Hex(u) << " is in code page 437";
      continue;
    }
    if (u == U'×') {
      EXPECT_EQ(nearest, "") << "a sign, no letter";
      continue;
    }
    std::string ascii;
    for (char c : nearest) {
      EXPECT_TRUE(IsCp437Letter(std::uint8_t(c)) || c == '\'') << Hex(u);
      ascii += AsciiLookalike(std::uint8_t(c));
    }
    EXPECT_EQ(ascii, Transliterated(u)) << Hex(u);
  }
  EXPECT_EQ(NearestCp437Letters(U'ő'), "\x94") << "ő as ö";
  EXPECT_EQ(NearestCp437Letters(U'€'), "");
  EXPECT_EQ(NearestCp437Letters(U'Ƃ'), "") << "past Latin Extended-A";
}
