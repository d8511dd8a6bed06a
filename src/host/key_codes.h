// The PC's key codes, as the keyboard BIOS reports them: a key gives a character code, or
// KeyCode::Extended (0) followed by its scan code. One table of names for the program, the
// key decoder and the tests, so that no switch reads a bare number.
#pragma once

#include <cstdint>

namespace KeyCode {
inline constexpr std::uint8_t Extended = 0;   // the scan code follows
inline constexpr std::uint8_t CtrlBreak = 3;  // Ctrl+C, with break checking off
inline constexpr std::uint8_t Bell = 7;
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t CtrlEnter = 10;  // a line feed
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Escape = 27;
inline constexpr std::uint8_t Space = 32;
inline constexpr std::uint8_t CtrlBackspace = 127;
}  // namespace KeyCode

namespace ScanCode {
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PgDn = 81, Insert = 82, Delete = 83;
// F1 to F10 with Shift, Ctrl or Alt: the first of ten codes each.
inline constexpr std::uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
inline constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118,
                              CtrlHome = 119, CtrlPgUp = 132;
}  // namespace ScanCode
