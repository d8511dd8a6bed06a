#include "app/code_tables.h"

#include "app/application.h"
#include "runtime/decimal_text.h"

std::string_view MailerDisplayName(std::uint8_t code, std::string_view otherName) {
  if (code == 0) return otherName;
  return code <= MailerTable.size() ? MailerTable[code - 1].Name : std::string_view{};
}

std::string_view SystemDisplayName(std::uint8_t code, std::string_view otherName) {
  if (code == 0) return otherName;
  return code <= SystemTypeTable.size() ? SystemTypeTable[code - 1].Name : std::string_view{};
}

std::string_view MailerDisplayName(std::uint8_t code) {
  return MailerDisplayName(code, Application.OtherMailer.View());
}

std::string_view SystemDisplayName(std::uint8_t code) {
  return SystemDisplayName(code, Application.OtherSystem.View());
}

std::string_view MailerFlag(std::uint8_t code) {
  if (code == 0) return OtherMailerFlag;
  return code <= MailerTable.size() ? MailerTable[code - 1].Flag : std::string_view{};
}

std::string_view SystemFlag(std::uint8_t code) {
  if (code == 0) return OtherSystemFlag;
  return code <= SystemTypeTable.size() ? SystemTypeTable[code - 1].Flag : std::string_view{};
}

std::string_view CapabilityFlag(int number) {
  for (const ModemCapability& capability : ModemCapabilityTable)
    if (capability.Number == number) return capability.Flag;
  return {};
}

std::uint16_t BaudRateOfRow(int row) {
  return row >= 1 && row <= int(BaudTable.size()) ? BaudTable[row - 1].Rate : 0;
}

std::string IntToStr(std::int32_t value) {
  if (value >= 0) return DecimalText(std::uint64_t(value));
  return '-' + DecimalText(std::uint64_t(-std::int64_t(value)));
}
