// What an xterm-like terminal sends for the keys the end-to-end tests press.
#pragma once

#include <string_view>

inline constexpr std::string_view Up = "\x1b[A";
inline constexpr std::string_view Down = "\x1b[B";
inline constexpr std::string_view End = "\x1b[F";
inline constexpr std::string_view F10 = "\x1b[21~";
inline constexpr std::string_view Escape = "\x1b";
inline constexpr std::string_view Enter = "\r";
