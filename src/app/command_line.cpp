#include "app/command_line.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/application_file.h"
#include "runtime/program_note.h"

namespace {

constexpr int UsageExitCode = 2;

enum class OptionName : std::uint8_t {
  NoDraft,
  Mouse,
  NoMouse,
  Edit,
  Netmail,
  Net,
  From,
  WithPasswords,
  Help,
  Version,
};

// What follows an option: nothing; a file's name, which may be left out (the next argument
// unless that is an option, or after "="); a value that must be there (the next argument
// whatever it is, or after "=").
enum class Takes : std::uint8_t { Nothing, File, Value };

// Which use of the program an option belongs to: the full-screen run, the netmail packet,
// or either (the help and the version).
enum class Use : std::uint8_t { Run, Netmail, Either };

struct Option {
  OptionName Name;
  std::string_view Long;
  std::string_view Short;  // empty: none
  Takes What;
  std::string_view ValueName;
  Use For;
  std::string_view Help;
};

// In the order of the usage lines. The first option of the netmail use is the one that
// starts it; the others need it.
constexpr std::array<Option, 10> Options = {{
    {OptionName::NoDraft, "--no-draft", "", Takes::Nothing, "", Use::Run,
     "keep no draft of an unfinished application"},
    {OptionName::Mouse, "--mouse", "", Takes::Nothing, "", Use::Run,
     "clicks and the wheel under GNU screen too, where a lone\n"
     "Escape then waits for the next key"},
    {OptionName::NoMouse, "--no-mouse", "", Takes::Nothing, "", Use::Run,
     "leave the mouse to the terminal: no clicks, no wheel"},
    {OptionName::Edit, "--edit", "", Takes::File, "FILE", Use::Run,
     "start from a saved application (FILE, else Zud-NET.APP)"},
    {OptionName::Netmail, "--netmail", "", Takes::File, "FILE", Use::Netmail,
     "write a saved application (FILE, else Zud-NET.APP) as a\n"
     "netmail packet to the coordinator, Zud-NET.PKT, and end"},
    {OptionName::Net, "--net", "", Takes::Value, "NAME", Use::Netmail,
     "on this of the coordinator's nets (else the first net of\n"
     "the file that is one of them)"},
    {OptionName::From, "--from", "", Takes::Value, "ADDRESS", Use::Netmail,
     "from this address, zone:net/node[.point][@domain] (else\n"
     "the file's address on that net)"},
    {OptionName::WithPasswords, "--with-passwords", "", Takes::Nothing, "", Use::Netmail,
     "put the passwords in the netmail too, which every system\n"
     "on its way can read"},
    {OptionName::Help, "--help", "-h", Takes::Nothing, "", Use::Either, "print this text and end"},
    {OptionName::Version, "--version", "", Takes::Nothing, "", Use::Either,
     "print the version and end"},
}};
constexpr std::size_t OptionCount = Options.size();
constexpr std::size_t HelpColumn = 22;  // where an option's help starts in the list

constexpr std::string_view Intro =
    "Fills in an application for membership in the Zud Net on a full screen and\n"
    "writes it to Zud-NET.APP in the current directory, for the net's coordinator.\n"
    "\n";

constexpr std::string_view Outro =
    "\n"
    "Unless --no-draft is given, the answers are kept as they are typed, without the\n"
    "passwords, in a draft that the next run offers to go on with. The netmail\n"
    "carries each password's line without the password unless --with-passwords is\n"
    "given; put Zud-NET.PKT in your tosser's inbound, and it goes to the coordinator.\n"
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

// "--edit [FILE]", "--net NAME", "-h, --help".
std::string Spelled(const Option& option, bool withShort) {
  std::string text;
  if (withShort && !option.Short.empty()) text = std::string(option.Short) + ", ";
  text += option.Long;
  if (option.What == Takes::File) text += " [" + std::string(option.ValueName) + "]";
  if (option.What == Takes::Value) text += ' ' + std::string(option.ValueName);
  return text;
}

// The usage line of one use: each option in brackets, but the one that starts the use.
std::string UsageLine(Use use, bool first) {
  std::string line = first ? "Usage: zudapp" : "       zudapp";
  bool leading = use == Use::Netmail;
  for (const Option& option : Options) {
    if (option.For != use) continue;
    line += leading ? ' ' + Spelled(option, false) : " [" + Spelled(option, false) + ']';
    leading = false;
  }
  return line + '\n';
}

std::string HelpText() {
  std::string text = UsageLine(Use::Run, true) + UsageLine(Use::Netmail, false);
  text += "       zudapp";
  const char* joiner = " ";
  for (const Option& option : Options) {
    if (option.For != Use::Either) continue;
    for (std::string_view spelling : {option.Short, option.Long})
      if (!spelling.empty()) {
        text += joiner;
        text += spelling;
        joiner = " | ";
      }
  }
  text += "\n\n";
  text += Intro;
  text += "Options:\n";
  for (const Option& option : Options) {
    std::string line = "  " + Spelled(option, true);
    line.resize(HelpColumn, ' ');
    for (const char c : option.Help) {
      if (c != '\n') {
        line += c;
        continue;
      }
      text += line + '\n';
      line.assign(HelpColumn, ' ');
    }
    text += line + '\n';
  }
  text += Outro;
  return text;
}

// Writes text to standard output; false when it could not be written whole.
bool Print(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

int PrintOrFail(std::string_view text) {
  if (Print(text)) return 0;
  PrintNote("cannot write to standard output");
  return 1;
}

// The first argument refused, in words.
struct Refusal {
  std::string What;  // empty: none
  void Set(std::string_view what, std::string_view argument) {
    SetText(std::string(what) + " '" + std::string(argument) + '\'');
  }
  void SetText(std::string text) {
    if (What.empty()) What = std::move(text);
  }
};

const Option* FindOption(std::string_view spelling) {
  for (const Option& option : Options)
    if (spelling == option.Long || (!option.Short.empty() && spelling == option.Short))
      return &option;
  return nullptr;
}

// Sets what option stands for in arguments.
void Apply(const Option& option, std::string_view value, RunArguments& arguments) {
  switch (option.Name) {
    case OptionName::NoDraft: arguments.NoDraft = true; break;
    case OptionName::Mouse: arguments.Mouse = zud::host::MouseChoice::On; break;
    case OptionName::NoMouse: arguments.Mouse = zud::host::MouseChoice::Off; break;
    case OptionName::Edit: arguments.Edit = true; break;
    case OptionName::Netmail: arguments.Netmail = true; break;
    case OptionName::Net: arguments.NetName = std::string(value); break;
    case OptionName::From: arguments.From = std::string(value); break;
    case OptionName::WithPasswords: arguments.WithPasswords = true; break;
    case OptionName::Help:
    case OptionName::Version: break;
  }
}

}  // namespace

int AnswerCommandLine(int argc, const char* const* argv) {
  Arguments = RunArguments{};
  RunArguments arguments;
  Refusal refusal;
  std::array<bool, OptionCount> given{};
  bool optionsEnd = false, fileGiven = false;
  bool uses[3] = {};  // by Use: an option of it was given
  std::vector<std::string_view> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnd && argument == "--") {
      optionsEnd = true;
      continue;
    }
    if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    // "--name=value" for a long option.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
    const std::string_view spelling = argument.substr(0, equals);
    const Option* option = FindOption(spelling);
    if (!option) {
      refusal.Set("unknown argument", argument);
      continue;
    }
    const std::size_t index = std::size_t(option - Options.data());
    const bool otherUse = (option->For == Use::Run && uses[std::size_t(Use::Netmail)]) ||
                          (option->For == Use::Netmail && uses[std::size_t(Use::Run)]);
    // --mouse and --no-mouse exclude each other.
    const bool otherMouse =
        (option->Name == OptionName::Mouse && given[std::size_t(OptionName::NoMouse)]) ||
        (option->Name == OptionName::NoMouse && given[std::size_t(OptionName::Mouse)]);
    if (given[index] || otherUse || otherMouse) {
      refusal.Set("unexpected argument", argument);
      continue;
    }
    given[index] = true;
    uses[std::size_t(option->For)] = true;
    std::string_view value;
    const bool inline_ = equals != argument.npos;
    if (inline_) value = argument.substr(equals + 1);
    switch (option->What) {
      case Takes::Nothing:
        if (inline_) refusal.Set("unexpected value in", argument);
        break;
      case Takes::File:
        // The file is the next argument unless that is an option; "./-name" names one
        // beginning with a dash, and so does any name after "--".
        if (!inline_ && i + 1 < argc && argv[i + 1][0] != '-') {
          value = argv[++i];
          fileGiven = true;
        }
        if (inline_) fileGiven = true;
        if (fileGiven) arguments.EditFile = std::string(value);
        break;
      case Takes::Value:
        if (!inline_ && i + 1 < argc) value = argv[++i];
        if (value.empty()) refusal.Set("missing value of", spelling);
        break;
    }
    Apply(*option, value, arguments);
  }
  if (given[std::size_t(OptionName::Help)]) return PrintOrFail(HelpText());
  for (const std::string_view operand : operands) {
    if ((arguments.Edit || arguments.Netmail) && !fileGiven) {
      arguments.EditFile = std::string(operand);
      fileGiven = true;
    } else {
      refusal.Set("unknown argument", operand);
    }
  }
  if (!arguments.Netmail)
    for (const Option& option : Options)
      if (option.For == Use::Netmail && given[std::size_t(&option - Options.data())])
        refusal.SetText('\'' + std::string(option.Long) + "' needs --netmail");
  if (!refusal.What.empty()) {
    PrintNote(refusal.What + " (try zudapp --help)");
    return UsageExitCode;
  }
  if (given[std::size_t(OptionName::Version)]) return PrintOrFail(Version);
  if ((arguments.Edit || arguments.Netmail) && !fileGiven) arguments.EditFile = ApplicationFileName;
  Arguments = std::move(arguments);
  return -1;
}
