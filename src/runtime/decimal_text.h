// Numbers as decimal text, the one writer that the program and the host share: no sign, no
// blanks, zeros in front only up to minDigits.
#pragma once

#include <cstdint>
#include <string>

void AppendDecimal(std::string& out, std::uint64_t n, int minDigits = 1);

inline std::string DecimalText(std::uint64_t n, int minDigits = 1) {
  std::string text;
  AppendDecimal(text, n, minDigits);
  return text;
}
