// The fixed control sequences the renderer writes, and decimal parameters for the others.
#pragma once

#include <string>
#include <string_view>

namespace zud::host {

constexpr std::string_view SyncBegin = "\x1b[?2026h";  // synchronized output: hold the frame
constexpr std::string_view SyncEnd = "\x1b[?2026l";    // and show it at once
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view ResetPen = "\x1b[m";
constexpr std::string_view ClearScreen = "\x1b[2J";

inline void AppendDecimal(std::string& out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out += digits[--count];
}

}  // namespace zud::host
