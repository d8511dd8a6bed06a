#include "support/record_print.h"

#include <cstdio>

#include "app/application_file.h"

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

void PrintTo(const ApplicationRecord& record, std::ostream* out) {
  std::string text = ApplicationText(record, Passwords::Written);
  std::string lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines += "\n  " + Visible(std::string_view(text).substr(start, end - start));
    start = end + 2;
  }
  *out << lines << "\n  (mailer code " << int(record.MailerCode) << ", other mailer \""
       << Visible(record.OtherMailer.View()) << "\", system code " << int(record.SystemCode)
       << ", other system \"" << Visible(record.OtherSystem.View()) << "\", save requested "
       << record.SaveRequested << ")\n";
}
