#include "app/application_file.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/application_layout.h"
#include "app/closing_logo.h"
#include "app/code_tables.h"
#include "app/nodelist_line.h"
#include "runtime/file_output.h"
#include "screen/screen_output.h"

namespace {

// Where the lines go: into Text, or into File, each write tested at once; after the first
// failed write nothing more is written.
struct Output {
  TextFile* File = nullptr;
  std::string Text;
  int Error = 0;
};

Output Out;

void Put(std::string_view text) {
  if (Out.Error) return;
  if (Out.File)
    Out.Error = WriteText(*Out.File, text);
  else
    Out.Text.append(text);
}

void PutChar(char ch) {
  Put(std::string_view(&ch, 1));
}

void EndLine() {
  Put("\r\n");
}

void PutLine(std::string_view label, std::string_view value) {
  Put(label);
  Put(value);
  EndLine();
}

// Each character of the rule is a write of its own, as each is on the platform.
void PutRule() {
  for (int i = 0; i < RuleLength; ++i) PutChar(RuleChar);
  EndLine();
}

// " - " and the name, padded so that the address starts in column 28.
void PutNetLine(const NetEntry& net) {
  Put(NetPrefix);
  Put(net.NetName.View());
  for (std::size_t column = NetPrefix.size() + 1 + net.NetName.Length; column < AkaColumn; ++column)
    PutChar(' ');
  Put(net.Aka.View());
  EndLine();
}

void PutApplication(Passwords passwords) {
  EndLine();
  for (int k = 0; k < FileLogoLines; ++k) {
    Put(FileLogoLine(k));
    EndLine();
  }
  PutRule();
  for (int i = 0; i < TextFieldCount; ++i)
    PutLine(TextFieldLabels[i], Application.TextFields[i].View());
  PutLine(BaudLabel, IntToStr(Application.MaxBaud));
  const PasswordFields secrets = PasswordsOf(Application);
  for (int i = 0; i < PasswordCount; ++i)
    PutLine(PasswordLabels[i], passwords == Passwords::Written ? secrets[i]->View() : "");
  PutLine(MailerLabel, MailerDisplayName(Application.MailerCode));
  PutLine(SystemTypeLabel, SystemDisplayName(Application.SystemCode));
  Put(NetsLabel);
  EndLine();
  for (const NetEntry& net : Application.Nets)
    if (!net.NetName.Empty() && !net.Aka.Empty()) PutNetLine(net);
  EndLine();
  PutRule();
  Put(ReasonsLabel);
  EndLine();
  for (const auto& reason : Application.Reasons)
    if (!reason.Empty()) {
      Put(reason.View());
      EndLine();
    }
  PutRule();
  Put(NodelistLine(Application));
  EndLine();
  PutRule();
}

// What each step is called in a sentence, by FileStep.
struct StepWords {
  std::string_view Verb;        // "cannot create ..."
  std::string_view Participle;  // "... could not be created"
};
constexpr std::array<StepWords, 4> StepNames = {{
    {"", ""},
    {"create", "created"},
    {"write", "written"},
    {"replace", "replaced"},
}};

}  // namespace

// A bar with two digits after it is a colour change on the screen and has no place here.
std::string FileLogoLine(int k) {
  const std::string_view line = ClosingLogo[std::size_t(k)];
  std::string text(LogoIndent, ' ');
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (PipeCodeAt(line, i) >= 0)
      i += PipeCodeLength - 1;
    else
      text += line[i];
  }
  return text;
}

std::string ApplicationText(Passwords passwords) {
  Out = Output{};
  PutApplication(passwords);
  return std::move(Out.Text);
}

FileFailure WriteApplicationFile(std::string_view path, Passwords passwords) {
  TextFile file;
  if (const int error = CreateTextFile(file, path)) return {FileStep::Create, error};
  Out = Output{};
  Out.File = &file;
  PutApplication(passwords);
  const int written = Out.Error;
  Out = Output{};
  if (written) return {FileStep::Write, written};
  // The last bytes reach the disk at the close, so a failure there is a failed write.
  if (const int error = CloseTextFile(file)) return {FileStep::Write, error};
  if (const int error = ReplaceTarget(file)) return {FileStep::Replace, error};
  return {};
}

int FailureExitCode(const FileFailure& failure) {
  return failure.Step == FileStep::Write ? WriteFailureCode(failure.Error) : failure.Error;
}

std::string FailureNote(const FileFailure& failure, std::string_view name) {
  return "cannot " + std::string(StepNames[std::size_t(failure.Step)].Verb) + " " +
         std::string(name) + ": " + std::strerror(failure.Error);
}

std::string FailureSentence(const FileFailure& failure, std::string_view name) {
  return std::string(name) + " could not be " +
         std::string(StepNames[std::size_t(failure.Step)].Participle) + ": " +
         std::strerror(failure.Error);
}
