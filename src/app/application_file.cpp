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

  void Put(std::string_view text) {
    if (Error) return;
    if (File)
      Error = WriteText(*File, text);
    else
      Text.append(text);
  }
  void PutChar(char ch) { Put(std::string_view(&ch, 1)); }
  void EndLine() { Put("\r\n"); }
  void PutLine(std::string_view text) {
    Put(text);
    EndLine();
  }
  void PutLine(std::string_view label, std::string_view value) {
    Put(label);
    Put(value);
    EndLine();
  }
};

// Each character of the rule is a write of its own, as each is on the platform.
void PutRule(Output& out) {
  for (int i = 0; i < RuleLength; ++i) out.PutChar(RuleChar);
  out.EndLine();
}

// " - " and the name, padded so that the address starts in its column.
void PutNetLine(Output& out, const NetEntry& net) {
  out.Put(NetPrefix);
  out.Put(net.NetName.View());
  for (std::size_t column = NetPrefix.size() + 1 + net.NetName.Length; column < FileAkaColumn;
       ++column)
    out.PutChar(' ');
  out.Put(net.Aka.View());
  out.EndLine();
}

void PutLayoutLine(Output& out, const LayoutLine& line, const ApplicationRecord& a,
                   Passwords passwords) {
  switch (line.Kind) {
    case LineKind::Empty: out.EndLine(); break;
    case LineKind::Logo:
      for (int k = 0; k < FileLogoLines; ++k) out.PutLine(FileLogoLine(k));
      break;
    case LineKind::Rule: PutRule(out); break;
    case LineKind::Label: out.PutLine(line.Label); break;
    case LineKind::Text:
      out.PutLine(line.Label, a.TextFields[std::size_t(line.Field)].View());
      break;
    case LineKind::Password: {
      const Password& secret = *PasswordsOf(a)[std::size_t(line.Field)];
      out.PutLine(line.Label, passwords == Passwords::Written ? secret.View() : "");
      break;
    }
    case LineKind::Baud: out.PutLine(line.Label, IntToStr(a.MaxBaud)); break;
    case LineKind::Mailer:
      out.PutLine(line.Label, MailerDisplayName(a.MailerCode, a.OtherMailer.View()));
      break;
    case LineKind::SystemType:
      out.PutLine(line.Label, SystemDisplayName(a.SystemCode, a.OtherSystem.View()));
      break;
    case LineKind::Nets:
      for (const NetEntry& net : a.Nets)
        if (!net.NetName.Empty() && !net.Aka.Empty()) PutNetLine(out, net);
      break;
    case LineKind::Reasons:
      for (const auto& reason : a.Reasons)
        if (!reason.Empty()) out.PutLine(reason.View());
      break;
    case LineKind::Nodelist: out.PutLine(NodelistLine(a)); break;
  }
}

void PutApplication(Output& out, const ApplicationRecord& a, Passwords passwords) {
  for (const LayoutLine& line : ApplicationLayout) PutLayoutLine(out, line, a, passwords);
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

std::string ApplicationText(const ApplicationRecord& record, Passwords passwords) {
  Output out;
  PutApplication(out, record, passwords);
  return std::move(out.Text);
}

FileFailure WriteApplicationFile(std::string_view path, const ApplicationRecord& record,
                                 Passwords passwords) {
  TextFile file;
  if (const int error = CreateTextFile(file, path)) return {FileStep::Create, error};
  Output out;
  out.File = &file;
  PutApplication(out, record, passwords);
  if (out.Error) return {FileStep::Write, out.Error};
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
