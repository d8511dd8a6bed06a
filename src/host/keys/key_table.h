// The keys terminals send and the PC key codes they stand for, as tables to hold against the
// terminals' own lists: xterm, VTE, rxvt, the Linux console, tmux and screen, and kitty.
#pragma once

#include <array>
#include <cstdint>

#include "host/host.h"
#include "host/key_codes.h"

namespace zud::host {

// The modifier bits of a key sequence (its modifier parameter minus one).
inline constexpr std::uint32_t ModShift = 1, ModAlt = 2, ModCtrl = 4;

// The keys that sequences name; each has its row in PcKeys.
// clang-format off
enum class SeqKey : std::uint8_t {
  Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  BackTab, Escape, Enter, Tab, Backspace,
};
// clang-format on

constexpr HostKey PcExtended(std::uint8_t scan) {
  return {0, scan};
}
constexpr HostKey PcChar(std::uint8_t code) {
  return {code, 0};
}
inline constexpr HostKey NoPcKey{};

// Short forms for the table below.
constexpr HostKey Ext(std::uint8_t scan) {
  return PcExtended(scan);
}
constexpr HostKey Chr(std::uint8_t code) {
  return PcChar(code);
}

// What the PC keyboard gives for a key alone and with Shift, Ctrl or Alt held; NoPcKey where
// it gives nothing, and the key is then dropped. With several held, Alt counts first, then
// Ctrl, then Shift, as in the PC's keyboard BIOS.
struct PcKeyRow {
  SeqKey Key;
  HostKey Plain, Shift, Ctrl, Alt;
};

// clang-format off
inline constexpr PcKeyRow PcKeys[] = {
    {SeqKey::Up,        Ext(ScanCode::Up),       Ext(ScanCode::Up),          NoPcKey,                     NoPcKey},
    {SeqKey::Down,      Ext(ScanCode::Down),     Ext(ScanCode::Down),        NoPcKey,                     NoPcKey},
    {SeqKey::Right,     Ext(ScanCode::Right),    Ext(ScanCode::Right),       Ext(ScanCode::CtrlRight),    NoPcKey},
    {SeqKey::Left,      Ext(ScanCode::Left),     Ext(ScanCode::Left),        Ext(ScanCode::CtrlLeft),     NoPcKey},
    {SeqKey::Home,      Ext(ScanCode::Home),     Ext(ScanCode::Home),        Ext(ScanCode::CtrlHome),     NoPcKey},
    {SeqKey::End,       Ext(ScanCode::End),      Ext(ScanCode::End),         Ext(ScanCode::CtrlEnd),      NoPcKey},
    {SeqKey::Insert,    Ext(ScanCode::Insert),   Ext(ScanCode::Insert),      NoPcKey,                     NoPcKey},
    {SeqKey::Delete,    Ext(ScanCode::Delete),   Ext(ScanCode::Delete),      NoPcKey,                     NoPcKey},
    {SeqKey::PageUp,    Ext(ScanCode::PgUp),     Ext(ScanCode::PgUp),        Ext(ScanCode::CtrlPgUp),     NoPcKey},
    {SeqKey::PageDown,  Ext(ScanCode::PgDn),     Ext(ScanCode::PgDn),        Ext(ScanCode::CtrlPgDn),     NoPcKey},
    {SeqKey::F1,        Ext(ScanCode::F1),       Ext(ScanCode::ShiftF1),     Ext(ScanCode::CtrlF1),       Ext(ScanCode::AltF1)},
    {SeqKey::F2,        Ext(ScanCode::F2),       Ext(ScanCode::ShiftF1 + 1), Ext(ScanCode::CtrlF1 + 1),   Ext(ScanCode::AltF1 + 1)},
    {SeqKey::F3,        Ext(ScanCode::F3),       Ext(ScanCode::ShiftF1 + 2), Ext(ScanCode::CtrlF1 + 2),   Ext(ScanCode::AltF1 + 2)},
    {SeqKey::F4,        Ext(ScanCode::F4),       Ext(ScanCode::ShiftF1 + 3), Ext(ScanCode::CtrlF1 + 3),   Ext(ScanCode::AltF1 + 3)},
    {SeqKey::F5,        Ext(ScanCode::F5),       Ext(ScanCode::ShiftF1 + 4), Ext(ScanCode::CtrlF1 + 4),   Ext(ScanCode::AltF1 + 4)},
    {SeqKey::F6,        Ext(ScanCode::F6),       Ext(ScanCode::ShiftF1 + 5), Ext(ScanCode::CtrlF1 + 5),   Ext(ScanCode::AltF1 + 5)},
    {SeqKey::F7,        Ext(ScanCode::F7),       Ext(ScanCode::ShiftF1 + 6), Ext(ScanCode::CtrlF1 + 6),   Ext(ScanCode::AltF1 + 6)},
    {SeqKey::F8,        Ext(ScanCode::F8),       Ext(ScanCode::ShiftF1 + 7), Ext(ScanCode::CtrlF1 + 7),   Ext(ScanCode::AltF1 + 7)},
    {SeqKey::F9,        Ext(ScanCode::F9),       Ext(ScanCode::ShiftF1 + 8), Ext(ScanCode::CtrlF1 + 8),   Ext(ScanCode::AltF1 + 8)},
    {SeqKey::F10,       Ext(ScanCode::F10),      Ext(ScanCode::ShiftF1 + 9), Ext(ScanCode::CtrlF1 + 9),   Ext(ScanCode::AltF1 + 9)},
    {SeqKey::BackTab,   Ext(ScanCode::ShiftTab), Ext(ScanCode::ShiftTab),    NoPcKey,                     NoPcKey},
    {SeqKey::Escape,    Chr(KeyCode::Escape),    Chr(KeyCode::Escape),       NoPcKey,                     NoPcKey},
    {SeqKey::Enter,     Chr(KeyCode::Enter),     Chr(KeyCode::Enter),        Chr(KeyCode::CtrlEnter),     NoPcKey},
    {SeqKey::Tab,       Chr(KeyCode::Tab),       Ext(ScanCode::ShiftTab),    NoPcKey,                     NoPcKey},
    {SeqKey::Backspace, Chr(KeyCode::Backspace), Chr(KeyCode::Backspace),    Chr(KeyCode::CtrlBackspace), NoPcKey},
};
// clang-format on

constexpr bool RowsInKeyOrder() {
  for (std::size_t i = 0; i < std::size(PcKeys); ++i) {
    if (PcKeys[i].Key != SeqKey(i)) return false;
  }
  return std::size(PcKeys) == std::size_t(SeqKey::Backspace) + 1;
}
static_assert(RowsInKeyOrder(), "PcKeys is looked up by SeqKey");

// A final byte and the key it names, with the modifiers that rxvt puts in the final byte.
struct FinalKey {
  char Final;
  SeqKey Key;
  std::uint32_t Mods;
};

// CSI X and CSI 1;m X. F3 is left out: xterm's CSI 1;m R looks like a cursor position report
// and is dropped with those; F3 comes as SS3 R or CSI 13~.
inline constexpr FinalKey CsiKeys[] = {
    {'A', SeqKey::Up, 0},          {'B', SeqKey::Down, 0},         {'C', SeqKey::Right, 0},
    {'D', SeqKey::Left, 0},        {'H', SeqKey::Home, 0},         {'F', SeqKey::End, 0},
    {'P', SeqKey::F1, 0},          {'Q', SeqKey::F2, 0},           {'S', SeqKey::F4, 0},
    {'Z', SeqKey::BackTab, 0},     {'a', SeqKey::Up, ModShift},  // rxvt's Shift+arrows
    {'b', SeqKey::Down, ModShift}, {'c', SeqKey::Right, ModShift}, {'d', SeqKey::Left, ModShift},
};

// SS3 X, and SS3 m X or SS3 1;m X with modifiers.
inline constexpr FinalKey Ss3Keys[] = {
    {'A', SeqKey::Up, 0},
    {'B', SeqKey::Down, 0},
    {'C', SeqKey::Right, 0},
    {'D', SeqKey::Left, 0},
    {'H', SeqKey::Home, 0},
    {'F', SeqKey::End, 0},
    {'P', SeqKey::F1, 0},
    {'Q', SeqKey::F2, 0},
    {'R', SeqKey::F3, 0},
    {'S', SeqKey::F4, 0},
    {'M', SeqKey::Enter, 0},     // the keypad's Enter in application
                                 // mode
    {'a', SeqKey::Up, ModCtrl},  // rxvt's Ctrl+arrows
    {'b', SeqKey::Down, ModCtrl},
    {'c', SeqKey::Right, ModCtrl},
    {'d', SeqKey::Left, ModCtrl},
};

// SS3 X from the numeric keypad in application mode: the character the key types.
struct FinalChar {
  char Final;
  char Typed;
};

inline constexpr FinalChar Ss3KeypadChars[] = {
    {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'},
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'},
    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};

// A number and the key it names.
struct NumberKey {
  std::uint32_t Number;
  SeqKey Key;
};

// CSI n~ and CSI n;m~: 1~-6~ of the Linux console, tmux and screen, 7~ and 8~ and 11~-14~
// of rxvt, 15~ and 17~-21~ of them all. kitty sends F3 as 13~ too.
inline constexpr NumberKey TildeKeys[] = {
    {1, SeqKey::Home},   {2, SeqKey::Insert},   {3, SeqKey::Delete}, {4, SeqKey::End},
    {5, SeqKey::PageUp}, {6, SeqKey::PageDown}, {7, SeqKey::Home},   {8, SeqKey::End},
    {11, SeqKey::F1},    {12, SeqKey::F2},      {13, SeqKey::F3},    {14, SeqKey::F4},
    {15, SeqKey::F5},    {17, SeqKey::F6},      {18, SeqKey::F7},    {19, SeqKey::F8},
    {20, SeqKey::F9},    {21, SeqKey::F10},
};

// The final bytes that may stand where ~ does: rxvt says the modifiers with them.
struct FinalMods {
  char Final;
  std::uint32_t Mods;
};

inline constexpr FinalMods TildeFinals[] = {
    {'~', 0},
    {'$', ModShift},
    {'^', ModCtrl},
    {'@', ModCtrl | ModShift},
};

// CSI [ X: the Linux console's F1-F5.
inline constexpr FinalKey LinuxConsoleKeys[] = {
    {'A', SeqKey::F1, 0}, {'B', SeqKey::F2, 0}, {'C', SeqKey::F3, 0},
    {'D', SeqKey::F4, 0}, {'E', SeqKey::F5, 0},
};

// kitty's CSI code u and CSI code;m u for the keys that type no character. Its other
// functional keys (F13 on, media keys, modifier keys alone) have codes in the private use
// area, which code page 437 lacks, so they are dropped with the characters it lacks.
inline constexpr NumberKey KittyKeys[] = {
    {27, SeqKey::Escape},
    {13, SeqKey::Enter},
    {9, SeqKey::Tab},
    {127, SeqKey::Backspace},
    {8, SeqKey::Backspace},
    {57414, SeqKey::Enter},  // the keypad's, and its keys with Num Lock off
    {57417, SeqKey::Left},
    {57418, SeqKey::Right},
    {57419, SeqKey::Up},
    {57420, SeqKey::Down},
    {57421, SeqKey::PageUp},
    {57422, SeqKey::PageDown},
    {57423, SeqKey::Home},
    {57424, SeqKey::End},
    {57425, SeqKey::Insert},
    {57426, SeqKey::Delete},
};

// A number and the character it types.
struct NumberChar {
  std::uint32_t Number;
  char Typed;
};

// kitty's codes for the keypad keys that type a character.
inline constexpr NumberChar KittyKeypadChars[] = {
    {57399, '0'}, {57400, '1'}, {57401, '2'}, {57402, '3'}, {57403, '4'}, {57404, '5'},
    {57405, '6'}, {57406, '7'}, {57407, '8'}, {57408, '9'}, {57409, '.'}, {57410, '/'},
    {57411, '*'}, {57412, '-'}, {57413, '+'}, {57415, '='}, {57416, ','},
};

// The PC's Alt+letter scan codes, a to z (the keys' places on the PC keyboard).
inline constexpr std::array<std::uint8_t, 26> AltLetterScans = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};

}  // namespace zud::host
