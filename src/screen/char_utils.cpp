#include "screen/char_utils.h"

std::uint8_t CharPos(std::string_view text, char ch) {
  const std::size_t searched = text.size() < 255 ? text.size() : 255;
  for (std::size_t i = 0; i < searched; ++i)
    if (text[i] == ch) return std::uint8_t(i + 1);
  return 0;
}

char LowerCase(char ch) {
  return ch >= 'A' && ch <= 'Z' ? char(ch + ('a' - 'A')) : ch;
}

char UpperCase(char ch) {
  return ch >= 'a' && ch <= 'z' ? char(ch - ('a' - 'A')) : ch;
}
