// How one cell of the page looks on the terminal: the bytes of its character and the
// colours and attributes it needs, for the terminal's character and colour modes.
#pragma once

#include <cstdint>
#include <string>

#include "host/terminal_caps.h"

namespace zud::host {

// The bytes that show one character: UTF-8 needs at most three for code page 437.
struct Glyph {
  char Bytes[3] = {' ', 0, 0};
  std::uint8_t Size = 1;
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Colours are PC colour numbers (foreground 0-15, background 0-7); -1 is the terminal's
// default colour.
struct Pen {
  std::int8_t Foreground = -1;
  std::int8_t Background = -1;
  bool Blink = false;
  bool Reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct CellLook {
  Glyph Char;
  Pen Colors;
  // A blank shows only its background: its foreground and blink may be anything.
  bool Blank() const { return Char.Size == 1 && Char.Bytes[0] == ' '; }
};

// The UTF-8 bytes of a character of the Basic Multilingual Plane.
constexpr Glyph Utf8Glyph(char32_t u) {
  Glyph g;
  if (u < 0x80) {
    g.Bytes[0] = char(u);
    g.Size = 1;
  } else if (u < 0x800) {
    g.Bytes[0] = char(0xC0 | (u >> 6));
    g.Bytes[1] = char(0x80 | (u & 0x3F));
    g.Size = 2;
  } else {
    g.Bytes[0] = char(0xE0 | (u >> 12));
    g.Bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
    g.Bytes[2] = char(0x80 | (u & 0x3F));
    g.Size = 3;
  }
  return g;
}

// The look of character ch in attribute attr.
CellLook LookOf(std::uint8_t ch, std::uint8_t attr, const TerminalCaps& caps);

// What a cleared terminal shows: blanks in the default colours.
constexpr CellLook ClearedLook{};

// Whether two looks show the same on the screen.
bool SameLook(const CellLook& a, const CellLook& b);

inline void AppendGlyph(std::string& out, const Glyph& glyph) {
  out.append(glyph.Bytes, glyph.Size);
}

}  // namespace zud::host
