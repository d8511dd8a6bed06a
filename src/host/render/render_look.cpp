#include "host/render/render_look.h"

#include <array>

#include "host/cp437.h"

namespace zud::host {

namespace {

using GlyphTable = std::array<Glyph, 256>;

constexpr Glyph ByteGlyph(char c) {
  Glyph g;
  g.Bytes[0] = c;
  return g;
}

constexpr GlyphTable BuildGlyphs(CharMode mode) {
  GlyphTable table;
  for (int c = 0; c < 256; ++c) {
    const auto code = std::uint8_t(c);
    switch (mode) {
      case CharMode::Utf8: table[c] = Utf8Glyph(Cp437ToUnicode(code)); break;
      case CharMode::Ascii: table[c] = ByteGlyph(AsciiLookalike(code)); break;
      case CharMode::Cp437:
        // The terminal would act on control codes, so those get their look-alikes.
        table[c] = ByteGlyph(c < 32 || c == 127 ? AsciiLookalike(code) : char(code));
        break;
    }
  }
  return table;
}

// Built at compile time: a signal handler renders with them, so nothing may be set up on
// first use.
constexpr GlyphTable Utf8Glyphs = BuildGlyphs(CharMode::Utf8);
constexpr GlyphTable Cp437ByteGlyphs = BuildGlyphs(CharMode::Cp437);
constexpr GlyphTable AsciiGlyphs = BuildGlyphs(CharMode::Ascii);

constexpr const GlyphTable& GlyphsFor(CharMode mode) {
  switch (mode) {
    case CharMode::Cp437: return Cp437ByteGlyphs;
    case CharMode::Ascii: return AsciiGlyphs;
    case CharMode::Utf8: break;
  }
  return Utf8Glyphs;
}

}  // namespace

CellLook LookOf(std::uint8_t ch, std::uint8_t attr, const TerminalCaps& caps) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  CellLook look;
  look.Char = GlyphsFor(caps.Chars)[ch];
  if (caps.Colors == ColorMode::None) {
    // Without colours only the background shows, as reverse video; a character in the
    // colour of its background stays as invisible as on the PC.
    look.Colors.Reverse = background != 0;
    if (foreground == background) look.Char = Glyph{};
  } else {
    look.Colors.Foreground = std::int8_t(foreground);
    look.Colors.Background = std::int8_t(background);
    look.Colors.Blink = (attr & 0x80) != 0;
  }
  return look;
}

bool SameLook(const CellLook& a, const CellLook& b) {
  if (!(a.Char == b.Char) || a.Colors.Background != b.Colors.Background ||
      a.Colors.Reverse != b.Colors.Reverse)
    return false;
  return a.Blank() ||
         (a.Colors.Foreground == b.Colors.Foreground && a.Colors.Blink == b.Colors.Blink);
}

}  // namespace zud::host
