#include "app/nodelist_line.h"

#include "app/code_tables.h"
#include "app/nodelist_ascii.h"

namespace {

constexpr std::uint16_t BaudCap = 9600;
constexpr int CapabilityNumbers = 20;

}  // namespace

std::string SpacesToUnderscores(std::string_view text) {
  std::string field;
  for (char ch : text) {
    const auto code = std::uint8_t(ch);
    if (code >= 128)
      field += NodelistAsciiOf(code);
    else if (ch != ',')
      field += ch == ' ' ? '_' : ch;
  }
  return field;
}

std::string NodelistLine(const ApplicationRecord& application) {
  const auto& fields = application.TextFields;
  std::string line = "Hub,000,";
  line += SpacesToUnderscores(fields[SystemName].View());
  line += ',' + SpacesToUnderscores(fields[CityState].View());
  line += ',' + SpacesToUnderscores(fields[application.ListRealName ? RealName : Handle].View());
  line += ',' + SpacesToUnderscores(fields[SystemPhone].View()) + ",";
  line += IntToStr(application.MaxBaud < BaudCap ? application.MaxBaud : BaudCap);
  if (application.ContinuousMail) line += ",CM";
  for (int number = 0; number < CapabilityNumbers; ++number)
    if (HasCapability(application.ModemFlags, number)) line += CapabilityFlag(number);
  line += MailerFlag(application.MailerCode);
  line += SystemFlag(application.SystemCode);
  return line;
}
