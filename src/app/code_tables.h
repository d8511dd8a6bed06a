// The code tables that turn what the pickers and the checklist choose into display names,
// rates and nodelist flags, and the look-ups the form and the file writer make in them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/baud_picker.h"
#include "dialogs/mailer_type_picker.h"
#include "dialogs/modem_checklist.h"
#include "dialogs/system_type_picker.h"

struct NamedCode {
  std::string_view Name;
  std::string_view Flag;
};

struct ModemCapability {
  std::string_view Label;  // the checklist row's text
  std::uint8_t Number;     // its bit in ModemFlags
  std::string_view Flag;
};

// Index i holds code i + 1 (codes 1 to 13); code 0 is "other".
inline constexpr std::array<NamedCode, MailerCount> MailerTable = {{
    {"FrontDoor", ",XA"},
    {"BinkleyTerm", ",XB"},
    {"Opus", ",XC"},
    {"TrapDoor (Amiga)", ",XD"},
    {"Xenia/2", ",XE"},
    {"InterMail", ",XI"},
    {"Lora Mailer", ",XL"},
    {"Tims", ",XM"},
    {"Portal of Power", ",XO"},
    {"SeaDog/Phoenix", ",XP"},
    {"Virtual InterMail", ",XT"},
    {"Fido/Tabby", ",XW"},
    {"D'Bridge", ",XX"},
}};

// Index i holds code i + 1 (codes 1 to 45); code 0 is "other". In the picker's order,
// which is alphabetical only in part; never sort it.
inline constexpr std::array<NamedCode, SystemTypeCount> SystemTypeTable = {{
    {"CNet-Amiga", ",UCN"},
    {"DLG/Trapdoor", ",UDL"},
    {"Darkstar", ",UDS"},
    {"Excelsior", ",UEX"},
    {"EZYcom", ",UEZ"},
    {"FDIS (Custom/Home made)", ",UFD"},
    {"Fornax", ",UFX"},
    {"GAP BBS", ",UGA"},
    {"GTPowerComm", ",UGT"},
    {"Illusion", ",UIL"},
    {"LoraBBS", ",ULO"},
    {"LSD", ",ULS"},
    {"Major", ",UMJ"},
    {"Maximus", ",UMX"},
    {"Nexus", ",UNX"},
    {"Oblivion/2", ",UOB"},
    {"Opus", ",UOP"},
    {"ITCBBS-Osiris", ",UOS"},
    {"ProBoard", ",UPB"},
    {"PCBoard", ",UPC"},
    {"PowerBBS 4 Windows", ",UPW"},
    {"QuickBBS", ",UQK"},
    {"Remote Access", ",URA"},
    {"RBBS", ",URB"},
    {"Renegade", ",URG"},
    {"RyBBS", ",URI"},
    {"RoboBoard", ",URO"},
    {"SuperBBS", ",USB"},
    {"Synchronet", ",USC"},
    {"Searchlight", ",USL"},
    {"Spitfire", ",USP"},
    {"ST-Keep-Atari", ",UST"},
    {"Simplex", ",USX"},
    {"Tag", ",UTA"},
    {"TBBS", ",UTB"},
    {"Telegard", ",UTG"},
    {"TriBBS", ",UTR"},
    {"TurBoard", ",UTU"},
    {"Tabby (Mac)", ",UTY"},
    {"Ultra BBS", ",UUL"},
    {"Virtual BBS", ",UVT"},
    {"Vision-X", ",UVX"},
    {"Waffle (Internet-UUCP)", ",UWA"},
    {"Wildcat", ",UWC"},
    {"WWIV", ",UWW"},
}};

// By checklist row: index i is row i + 1. Rows 8 and 9 stand in the opposite order to their
// numbers.
inline constexpr std::array<ModemCapability, CapabilityRowCount> ModemCapabilityTable = {{
    {"CCITT v21    - 300 bps full duplex", 0, ",V21"},
    {"CCITT v22    - 1200 bps full duplex", 1, ",V22"},
    {"CCITT v29    - 9600 bps full duplex", 2, ",V29"},
    {"CCITT v32    - 9600 bps full duplex", 3, ",V32"},
    {"CCITT v32bis - 14400 bps full duplex", 4, ",V32b"},
    {"CCITT v33", 5, ",V33"},
    {"CCITT v34", 6, ",V34"},
    {"CCITT v42bis", 8, ",V42b"},
    {"LAP-M error correction w/fallback to MNP", 7, ",V42"},
    {"Microcom Networking Protocol error correction", 9, ",MNP"},
    {"Hayes v9600", 10, ",H96"},
    {"USR Courier HST", 11, ",HST"},
    {"USR Courier HST 14.4", 12, ",H14"},
    {"USR Courier HST 16.8", 13, ",H16"},
    {"Microcom AX/96xx series", 14, ",MAX"},
    {"Packet Ensemble Protocol", 15, ",PEP"},
    {"CompuCom Speedmodem", 16, ",CSP"},
    {"Zyxel series", 17, ",ZYX"},
    {"V.Fast Class", 18, ",VFC"},
    {"v.32 Terbo", 19, ",V32T"},
}};

// By picker row: index i is row i + 1.
inline constexpr std::array<BaudRate, BaudRateCount> BaudTable = {{
    {"  300", 300},
    {" 1200", 1200},
    {" 2400", 2400},
    {" 4800", 4800},
    {" 9600", 9600},
    {"14400", 14400},
    {"16800", 16800},
    {"19200", 19200},
    {"28800", 28800},
    {"33600", 33600},
}};

// What the pickers and the checklist show, taken from the tables above.
template <std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<NamedCode, N>& table) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = table[i].Name;
  return names;
}
inline constexpr auto MailerNames = NamesOf(MailerTable);
inline constexpr auto SystemTypeNames = NamesOf(SystemTypeTable);
inline constexpr auto CapabilityRows = [] {
  std::array<CapabilityRow, CapabilityRowCount> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = {ModemCapabilityTable[i].Label, ModemCapabilityTable[i].Number};
  return rows;
}();

constexpr std::string_view OtherMailerFlag = ",XZ";
constexpr std::string_view OtherSystemFlag = ",UZZ";

// Code 0 gives the typed other-name, codes in the table their name, any other code nothing.
// Without an other-name, Application's.
std::string_view MailerDisplayName(std::uint8_t code, std::string_view otherName);
std::string_view SystemDisplayName(std::uint8_t code, std::string_view otherName);
std::string_view MailerDisplayName(std::uint8_t code);
std::string_view SystemDisplayName(std::uint8_t code);
// Code 0 gives the other-flag, codes in the table their flag, any other code nothing.
std::string_view MailerFlag(std::uint8_t code);
std::string_view SystemFlag(std::uint8_t code);
// The flag of capability number 0 to 19.
std::string_view CapabilityFlag(int number);
// The rate of baud picker row 1 to 10.
std::uint16_t BaudRateOfRow(int row);

// The shortest decimal text of a number.
std::string IntToStr(std::int32_t value);
