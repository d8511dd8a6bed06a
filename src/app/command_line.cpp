#include "app/command_line.h"

#include <cstdio>
#include <string_view>

#include "app/application_file.h"

RunArguments Arguments;

namespace {

constexpr int UsageExitCode = 2;

constexpr std::string_view Help =
    "Usage: zudapp [--no-draft] [--mouse | --no-mouse] [--edit [FILE]]\n"
    "       zudapp -h | --help | --version\n"
    "\n"
    "Fills in an application for membership in the Zud Net on a full screen and\n"
    "writes it to Zud-NET.APP in the current directory, for the net's coordinator.\n"
    "\n"
    "Options:\n"
    "  --edit [FILE]       start from a saved application (FILE, else Zud-NET.APP)\n"
    "  --no-draft          keep no draft of an unfinished application\n"
    "  --mouse             clicks and the wheel under GNU screen too, where a lone\n"
    "                      Escape then waits for the next key\n"
    "  --no-mouse          leave the mouse to the terminal: no clicks, no wheel\n"
    "  --help, --version   print this text or the version, and end\n"
    "Unless --no-draft is given, the answers are kept as they are typed, without the\n"
    "passwords, in a draft that the next run offers to go on with.\n"
    "\n"
    "Keys of the form:\n"
    "  Up, Down            move the bar (it wraps around)\n"
    "  Home, PgUp          first row\n"
    "  End, PgDn           last row\n"
    "  Enter               open the row under the bar\n"
    "  Escape              the save prompt: Y saves, N leaves, C or Escape go back\n"
    "A click on a row moves the bar there, a click on the bar opens the row, and\n"
    "the wheel moves the bar; the same in the lists. Shift with the mouse selects\n"
    "text in most terminals.\n"
    "The keys of the open rows, the dialogs and the editor are in zudapp(1).\n"
    "\n"
    "Environment:\n"
    "  TERM                the terminal type; must be set and not \"dumb\"\n"
    "  COLORTERM           truecolor or 24bit: the exact PC colours\n"
    "  NO_COLOR            set: no colours\n"
    "  ESCDELAY            milliseconds before a lone Escape counts (default 25)\n"
    "  LANG, LC_ALL        a UTF-8 locale shows the PC characters, others ASCII\n"
    "  XDG_STATE_HOME      the draft is $XDG_STATE_HOME/zudapp/draft.app, or else\n"
    "                      ~/.local/state/zudapp/draft.app\n"
    "\n"
    "The terminal must be at least 80 columns by 25 rows.\n";

constexpr std::string_view Version = "zudapp " ZUDAPP_VERSION "\n";

// Writes text to standard output; false when it could not be written whole.
bool Print(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

int PrintOrFail(std::string_view text) {
  if (Print(text)) return 0;
  std::fputs("zudapp: cannot write to standard output\n", stderr);
  return 1;
}

int Refuse(std::string_view what, std::string_view argument) {
  std::fprintf(stderr, "zudapp: %.*s '%.*s' (try zudapp --help)\n", int(what.size()), what.data(),
               int(argument.size()), argument.data());
  return UsageExitCode;
}

}  // namespace

int AnswerCommandLine(int argc, const char* const* argv) {
  Arguments = RunArguments{};
  if (argc <= 1) return -1;
  const std::string_view first = argv[1];
  const bool help = first == "--help" || first == "-h";
  if (help || first == "--version") {
    if (argc > 2) return Refuse("unexpected argument", argv[2]);
    return PrintOrFail(help ? Help : Version);
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--no-draft" && !Arguments.NoDraft) {
      Arguments.NoDraft = true;
    } else if (argument == "--no-mouse" && Arguments.Mouse == zud::host::MouseChoice::Default) {
      Arguments.Mouse = zud::host::MouseChoice::Off;
    } else if (argument == "--mouse" && Arguments.Mouse == zud::host::MouseChoice::Default) {
      Arguments.Mouse = zud::host::MouseChoice::On;
    } else if (argument == "--edit" && !Arguments.Edit) {
      Arguments.Edit = true;
      Arguments.EditFile = ApplicationFileName;
      // The file is the next argument unless that is an option; "./-name" names one
      // beginning with a dash.
      if (i + 1 < argc && argv[i + 1][0] != '-') Arguments.EditFile = argv[++i];
    } else {
      const bool known = argument == "--no-draft" || argument == "--no-mouse" ||
                         argument == "--mouse" || argument == "--edit" || argument == "--help" ||
                         argument == "-h" || argument == "--version";
      return Refuse(known ? "unexpected argument" : "unknown argument", argument);
    }
  }
  return -1;
}
