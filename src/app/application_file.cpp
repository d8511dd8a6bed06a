#include "app/application_file.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/closing_logo.h"
#include "app/code_tables.h"
#include "app/nodelist_line.h"
#include "runtime/file_output.h"
#include "screen/console.h"
#include "screen/screen_output.h"

namespace {

constexpr std::string_view FileName = "Zud-NET.APP";

// Where the error stop says the run ended: the writer's segment, one offset per step.
constexpr std::uint32_t CreateFailedAt = 0x01A3'0024;
constexpr std::uint32_t WriteFailedAt = 0x01A3'0061;
constexpr std::uint32_t CloseFailedAt = 0x01A3'00B7;
constexpr std::uint32_t ReplaceFailedAt = 0x01A3'00D2;

constexpr int RuleLength = 79;
constexpr char RuleChar = '\xC4';
constexpr int LogoIndent = 30;
constexpr int FileLogoLines = 6;  // the tag line stays on the screen
constexpr std::size_t AkaColumn = 28;

TextFile File;

[[noreturn]] void Fail(int code, std::uint32_t location, std::string_view step, int error) {
  ErrorStop(
      code, location,
      "cannot " + std::string(step) + " " + std::string(FileName) + ": " + std::strerror(error));
}

// One write of the platform, tested at once.
void Put(std::string_view text) {
  if (const int error = WriteText(File, text))
    Fail(WriteFailureCode(error), WriteFailedAt, "write", error);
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

void PutRule() {
  for (int i = 0; i < RuleLength; ++i) PutChar(RuleChar);
  EndLine();
}

// A bar with two digits after it is a colour change on the screen and has no place here.
void PutLogoLine(std::string_view line) {
  Put(std::string(LogoIndent, ' '));
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (PipeCodeAt(line, i) >= 0)
      i += PipeCodeLength - 1;
    else
      PutChar(line[i]);
  }
  EndLine();
}

// " - " and the name, padded so that the address starts in column 28.
void PutNetLine(const NetEntry& net) {
  Put(" - ");
  Put(net.NetName.View());
  for (std::size_t column = 4 + net.NetName.Length; column < AkaColumn; ++column) PutChar(' ');
  Put(net.Aka.View());
  EndLine();
}

}  // namespace

void WriteApplicationFile() {
  if (const int error = CreateTextFile(File, FileName))
    Fail(error, CreateFailedAt, "create", error);

  const auto& fields = Application.TextFields;
  EndLine();
  for (int k = 0; k < FileLogoLines; ++k) PutLogoLine(ClosingLogo[k]);
  PutRule();
  PutLine("Handle: ", fields[Handle].View());
  PutLine("Name  : ", fields[RealName].View());
  PutLine("System: ", fields[SystemName].View());
  PutLine("City  : ", fields[CityState].View());
  PutLine("D.O.B : ", fields[BirthDate].View());
  PutLine("Voice : ", fields[VoicePhone].View());
  PutLine("Data  : ", fields[SystemPhone].View());
  PutLine("Baud  : ", IntToStr(Application.MaxBaud));
  PutLine("Session password : ", Application.SessionPassword.View());
  PutLine("Packet password  : ", Application.PacketPassword.View());
  PutLine("Areafix password : ", Application.AreafixPassword.View());
  PutLine("Allfix password  : ", Application.AllfixPassword.View());
  PutLine("Filebone password: ", Application.FilebonePassword.View());
  PutLine("Mailer: ", MailerDisplayName(Application.MailerCode));
  PutLine("System: ", SystemDisplayName(Application.SystemCode));
  Put("Nets: ");
  EndLine();
  for (const NetEntry& net : Application.Nets)
    if (!net.NetName.Empty() && !net.Aka.Empty()) PutNetLine(net);
  EndLine();
  PutRule();
  Put("Reasoning:");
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

  // The last bytes reach the disk at the close, so a failure there is a failed write.
  if (const int error = CloseTextFile(File))
    Fail(WriteFailureCode(error), CloseFailedAt, "write", error);
  if (const int error = ReplaceTarget(File)) Fail(error, ReplaceFailedAt, "replace", error);
}
