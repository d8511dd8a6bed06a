#include "host/tty/terminal_env.h"

#include <gtest/gtest.h>

#include <string>

using namespace zud::host;

namespace {

std::string Describe(const TerminalChoice& c) {
  const char* colors[] = {"ansi16", "truecolor", "none"};
  const char* chars[] = {"utf8", "cp437", "ascii"};
  return std::string(colors[int(c.Caps.Colors)]) + " " + chars[int(c.Caps.Chars)] +
         (c.Caps.LinuxCursor ? " linux-cursor" : "") +
         (c.Caps.MayLackAltScreen ? " one-screen" : "") +
         (c.Caps.NoBackgroundErase ? " no-bce" : "") + " | input" +
         (c.Decoder.Utf8 ? " utf8" : "") + (c.Decoder.Cp437 ? " cp437" : "") + " esc " +
         std::to_string(c.Decoder.EscapeDelayMs);
}

struct ChoiceCase {
  TerminalEnv Env;
  const char* Expected;
};

TEST(TerminalCaps, ChoosesColoursCharactersCursorAndInput) {
  const ChoiceCase cases[] = {
      {{"xterm-256color", nullptr, nullptr, "UTF-8"}, "ansi16 utf8 | input utf8 esc 25"},
      {{"xterm-256color", "truecolor", nullptr, "UTF-8"}, "truecolor utf8 | input utf8 esc 25"},
      {{"xterm-256color", "24bit", nullptr, "UTF-8"}, "truecolor utf8 | input utf8 esc 25"},
      {{"xterm-256color", "yes", nullptr, "UTF-8"}, "ansi16 utf8 | input utf8 esc 25"},
      // NO_COLOR wins over COLORTERM, but only when it has a value.
      {{"xterm", "truecolor", "1", "UTF-8"}, "none utf8 | input utf8 esc 25"},
      {{"xterm", "truecolor", "", "UTF-8"}, "truecolor utf8 | input utf8 esc 25"},
      {{"xterm", nullptr, nullptr, "utf8"}, "ansi16 utf8 | input utf8 esc 25"},
      {{"xterm", nullptr, nullptr, "ANSI_X3.4-1968"}, "ansi16 ascii | input esc 25"},
      {{"xterm", nullptr, nullptr, "ISO-8859-1"}, "ansi16 ascii | input esc 25"},
      {{"xterm", nullptr, nullptr, nullptr}, "ansi16 ascii | input esc 25"},
      // Code page 437 terminals, whatever the locale says.
      {{"syncterm", nullptr, nullptr, "UTF-8"}, "ansi16 cp437 | input cp437 esc 25"},
      {{"ansi-bbs", nullptr, nullptr, "C"}, "ansi16 cp437 | input cp437 esc 25"},
      {{"pcansi-25", nullptr, nullptr, "UTF-8"}, "ansi16 cp437 | input cp437 esc 25"},
      {{"xterm-syncterm", nullptr, nullptr, "UTF-8"}, "ansi16 utf8 | input utf8 esc 25"},
      {{"linux", nullptr, nullptr, "UTF-8"},
       "ansi16 utf8 linux-cursor one-screen | input utf8 esc 25"},
      {{"linux-16color", nullptr, nullptr, "C"},
       "ansi16 ascii linux-cursor one-screen | input esc 25"},
      // GNU screen, known by STY, which it sets whatever TERM says, or by its TERM where
      // tmux did not set it.
      {{"screen.xterm-256color", nullptr, nullptr, "UTF-8", nullptr, "1234.pts-0.host"},
       "ansi16 utf8 one-screen no-bce | input utf8 esc 25"},
      {{"xterm-256color", nullptr, nullptr, "UTF-8", nullptr, "1234.pts-0.host"},
       "ansi16 utf8 one-screen no-bce | input utf8 esc 25"},
      {{"screen", nullptr, nullptr, "UTF-8", nullptr, ""},
       "ansi16 utf8 no-bce | input utf8 esc 25"},
      {{"screen-256color", nullptr, nullptr, "UTF-8", nullptr, nullptr, "/tmp/tmux-1/default,1,0"},
       "ansi16 utf8 | input utf8 esc 25"},
      {{"tmux-256color", nullptr, nullptr, "UTF-8", nullptr, nullptr, "/tmp/tmux-1/default,1,0"},
       "ansi16 utf8 | input utf8 esc 25"},
      {{"linuxish", nullptr, nullptr, "UTF-8"}, "ansi16 utf8 | input utf8 esc 25"},
      {{"xterm", nullptr, nullptr, "UTF-8", "100"}, "ansi16 utf8 | input utf8 esc 100"},
  };
  for (const ChoiceCase& c : cases)
    EXPECT_EQ(Describe(ChooseTerminal(c.Env)), c.Expected)
        << "TERM=" << (c.Env.Term ? c.Env.Term : "(unset)")
        << " COLORTERM=" << (c.Env.ColorTerm ? c.Env.ColorTerm : "(unset)")
        << " NO_COLOR=" << (c.Env.NoColor ? c.Env.NoColor : "(unset)")
        << " codeset=" << (c.Env.Codeset ? c.Env.Codeset : "(unset)");
}

// Mouse reporting by default except on the Linux console, which sends no such reports, and
// GNU screen, which then holds a lone Escape; --mouse turns it on there too.
TEST(TerminalCaps, MouseReportsUnlessRefusedOrOnTheLinuxConsoleOrGnuScreen) {
  using enum MouseChoice;
  const struct {
    const char* Term;
    const char* Sty;
    const char* Tmux;
    MouseChoice Wanted;
    bool Mouse;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, Default, true},
      {"xterm-256color", nullptr, nullptr, Off, false},
      {"xterm-256color", nullptr, nullptr, On, true},
      {"syncterm", nullptr, nullptr, Default, true},
      {"linux", nullptr, nullptr, Default, false},
      {"linux-16color", nullptr, nullptr, Default, false},
      {"linuxish", nullptr, nullptr, Default, true},
      {"screen.xterm-256color", "1234.pts-0.host", nullptr, Default, false},
      {"screen.xterm-256color", "1234.pts-0.host", nullptr, On, true},
      {"screen.xterm-256color", "1234.pts-0.host", nullptr, Off, false},
      {"screen", nullptr, nullptr, Default, false},
      {"screen", nullptr, nullptr, On, true},
      {"screen-256color", nullptr, "/tmp/tmux-1/default,1,0", Default, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        ChooseTerminal(
            {.Term = c.Term, .Codeset = "UTF-8", .Sty = c.Sty, .Tmux = c.Tmux, .Mouse = c.Wanted})
            .Decoder.Mouse,
        c.Mouse)
        << "TERM=" << c.Term << " STY=" << (c.Sty ? c.Sty : "(unset)")
        << " TMUX=" << (c.Tmux ? c.Tmux : "(unset)") << " choice " << int(c.Wanted);
}

TEST(TerminalCaps, EscapeDelayIsWholeMillisecondsUpToTenSeconds) {
  const struct {
    const char* Text;
    std::uint32_t Expected;
  } cases[] = {
      {nullptr, 25},    {"", 25},      {"0", 0},      {"1", 1},       {"100", 100},
      {"10000", 10000}, {"10001", 25}, {"99999", 25}, {"123456", 25}, {"-5", 25},
      {"+5", 25},       {" 5", 25},    {"5ms", 25},   {"1.5", 25},    {"0010", 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseEscapeDelay(c.Text), c.Expected) << "ESCDELAY=" << (c.Text ? c.Text : "(unset)");
}

TEST(TerminalCaps, TermMustBeSetAndNotDumb) {
  EXPECT_FALSE(UsableTerm(nullptr));
  EXPECT_FALSE(UsableTerm(""));
  EXPECT_FALSE(UsableTerm("dumb"));
  EXPECT_TRUE(UsableTerm("dumb-ish"));
  EXPECT_TRUE(UsableTerm("vt100"));
}

TEST(TerminalCaps, DescriptorIsAPlainDecimal) {
  const struct {
    const char* Text;
    int Expected;
  } cases[] = {
      {nullptr, -1}, {"", -1},   {"0", 0},   {"3", 3},           {"42", 42},
      {"-1", -1},    {"3x", -1}, {" 3", -1}, {"1234567890", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseDescriptor(c.Text), c.Expected)
        << "ZUDAPP_FRAME_FD=" << (c.Text ? c.Text : "(unset)");
}

}  // namespace
