#include "app/netmail_packet.h"

#include <array>

#include "app/application_layout.h"
#include "runtime/decimal_text.h"
#include "runtime/file_output.h"

namespace {

// The header's fixed words: packet type 2, and the capability word of the 2+ packet, which
// a reader trusts only when its byte-swapped copy agrees.
constexpr std::uint16_t PacketType = 2;
constexpr std::uint16_t TypeTwoPlus = 0x0001;
// The product code of a program without one of its own.
constexpr std::uint8_t ProductCode = 0xFE;
// A packed message's attributes: Private and Crash.
constexpr std::uint16_t PrivateCrash = 0x0001 | 0x0002;
// A point's packet carries net 65535 in the net field, its boss's net beside it.
constexpr std::uint16_t PointNet = 0xFFFF;

constexpr std::array<std::string_view, 12> MonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// The program's version as the header's major and minor revision.
struct Revision {
  std::uint8_t Major = 0;
  std::uint8_t Minor = 0;
};

constexpr Revision VersionRevision(std::string_view version) {
  Revision revision;
  std::size_t i = 0;
  for (; i < version.size() && version[i] != '.'; ++i)
    revision.Major = std::uint8_t(revision.Major * 10 + (version[i] - '0'));
  for (++i; i < version.size() && version[i] != '.'; ++i)
    revision.Minor = std::uint8_t(revision.Minor * 10 + (version[i] - '0'));
  return revision;
}

constexpr Revision ProgramRevision = VersionRevision(ZUDAPP_VERSION);

void PutByte(std::string& out, std::uint8_t byte) {
  out += char(byte);
}

// The packet's numbers are 16 bits, low byte first.
void PutWord(std::string& out, std::uint16_t word) {
  PutByte(out, std::uint8_t(word & 0xFF));
  PutByte(out, std::uint8_t(word >> 8));
}

// A string of the packed message: at most size - 1 bytes of text, then its NUL. A NUL in
// the text would end it early, so none is taken over.
void PutString(std::string& out, std::string_view text, std::size_t size) {
  std::size_t put = 0;
  for (char c : text) {
    if (put + 1 >= size) break;
    if (c == '\0') continue;
    out += c;
    ++put;
  }
  out += '\0';
}

void PutHeader(std::string& out, const NetmailRoute& route, const std::tm& when) {
  const FtnAddress& from = route.From;
  const FtnAddress& to = route.To;
  PutWord(out, from.Node);
  PutWord(out, to.Node);
  PutWord(out, std::uint16_t(when.tm_year + 1900));
  PutWord(out, std::uint16_t(when.tm_mon));  // 0 is January
  PutWord(out, std::uint16_t(when.tm_mday));
  PutWord(out, std::uint16_t(when.tm_hour));
  PutWord(out, std::uint16_t(when.tm_min));
  PutWord(out, std::uint16_t(when.tm_sec));
  PutWord(out, 0);  // baud
  PutWord(out, PacketType);
  PutWord(out, from.Point != 0 ? PointNet : from.Net);
  PutWord(out, to.Net);
  PutByte(out, ProductCode);
  PutByte(out, ProgramRevision.Major);
  out.append(8, '\0');  // no packet password
  PutWord(out, from.Zone);
  PutWord(out, to.Zone);
  PutWord(out, from.Point != 0 ? from.Net : 0);  // the auxiliary net
  PutWord(out, std::uint16_t((TypeTwoPlus >> 8) | (TypeTwoPlus << 8)));
  PutByte(out, 0);  // the product code's high byte
  PutByte(out, ProgramRevision.Minor);
  PutWord(out, TypeTwoPlus);
  PutWord(out, from.Zone);
  PutWord(out, to.Zone);
  PutWord(out, from.Point);
  PutWord(out, to.Point);
  out.append(4, '\0');  // product data
}

// "26 Dec 26  01:52:18", as packed messages date themselves.
std::string MessageDate(const std::tm& when) {
  return DecimalText(std::uint64_t(when.tm_mday), 2) + ' ' +
         std::string(MonthNames[std::size_t(when.tm_mon) % MonthNames.size()]) + ' ' +
         DecimalText(std::uint64_t(when.tm_year % 100), 2) + "  " +
         DecimalText(std::uint64_t(when.tm_hour), 2) + ':' +
         DecimalText(std::uint64_t(when.tm_min), 2) + ':' +
         DecimalText(std::uint64_t(when.tm_sec), 2);
}

std::string HexSerial(std::uint32_t serial) {
  constexpr std::string_view Digits = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, serial >>= 4) text[std::size_t(i)] = Digits[serial & 0xF];
  return text;
}

