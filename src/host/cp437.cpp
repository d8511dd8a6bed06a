#include "host/cp437.h"

char32_t Cp437ToUnicode(std::uint8_t c) {
  return c;
}
int UnicodeToCp437(char32_t u) {
  return u < 128 ? int(u) : -1;
}
char AsciiLookalike(std::uint8_t c) {
  return char(c);
}
