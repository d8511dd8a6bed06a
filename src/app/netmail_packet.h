// The application as netmail to the coordinator: one packet of one message, "Zud-NET.PKT"
// in the current directory, which the applicant's tosser or mailer sends on. A type-2
// packet with the 2+ capability word, as tossers of every age read it: the header with
// both systems' addresses, one packed message, the end of the packet.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/application_file.h"
#include "app/ftn_address.h"

constexpr std::string_view PacketFileName = "Zud-NET.PKT";

constexpr std::string_view CoordinatorName = "Zud Net Coordinator";
constexpr std::string_view NetmailSubject = "Node application";
// What a password line carries in the netmail instead of the password.
constexpr std::string_view WithheldPassword =
    "(given to the coordinator in person, not by netmail)";

// The sizes of a packed message's date, names and subject, its closing NUL included.
constexpr std::size_t PacketDateSize = 20;  // "26 Dec 26  01:52:18"
constexpr std::size_t PacketNameSize = 36;
constexpr std::size_t PacketSubjectSize = 72;
constexpr std::size_t PacketHeaderSize = 58;

// Who sends to whom, and on which network (its name as the coordinator's list spells it).
struct NetmailRoute {
  std::string_view NetName;
  FtnAddress From;
  FtnAddress To;
};

// The message's text: the kludge lines, then the lines of applicationText (the application
// file as its writer writes it, passwords included) with CR line ends. Each password of the
// record that is not empty is withheld unless passwords is Written. serial goes into the
// MSGID line.
std::string NetmailText(const ApplicationRecord& record, std::string_view applicationText,
                        const NetmailRoute& route, std::uint32_t serial, Passwords passwords);

// The whole packet of that message, made at the local time when.
std::string NetmailPacket(const ApplicationRecord& record, std::string_view applicationText,
                          const NetmailRoute& route, const std::tm& when, std::uint32_t serial,
                          Passwords passwords);

// Writes packet to path as the application file is written: under a temporary name beside
// it, flushed to disk and renamed into place.
FileFailure WriteNetmailPacket(std::string_view path, std::string_view packet);
