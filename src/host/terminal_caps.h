// What the terminal can show: its colours, its characters and its cursor shapes. Chosen
// once from the environment (tty/terminal_env.h) and read by the renderer.
#pragma once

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
};

}  // namespace zud::host