void PutKludge(std::string& out, std::string_view text) {
  out += '\x01';
  out += text;
  out += '\r';
}

// The kludge lines that say where the message comes from and goes, what it is and who made
// it: a tosser routes it by INTL, FMPT and TOPT, and shows the text by CHRS.
void PutKludges(std::string& out, const NetmailRoute& route, std::uint32_t serial) {
  PutKludge(out, "INTL " + FtnNodeText(route.To) + ' ' + FtnNodeText(route.From));
  if (route.From.Point != 0) PutKludge(out, "FMPT " + DecimalText(route.From.Point));
  if (route.To.Point != 0) PutKludge(out, "TOPT " + DecimalText(route.To.Point));
  PutKludge(out, "MSGID: " + FtnAddressText(route.From) + ' ' + HexSerial(serial));
  PutKludge(out, "CHRS: IBMPC 2");
  PutKludge(out, "PID: zudapp " ZUDAPP_VERSION);
}

}  // namespace

std::string NetmailText(const ApplicationRecord& record, std::string_view applicationText,
                        const NetmailRoute& route, std::uint32_t serial, Passwords passwords) {
  std::string text;
  PutKludges(text, route, serial);
  // Each password line is the first line that starts with its label: the lines before the
  // passwords start with the logo's blanks, the rule or other labels.
  ApplicationRecord fields = record;
  const PasswordFields secrets = PasswordsOf(fields);
  bool seen[std::size_t(PasswordCount)] = {};
  while (!applicationText.empty()) {
    const std::size_t end = applicationText.find("\r\n");
    const std::string_view line = applicationText.substr(0, end);
    applicationText.remove_prefix(end == std::string_view::npos ? applicationText.size() : end + 2);
    std::string_view withheldLabel;
    for (std::size_t i = 0; i < std::size_t(PasswordCount); ++i)
      if (!seen[i] && line.starts_with(PasswordLabels[i])) {
        seen[i] = true;
        if (passwords == Passwords::LeftOut && !secrets[i]->Empty())
          withheldLabel = PasswordLabels[i];
        break;
      }
    if (withheldLabel.empty()) {
      text += line;
    } else {
      text += withheldLabel;
      text += WithheldPassword;
    }
    text += '\r';
  }
  return text;
}

std::string NetmailPacket(const ApplicationRecord& record, std::string_view applicationText,
                          const NetmailRoute& route, const std::tm& when, std::uint32_t serial,
                          Passwords passwords) {
  const std::string_view realName = record.TextFields[RealName].View();
  const std::string_view from = realName.empty() ? record.TextFields[Handle].View() : realName;
  std::string out;
  PutHeader(out, route, when);
  PutWord(out, PacketType);
  PutWord(out, route.From.Node);
  PutWord(out, route.To.Node);
  PutWord(out, route.From.Net);
  PutWord(out, route.To.Net);
  PutWord(out, PrivateCrash);
  PutWord(out, 0);  // cost
  PutString(out, MessageDate(when), PacketDateSize);
  PutString(out, CoordinatorName, PacketNameSize);
  PutString(out, from, PacketNameSize);
  PutString(out, NetmailSubject, PacketSubjectSize);
  const std::string text = NetmailText(record, applicationText, route, serial, passwords);
  PutString(out, text, text.size() + 1);
  PutWord(out, 0);  // the end of the packet
  return out;
}

FileFailure WriteNetmailPacket(std::string_view path, std::string_view packet) {
  TextFile file;
  if (const int error = CreateTextFile(file, path)) return {FileStep::Create, error};
  if (const int error = WriteText(file, packet)) return {FileStep::Write, error};
  if (const int error = CloseTextFile(file)) return {FileStep::Write, error};
  if (const int error = ReplaceTarget(file)) return {FileStep::Replace, error};
  return {};
}
