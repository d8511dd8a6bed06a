// The fixed control sequences the renderer writes; runtime/decimal_text.h writes the
// parameters of the others.
#pragma once

#include <string>
#include <string_view>

#include "runtime/decimal_text.h"

namespace zud::host {

constexpr std::string_view SyncBegin = "\x1b[?2026h";  // synchronized output: hold the frame
constexpr std::string_view SyncEnd = "\x1b[?2026l";    // and show it at once
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view ResetPen = "\x1b[m";
constexpr std::string_view ClearScreen = "\x1b[2J";
constexpr std::string_view EraseLine = "\x1b[K";  // from the cursor to the end of its row
constexpr std::string_view CursorHome = "\x1b[H";
constexpr std::string_view EraseBelow = "\x1b[J";  // from the cursor to the end of the screen

}  // namespace zud::host
