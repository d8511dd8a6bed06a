// The one record of all the applicant's answers, global for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "dialogs/modem_checklist.h"
#include "dialogs/nets_editor.h"
#include "dialogs/password_form.h"
#include "editor/reasons_text.h"
#include "runtime/short_string.h"

// The typed answers, by form row: TextFields[Handle] is row 1, ... [SystemPhone] row 7.
enum TextField { Handle, RealName, SystemName, CityState, BirthDate, VoicePhone, SystemPhone };
constexpr int TextFieldCount = 7;

struct ApplicationRecord {
  std::uint8_t MailerCode = 0;   // 1-13 a MailerTable code, 0 other (OtherMailer)
  std::uint8_t SystemCode = 0;   // 1-45 a SystemTypeTable code, 0 other (OtherSystem)
  std::uint32_t ModemFlags = 0;  // capability number k is bit k (0-19)
  std::uint16_t MaxBaud = 0;
  bool ListRealName = false;    // the nodelist entry carries RealName, else Handle
  bool ContinuousMail = false;  // mail 24 hours a day, 7 days a week (",CM")
  ShortString<16> SessionPassword;
  ShortString<16> PacketPassword;
  ShortString<16> AreafixPassword;
  ShortString<16> AllfixPassword;
  ShortString<16> FilebonePassword;
  ShortString<40> OtherMailer;
  ShortString<40> OtherSystem;
  NetList Nets;
  bool SaveRequested = false;  // run flag: the user chose to save
  std::array<ShortString<36>, TextFieldCount> TextFields;
  ReasonLines Reasons;
  bool operator==(const ApplicationRecord&) const = default;
};

extern ApplicationRecord Application;

// The five passwords of a record, in the password sub-form's order.
inline PasswordFields PasswordsOf(ApplicationRecord& record) {
  return {&record.SessionPassword, &record.PacketPassword, &record.AreafixPassword,
          &record.AllfixPassword, &record.FilebonePassword};
}
inline std::array<const Password*, PasswordCount> PasswordsOf(const ApplicationRecord& record) {
  return {&record.SessionPassword, &record.PacketPassword, &record.AreafixPassword,
          &record.AllfixPassword, &record.FilebonePassword};
}
