// The net's logo: six lines of its name in block characters and a tag line, with pipe
// codes. The closing screen shows all seven; the application file opens with lines 1 to 6.
#pragma once

#include <array>
#include <string_view>

constexpr int ClosingLogoLines = 7;
extern const std::array<std::string_view, ClosingLogoLines> ClosingLogo;
