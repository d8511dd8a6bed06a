// What the terminal can show and how it sends keys, chosen from the environment. Pure: the
// values of the variables come in, the choices go out, so that the rules can be tested as a
// table. Kept in the header so that the unit tests need not link the terminal host.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/keys/key_decoder.h"
#include "host/terminal_caps.h"

namespace zud::host {

// The environment as the terminal host reads it; a null pointer is an unset variable.
struct TerminalEnv {
  const char* Term = nullptr;
  const char* ColorTerm = nullptr;
  const char* NoColor = nullptr;
  const char* Codeset = nullptr;  // nl_langinfo(CODESET) after setlocale(LC_CTYPE, "")
  const char* EscDelay = nullptr;
  const char* Sty = nullptr;   // set by GNU screen
  const char* Tmux = nullptr;  // set by tmux, whose TERM may also start with "screen"
  MouseChoice Mouse = MouseChoice::Default;
};

struct TerminalChoice {
  TerminalCaps Caps;
  DecoderOptions Decoder;
};

inline std::string_view EnvValue(const char* value) {
  return value ? std::string_view(value) : std::string_view();
}

// A terminal that can run the program: TERM set, and not the "dumb" one.
inline bool UsableTerm(const char* term) {
  const std::string_view value = EnvValue(term);
  return !value.empty() && value != "dumb";
}

// Terminals that speak code page 437 themselves, as BBS clients do.
inline bool Cp437Term(std::string_view term) {
  constexpr std::string_view prefixes[] = {"syncterm", "ansi-bbs", "pcansi"};
  for (std::string_view prefix : prefixes)
    if (term.starts_with(prefix)) return true;
  return false;
}

// The Linux console and its terminfo variants ("linux-16color", ...), which lack DECSCUSR.
inline bool LinuxConsole(std::string_view term) {
  return term == "linux" || term.starts_with("linux-");
}

// GNU screen: STY set, or a TERM of its ("screen", "screen.xterm-256color", ...) that tmux
// did not set.
inline bool GnuScreen(const TerminalEnv& env) {
  return !EnvValue(env.Sty).empty() ||
         (EnvValue(env.Term).starts_with("screen") && EnvValue(env.Tmux).empty());
}

inline bool Utf8Codeset(std::string_view codeset) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  constexpr std::string_view names[] = {"utf-8", "utf8"};
  for (std::string_view name : names) {
    if (codeset.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i) same = same && lower(codeset[i]) == name[i];
    if (same) return true;
  }
  return false;
}

constexpr std::uint32_t DefaultEscapeDelayMs = 25;
constexpr std::uint32_t MaxEscapeDelayMs = 10000;

// ESCDELAY as curses reads it: whole milliseconds; anything else keeps the default.
inline std::uint32_t ParseEscapeDelay(const char* text) {
  const std::string_view value = EnvValue(text);
  if (value.empty() || value.size() > 5) return DefaultEscapeDelayMs;
  std::uint32_t ms = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return DefaultEscapeDelayMs;
    ms = ms * 10 + std::uint32_t(c - '0');
  }
  return ms <= MaxEscapeDelayMs ? ms : DefaultEscapeDelayMs;
}

// A descriptor number as a decimal, or -1 when the text is not one.
inline int ParseDescriptor(const char* text) {
  const std::string_view value = EnvValue(text);
  if (value.empty() || value.size() > 9) return -1;
  int fd = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return -1;
    fd = fd * 10 + (c - '0');
  }
  return fd;
}

inline TerminalChoice ChooseTerminal(const TerminalEnv& env) {
  const std::string_view term = EnvValue(env.Term);
  const std::string_view colorTerm = EnvValue(env.ColorTerm);
  TerminalChoice choice;
  if (!EnvValue(env.NoColor).empty())
    choice.Caps.Colors = ColorMode::None;
  else if (colorTerm == "truecolor" || colorTerm == "24bit")
    choice.Caps.Colors = ColorMode::TrueColor;
  else
    choice.Caps.Colors = ColorMode::Ansi16;

  if (Cp437Term(term)) {
    choice.Caps.Chars = CharMode::Cp437;
    choice.Decoder.Utf8 = false;
    choice.Decoder.Cp437 = true;
  } else if (Utf8Codeset(EnvValue(env.Codeset))) {
    choice.Caps.Chars = CharMode::Utf8;
    choice.Decoder.Utf8 = true;
    choice.Decoder.Cp437 = false;
  } else {
    choice.Caps.Chars = CharMode::Ascii;
    choice.Decoder.Utf8 = false;
    choice.Decoder.Cp437 = false;
  }
  choice.Caps.LinuxCursor = LinuxConsole(term);
  // The Linux console sends no mouse reports of the kind the program asks for; GNU screen,
  // while it reports the mouse, holds a lone Escape until the next byte comes.
  const bool gnuScreen = GnuScreen(env);
  choice.Decoder.Mouse = env.Mouse == MouseChoice::On ||
                         (env.Mouse == MouseChoice::Default && !LinuxConsole(term) && !gnuScreen);
  choice.Caps.MayLackAltScreen = LinuxConsole(term) || !EnvValue(env.Sty).empty();
  choice.Caps.NoBackgroundErase = gnuScreen;
  choice.Decoder.EscapeDelayMs = ParseEscapeDelay(env.EscDelay);
  return choice;
}

}  // namespace zud::host
