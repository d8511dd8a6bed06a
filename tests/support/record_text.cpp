#include "support/record_text.h"

#include <cstdio>

namespace {

template <std::size_t N>
std::string Field(std::string_view name, const ShortString<N>& text) {
  return std::string(name) + " \"" + Visible(text.View()) + "\"\n";
}

std::string Number(std::string_view name, unsigned value) {
  return std::string(name) + " " + std::to_string(value) + "\n";
}

}  // namespace

std::string Visible(std::string_view text) {
  std::string out;
  for (unsigned char ch : text) {
    if (ch >= 32 && ch < 127 && ch != '\\') {
      out += char(ch);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", ch);
      out += hex;
    }
  }
  return out;
}

std::string RecordText(const ApplicationRecord& a) {
  std::string text;
  for (int i = 0; i < TextFieldCount; ++i)
    text += Field("text field " + std::to_string(i + 1), a.TextFields[std::size_t(i)]);
  text += Number("mailer code", a.MailerCode) + Field("other mailer", a.OtherMailer);
  text += Number("system code", a.SystemCode) + Field("other system", a.OtherSystem);
  text += Number("max baud", a.MaxBaud) + Number("modem flags", a.ModemFlags);
  text += Number("continuous mail", a.ContinuousMail) + Number("list real name", a.ListRealName);
  text += Field("session password", a.SessionPassword) + Field("packet password", a.PacketPassword);
  text += Field("areafix password", a.AreafixPassword) + Field("allfix password", a.AllfixPassword);
  text += Field("filebone password", a.FilebonePassword);
  for (int i = 0; i < NetCount; ++i) {
    const NetEntry& net = a.Nets[std::size_t(i)];
    text += Field("net " + std::to_string(i + 1) + " name", net.NetName) +
            Field("net " + std::to_string(i + 1) + " address", net.Aka);
  }
  for (int i = 0; i < ReasonLineCount; ++i)
    text += Field("reasons line " + std::to_string(i + 1), a.Reasons[std::size_t(i)]);
  text += Number("save requested", a.SaveRequested);
  return text;
}
