// The option table's parsing, in-process: what each accepted command line sets, whatever
// the order of its options and however a value is attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// What the arguments set, or "refused" with the exit code when they are not accepted.
std::string ParsedFrom(std::vector<std::string> args) {
  args.insert(args.begin(), "zudapp");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  const int exitCode = AnswerCommandLine(int(args.size()), argv.data());
  testing::internal::GetCapturedStderr();
  if (exitCode >= 0) return "refused " + std::to_string(exitCode);
  const RunArguments& a = Arguments;
  std::string text;
  if (a.NoDraft) text += "no-draft ";
  if (a.Mouse == zud::host::MouseChoice::On) text += "mouse ";
  if (a.Mouse == zud::host::MouseChoice::Off) text += "no-mouse ";
  if (a.Edit) text += "edit ";
  if (a.Netmail) text += "netmail ";
  if (a.Edit || a.Netmail) text += "file=" + a.EditFile + " ";
  if (!a.NetName.empty()) text += "net=" + a.NetName + " ";
  if (!a.From.empty()) text += "from=" + a.From + " ";
  if (a.WithPasswords) text += "with-passwords ";
  return text;
}

TEST(CommandLine, OptionsInAnyOrderWithTheirValuesAttachedOrNext) {
  const struct {
    std::vector<std::string> Args;
    std::string Parsed;
  } cases[] = {
      {{}, ""},
      {{"--no-mouse", "--no-draft"}, "no-draft no-mouse "},
      {{"--edit"}, "edit file=Zud-NET.APP "},
      {{"--edit", "a.app"}, "edit file=a.app "},
      {{"--edit=a.app"}, "edit file=a.app "},
      {{"--edit=-a.app"}, "edit file=-a.app "},
      {{"--edit", "--no-draft", "a.app"}, "no-draft edit file=a.app "},
      {{"a.app", "--edit"}, "edit file=a.app "},
      {{"--edit", "--no-mouse"}, "no-mouse edit file=Zud-NET.APP "},
      {{"--edit", "--", "-a.app"}, "edit file=-a.app "},
      {{"--no-draft", "--", "--edit"}, "refused 2"},
      {{"--", "--edit"}, "refused 2"},
      {{"--edit", "--", "--help"}, "edit file=--help "},
      {{"--edit", "./-a.app"}, "edit file=./-a.app "},
      {{"--netmail"}, "netmail file=Zud-NET.APP "},
      {{"--net", "Fido Net", "--netmail", "x.app", "--from", "1:2/3.4@fidonet"},
       "netmail file=x.app net=Fido Net from=1:2/3.4@fidonet "},
      {{"--netmail=x.app", "--with-passwords", "--net=CodeNet", "--from=77:1/2"},
       "netmail file=x.app net=CodeNet from=77:1/2 with-passwords "},
      {{"--netmail", "--net", "-odd-"}, "netmail file=Zud-NET.APP net=-odd- "},
      {{"--netmail", "--from", "--net"}, "netmail file=Zud-NET.APP from=--net "},
      {{"--edit", "a", "b"}, "refused 2"},
      {{"--edit", "--netmail"}, "refused 2"},
      {{"--net", "x"}, "refused 2"},
      {{"--netmail", "--net="}, "refused 2"},
      {{"--no-draft=1"}, "refused 2"},
      {{"-n"}, "refused 2"},
      {{"--no-draft", "--no-draft"}, "refused 2"},
      {{"--mouse"}, "mouse "},
      {{"--edit", "--mouse"}, "mouse edit file=Zud-NET.APP "},
      {{"--mouse", "--no-mouse"}, "refused 2"},
      {{"--no-mouse", "--mouse"}, "refused 2"},
      {{"--netmail", "--mouse"}, "refused 2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParsedFrom(c.Args), c.Parsed) << ::testing::PrintToString(c.Args);
}

}  // namespace
