// What the terminal can show: its colours, its characters and its cursor shapes. Chosen
// once from the environment (tty/terminal_env.h) and read by the renderer.
#pragma once

#include <cstdint>

namespace zud::host {

enum class ColorMode { Ansi16, TrueColor, None };
enum class CharMode { Utf8, Cp437, Ascii };

struct TerminalCaps {
  ColorMode Colors = ColorMode::Ansi16;
  CharMode Chars = CharMode::Utf8;
  bool LinuxCursor = false;  // TERM=linux: cursor shapes as CSI ? n c, not DECSCUSR
  // The Linux console and GNU screen, which may have no alternate screen: the page stays on
  // the one screen, so the final screen is printed over it, and a stop clears it first.
  bool MayLackAltScreen = false;
  // GNU screen, which fills erased cells with its own default background (its defbce is off
  // by default): blanks whose background is set are written, never erased.
  bool NoBackgroundErase = false;
};

// Mouse reporting as the command line asks for it: where the terminal suits it (not on the
// Linux console or GNU screen), always (--mouse), or never (--no-mouse).
enum class MouseChoice : std::uint8_t { Default, On, Off };

}  // namespace zud::host
