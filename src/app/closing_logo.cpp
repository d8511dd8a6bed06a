#include "app/closing_logo.h"

#include <cstddef>

namespace {

// The picture as drawn: '#' is a full block (0xDB), '_' a lower half block (0xDC), '^' an
// upper half block (0xDF). Lines 1 to 5 are 21 cells wide, line 6 five.
constexpr std::string_view Picture[6] = {
    "###### ##  ## ######_", "   _#^ ##  ## ##   ##", " _#^   ##  ## ##   ##",
    "#^     ##  ## ##   ##", "###### ^####^ ######^", "^^^^^",
};

constexpr char BlockChar(char drawn) {
  switch (drawn) {
    case '#': return '\xDB';
    case '_': return '\xDC';
    case '^': return '\xDF';
    default: return drawn;
  }
}

constexpr std::size_t LineCapacity = 24;

struct LogoLines {
  char Text[6][LineCapacity];
  std::size_t Length[6];
};

// Each picture line in light blue: the pipe code "|09", then its cells.
constexpr LogoLines BuildLogo() {
  LogoLines logo{};
  for (int k = 0; k < 6; ++k) {
    std::size_t n = 0;
    for (char ch : std::string_view("|09")) logo.Text[k][n++] = ch;
    for (char ch : Picture[k]) logo.Text[k][n++] = BlockChar(ch);
    logo.Length[k] = n;
  }
  return logo;
}

constexpr LogoLines Logo = BuildLogo();

constexpr std::string_view LogoLine(int k) {
  return {Logo.Text[k], Logo.Length[k]};
}

}  // namespace

const std::array<std::string_view, ClosingLogoLines> ClosingLogo = {
    LogoLine(0),
    LogoLine(1),
    LogoLine(2),
    LogoLine(3),
    LogoLine(4),
    LogoLine(5),
    "|15 The Programmers Net!",
};
