// The netmail of --netmail: addresses read and refused, the route chosen from the file's
// nets, the packet's bytes field by field, and the packet tossed by a real tosser
// (crashmail) for the coordinator, whose stored message is read back field by field.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/application_layout.h"
#include "app/coordinator.h"
#include "app/ftn_address.h"
#include "app/netmail_command.h"
#include "app/netmail_packet.h"
#include "seam/file_seam.h"
#include "support/crashmail_coordinator.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/record_print.h"
#include "support/working_temp_directory.h"

namespace {

FtnAddress Address(std::string_view text) {
  FtnAddress address;
  EXPECT_TRUE(ParseFtnAddress(text, address)) << text;
  return address;
}

// 26 Dec 2026, 01:52:18.
std::tm FixedTime() {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 26;
  when.tm_hour = 1;
  when.tm_min = 52;
  when.tm_sec = 18;
  return when;
}
constexpr std::uint32_t FixedSerial = 0x6b2f1f11;

ApplicationRecord TypicalRecord() {
  ApplicationRecord record;
  record.TextFields[Handle].Assign("Code Monkey");
  record.TextFields[RealName].Assign("Jane Q. Public");
  record.TextFields[SystemName].Assign("Code Cave");
  record.TextFields[CityState].Assign("Austin, Tx");
  record.TextFields[BirthDate].Assign("12/31/69");
  record.TextFields[VoicePhone].Assign("1-512-555-0199");
  record.TextFields[SystemPhone].Assign("1-512-555-0100");
  record.MaxBaud = 33600;
  record.SessionPassword.Assign("SECRET1");
  record.AreafixPassword.Assign("AREAFIX");
  record.MailerCode = 2;
  record.SystemCode = 3;
  record.Nets[0].NetName.Assign("RetroNet");
  record.Nets[0].Aka.Assign("50:1/1");
  record.Nets[1].NetName.Assign("Fido Net");
  record.Nets[1].Aka.Assign("1:234/5");
  record.Reasons[0].Assign("I write compilers for fun,");
  record.Reasons[1].Assign("and want to share them.");
  record.ContinuousMail = true;
  record.ListRealName = true;
  return record;
}

// The application file's text of record, passwords included, as the command hands it on.
std::string FileText(const ApplicationRecord& record) {
  return ApplicationText(record, Passwords::Written);
}

NetmailRoute RouteOf(std::string_view from, std::string_view to) {
  return {"FidoNet", Address(from), Address(to)};
}

std::string Packet(const ApplicationRecord& record, const NetmailRoute& route,
                   Passwords passwords = Passwords::LeftOut) {
  return NetmailPacket(record, FileText(record), route, FixedTime(), FixedSerial, passwords);
}

std::uint16_t WordAt(const std::string& bytes, std::size_t offset) {
  return std::uint16_t(std::uint8_t(bytes.at(offset)) | std::uint8_t(bytes.at(offset + 1)) << 8);
}

// The NUL-terminated string at offset, and where the next field starts.
std::string StringAt(const std::string& bytes, std::size_t& offset) {
  const std::size_t end = bytes.find('\0', offset);
  std::string text = bytes.substr(offset, end - offset);
  offset = end + 1;
  return text;
}

// The lines of a text with CR LF or CR line ends.
std::vector<std::string> Lines(std::string text, std::string_view end) {
  std::vector<std::string> lines;
  for (std::size_t at; (at = text.find(end)) != std::string::npos; text.erase(0, at + end.size()))
    lines.push_back(text.substr(0, at));
  if (!text.empty()) lines.push_back(text);
  return lines;
}

// What the netmail's text should hold after its kludges: the file's lines, each password
// line's password replaced by the note when there is one.
std::vector<std::string> ExpectedLines(const ApplicationRecord& record, Passwords passwords) {
  std::vector<std::string> lines = Lines(FileText(record), "\r\n");
  ApplicationRecord copy = record;
  const PasswordFields secrets = PasswordsOf(copy);
  for (int i = 0; i < PasswordCount; ++i) {
    const std::string withPassword =
        std::string(PasswordLabels[std::size_t(i)]) + std::string(secrets[std::size_t(i)]->View());
    for (std::string& line : lines)
      if (line == withPassword && passwords == Passwords::LeftOut &&
          !secrets[std::size_t(i)]->Empty())
        line = std::string(PasswordLabels[std::size_t(i)]) +
               "(given to the coordinator in person, not by netmail)";
  }
  return lines;
}

// ---------------------------------------------------------------------------------------

TEST(FtnAddress, EachFormIsReadAndGivenBackAndEveryOtherRefused) {
  const struct {
    std::string_view Text;
    FtnAddress Expected;
  } good[] = {
      {"1:382/1042", {1, 382, 1042, 0, ""}},
      {"77:1/0", {77, 1, 0, 0, ""}},
      {"1:234/5.6", {1, 234, 5, 6, ""}},
      {"2:5020/1042.12@fidonet", {2, 5020, 1042, 12, "fidonet"}},
      {"700:1/0@zud-net.test_1", {700, 1, 0, 0, "zud-net.test_1"}},
      {"65535:65535/65535.65535", {65535, 65535, 65535, 65535, ""}},
  };
  for (const auto& c : good) {
    FtnAddress address;
    ASSERT_TRUE(ParseFtnAddress(c.Text, address)) << c.Text;
    EXPECT_TRUE(address.SameSystem(c.Expected)) << c.Text;
    EXPECT_EQ(address.Domain, c.Expected.Domain) << c.Text;
    EXPECT_EQ(FtnAddressText(address), c.Text);
  }
  EXPECT_EQ(FtnAddressText(Address("1:2/3.0")), "1:2/3") << "point 0 is the node itself";
  EXPECT_EQ(FtnNodeText(Address("2:5020/1042.12@fidonet")), "2:5020/1042");

  for (std::string_view bad : {"",
                               "1",
                               "1:2",
                               "1:2/",
                               "1/2",
                               ":2/3",
                               "0:1/1",
                               "1:2/3.",
                               "1:2/3@",
                               "1:2/3 ",
                               " 1:2/3",
                               "65536:1/1",
                               "1:65536/1",
                               "1:2/65536",
                               "1:2/3.65536",
                               "1:2/3.4.5",
                               "1:2/3@bad domain",
                               "1:2/3@a:b",
                               "1:-2/3",
                               "a:b/c",
                               "1:2/3x",
                               "1:2/3/4",
                               "+1:2/3",
                               "001234:1/1",
                               "1:2/3@abcdefghijklmnopqrstuvwxyz0123456"}) {
    FtnAddress address{9, 9, 9, 9, "kept"};
    EXPECT_FALSE(ParseFtnAddress(bad, address)) << "'" << bad << "'";
    EXPECT_TRUE(address.SameSystem(FtnAddress{9, 9, 9, 9, ""}) && address.Domain == "kept")
        << "a refused address leaves the one given as it was: " << bad;
  }
  for (const NetmailContact& contact : NetmailContacts)
    EXPECT_TRUE(ParseFtnAddress(contact.Address, *std::make_unique<FtnAddress>()))
        << contact.Address;
}

TEST(FtnAddress, NetNamesAreTheSameByTheirLettersAndDigitsWithoutCase) {
  const struct {
    std::string_view A, B;
    bool Same;
  } cases[] = {
      {"FidoNet", "FidoNet", true},   {"FidoNet", "Fido Net", true}, {"FidoNet", "FIDONET", true},
      {"FidoNet", "fido-net.", true}, {"Zud Net", "ZUDNET", true},   {"FidoNet", "Fido", false},
      {"FidoNet", "FidoNet2", false}, {"FidoNet", "", false},        {"CodeNet", "DevsNet", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameNetName(c.A, c.B), c.Same) << c.A << " / " << c.B;
}

// ---------------------------------------------------------------------------------------

TEST(NetmailRoute, ComesFromTheFileUnlessTheOptionsSayOtherwise) {
  ApplicationRecord record = TypicalRecord();
  record.Nets[2].NetName.Assign("CODENET");
  record.Nets[2].Aka.Assign("77:5/6.7");
  record.Nets[3].NetName.Assign("Zud Net");
  record.Nets[3].Aka.Assign("700:1/2..3");  // not an address
  const struct {
    std::string_view Net, From;
    std::string_view NetName, FromText, ToText;  // NetName empty: refused with Refusal
    std::string_view Refusal;
  } cases[] = {
      // The first of the file's nets that the coordinator is on; RetroNet is not one.
      {"", "", "FidoNet", "1:234/5", "1:382/1042", ""},
      {"codenet", "", "CodeNet", "77:5/6.7", "77:1/0", ""},
      {"", "77:5/6.7", "CodeNet", "77:5/6.7", "77:1/0", ""},
      {"", "1:234/5.0@fidonet", "FidoNet", "1:234/5@fidonet", "1:382/1042", ""},
      {"DevsNet", "101:9/9@devs", "DevsNet", "101:9/9@devs", "101:200/1", ""},
      {"FidoNet", "2:2/2", "FidoNet", "2:2/2", "1:382/1042", ""},
      {"Retro Net", "", "", "", "",
       "the coordinator is on no net 'Retro Net' (only on FidoNet, CodeNet, DevsNet, Zud Net)"},
      {"DevsNet", "", "", "", "",
       "x.app has no address on DevsNet; say which with --net NAME --from ADDRESS"},
      {"", "50:1/1", "", "", "",
       "x.app has no net entry of 50:1/1 on a net of the coordinator (FidoNet, CodeNet, "
       "DevsNet, Zud Net); say which with --net NAME --from ADDRESS"},
      {"", "1:234", "", "", "", "--from '1:234' is not an address zone:net/node[.point][@domain]"},
      {"Zud Net", "", "", "", "",
       "the Zud Net address of x.app, '700:1/2..3' is not an address "
       "zone:net/node[.point][@domain]"},
  };
  for (const auto& c : cases) {
    const RouteChoice choice = ChooseRoute(record, c.Net, c.From, "x.app");
    const std::string what =
        "--net '" + std::string(c.Net) + "' --from '" + std::string(c.From) + "'";
    EXPECT_EQ(choice.Refusal, c.Refusal) << what;
    if (c.NetName.empty()) continue;
    EXPECT_EQ(choice.Route.NetName, c.NetName) << what;
    EXPECT_EQ(FtnAddressText(choice.Route.From), c.FromText) << what;
    EXPECT_EQ(FtnAddressText(choice.Route.To), c.ToText) << what;
  }

  ApplicationRecord none = TypicalRecord();
  none.Nets[1] = NetEntry{};
  EXPECT_EQ(ChooseRoute(none, "", "", "Zud-NET.APP").Refusal,
            "Zud-NET.APP has no address on a net of the coordinator (FidoNet, CodeNet, DevsNet, "
            "Zud Net); say which with --net NAME --from ADDRESS");
}

// ---------------------------------------------------------------------------------------

TEST(NetmailPacket, HeaderAndMessageFieldsStandWhereATosserReadsThem) {
  const std::string packet = Packet(TypicalRecord(), RouteOf("1:234/5", "1:382/1042"));
  const struct {
    std::size_t Offset;
    std::uint16_t Word;
    const char* Field;
  } header[] = {
      {0, 5, "origNode"},
      {2, 1042, "destNode"},
      {4, 2026, "year"},
      {6, 11, "month, from 0"},
      {8, 26, "day"},
      {10, 1, "hour"},
      {12, 52, "minute"},
      {14, 18, "second"},
      {16, 0, "baud"},
      {18, 2, "packet type"},
      {20, 234, "origNet"},
      {22, 382, "destNet"},
      {24, 0x01FE, "product code 0xFE, major revision 1"},
      {26, 0, "password"},
      {28, 0, "password"},
      {30, 0, "password"},
      {32, 0, "password"},
      {34, 1, "qOrigZone"},
      {36, 1, "qDestZone"},
      {38, 0, "auxNet"},
      {40, 0x0100, "the capability word's swapped copy"},
      {42, 0, "product code high, minor revision 0"},
      {44, 0x0001, "capability word: 2+"},
      {46, 1, "origZone"},
      {48, 1, "destZone"},
      {50, 0, "origPoint"},
      {52, 0, "destPoint"},
      {54, 0, "product data"},
      {56, 0, "product data"},
      // The packed message.
      {58, 2, "message type"},
      {60, 5, "origNode"},
      {62, 1042, "destNode"},
      {64, 234, "origNet"},
      {66, 382, "destNet"},
      {68, 0x0003, "Private and Crash"},
      {70, 0, "cost"},
  };
  for (const auto& field : header)
    EXPECT_EQ(WordAt(packet, field.Offset), field.Word) << field.Field << " at " << field.Offset;
  EXPECT_EQ(packet.substr(40, 2), std::string("\x00\x01", 2)) << "the copy is byte-swapped";
  EXPECT_EQ(packet.substr(44, 2), std::string("\x01\x00", 2));

  std::size_t at = 72;
  EXPECT_EQ(packet.substr(at, 20), std::string("26 Dec 26  01:52:18\0", 20));
  at += 20;
  EXPECT_EQ(StringAt(packet, at), "Zud Net Coordinator");
  EXPECT_EQ(StringAt(packet, at), "Jane Q. Public") << "from the real name";
  EXPECT_EQ(StringAt(packet, at), "Node application");
  const std::string text = StringAt(packet, at);
  EXPECT_EQ(packet.substr(at), std::string(2, '\0')) << "the packet's end, and nothing after it";

  const std::vector<std::string> lines = Lines(text, "\r");
  const std::vector<std::string> kludges = {
      "\x01INTL 1:382/1042 1:234/5",
      "\x01MSGID: 1:234/5 6b2f1f11",
      "\x01"
      "CHRS: IBMPC 2",
      "\x01PID: zudapp " ZUDAPP_VERSION,
  };
  ASSERT_GT(lines.size(), kludges.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), kludges);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            ExpectedLines(TypicalRecord(), Passwords::LeftOut));
  EXPECT_EQ(text.find('\n'), std::string::npos) << "CR line ends only";
  EXPECT_EQ(text.back(), '\r');
}

TEST(NetmailPacket, APointSaysItsNetBesideTheHeadersAndInItsKludges) {
  const std::string packet = Packet(TypicalRecord(), RouteOf("1:234/5.6@fidonet", "77:1/0.7"));
  EXPECT_EQ(WordAt(packet, 20), 0xFFFF) << "origNet of a point";
  EXPECT_EQ(WordAt(packet, 38), 234) << "auxNet: the point's net";
  EXPECT_EQ(WordAt(packet, 22), 1) << "destNet";
  EXPECT_EQ(WordAt(packet, 34), 1);
  EXPECT_EQ(WordAt(packet, 36), 77);
  EXPECT_EQ(WordAt(packet, 46), 1);
  EXPECT_EQ(WordAt(packet, 48), 77);
  EXPECT_EQ(WordAt(packet, 50), 6);
  EXPECT_EQ(WordAt(packet, 52), 7);
  EXPECT_EQ(WordAt(packet, 64), 234) << "the message's own origNet is the real one";
  std::size_t at = 92;
  for (int k = 0; k < 3; ++k) StringAt(packet, at);
  const std::vector<std::string> lines = Lines(StringAt(packet, at), "\r");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"\x01INTL 77:1/0 1:234/5",
                                      "\x01"
                                      "FMPT 6",
                                      "\x01TOPT 7", "\x01MSGID: 1:234/5.6@fidonet 6b2f1f11",
                                      "\x01"
                                      "CHRS: IBMPC 2",
                                      "\x01PID: zudapp " ZUDAPP_VERSION}));
}

TEST(NetmailPacket, NamesAreCutToTheirFieldAndTheHandleStandsInForAnEmptyName) {
  ApplicationRecord record = TypicalRecord();
  record.TextFields[RealName].Assign(std::string(36, 'N'));
  std::string packet = Packet(record, RouteOf("1:234/5", "1:382/1042"));
  std::size_t at = 92;
  EXPECT_EQ(StringAt(packet, at), "Zud Net Coordinator");
  EXPECT_EQ(StringAt(packet, at), std::string(35, 'N')) << "35 and the NUL fill 36";
  EXPECT_EQ(StringAt(packet, at), "Node application");

  record.TextFields[RealName].Clear();
  packet = Packet(record, RouteOf("1:234/5", "1:382/1042"));
  at = 92;
  StringAt(packet, at);
  EXPECT_EQ(StringAt(packet, at), "Code Monkey");
}

TEST(NetmailPacket, EveryCodePage437ByteOfTheTextGoesAsItIs) {
  ApplicationRecord record = TypicalRecord();
  std::string all;
  for (int c = 32; c < 256; ++c) all += char(c);
  for (std::size_t k = 0; k * 100 < all.size(); ++k)
    record.Reasons[k].Assign(all.substr(k * 100, 100));
  record.TextFields[CityState].Assign("\x80\x81\x82\x99\x9a\xe1\xfe\xff");
  const std::string packet = Packet(record, RouteOf("1:234/5", "1:382/1042"));
  EXPECT_NE(
      packet.find(all.substr(0, 100) + '\r' + all.substr(100, 100) + '\r' + all.substr(200) + '\r'),
      std::string::npos);
  EXPECT_NE(packet.find("City  : \x80\x81\x82\x99\x9a\xe1\xfe\xff\r"), std::string::npos);
  std::size_t at = 92;
  for (int k = 0; k < 4; ++k) StringAt(packet, at);
  EXPECT_EQ(packet.substr(at), std::string(2, '\0')) << "no NUL before the text's end";
}

TEST(NetmailPacket, PasswordsStayOffTheWireUnlessAskedFor) {
  ApplicationRecord record = TypicalRecord();
  const std::string without = Packet(record, RouteOf("1:234/5", "1:382/1042"));
  for (std::string_view secret : {"SECRET1", "AREAFIX"})
    EXPECT_EQ(without.find(secret), std::string::npos) << secret;
  const std::string note = "(given to the coordinator in person, not by netmail)\r";
  EXPECT_NE(without.find("\rSession password : " + note), std::string::npos);
  EXPECT_NE(without.find("\rPacket password  : \r"), std::string::npos) << "an empty one stays";
  EXPECT_NE(without.find("\rAreafix password : " + note), std::string::npos);

  const std::string with = Packet(record, RouteOf("1:234/5", "1:382/1042"), Passwords::Written);
  EXPECT_NE(with.find("\rSession password : SECRET1\r"), std::string::npos);
  EXPECT_NE(with.find("\rAreafix password : AREAFIX\r"), std::string::npos);
  EXPECT_EQ(with.find("in person"), std::string::npos);

  // A reason that looks like a password line is the applicant's text, and stays.
  record.Reasons[3].Assign("Session password : SECRET1");
  const std::string reasons = Packet(record, RouteOf("1:234/5", "1:382/1042"));
  EXPECT_NE(reasons.find("\rSession password : SECRET1\r"), std::string::npos);
  EXPECT_NE(reasons.find("\rSession password : " + note), std::string::npos);
}

TEST(NetmailPacket, IsWrittenInPlaceOnlyWhole) {
  WorkingTempDirectory directory;
  const std::string packet = Packet(TypicalRecord(), RouteOf("1:234/5", "1:382/1042"));
  ASSERT_FALSE(WriteNetmailPacket(PacketFileName, packet).Failed());
  EXPECT_EQ(ReadFileBytes(std::string(PacketFileName)), packet);

  ArmFileSeam({FileCall::Write, 1, ENOSPC});
  const FileFailure failure = WriteNetmailPacket(PacketFileName, "another packet");
  DisarmFileSeam();
  EXPECT_EQ(failure.Step, FileStep::Write);
  EXPECT_EQ(FailureExitCode(failure), 101);
  EXPECT_EQ(ReadFileBytes(std::string(PacketFileName)), packet) << "the earlier one stays";
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// ---------------------------------------------------------------------------------------

// Records a tosser must take, each from its route.
struct TossCase {
  const char* Name;
  ApplicationRecord Record;
  NetmailRoute Route;
  Passwords Secrets;
};

std::vector<TossCase> TossCases() {
  std::vector<TossCase> cases;
  cases.push_back(
      {"typical", TypicalRecord(), RouteOf("1:234/5", "1:382/1042"), Passwords::LeftOut});
  cases.push_back({"with its passwords", TypicalRecord(), RouteOf("1:234/5", "1:382/1042"),
                   Passwords::Written});
  cases.push_back({"from a point", TypicalRecord(), RouteOf("1:234/5.6@fidonet", "1:382/1042"),
                   Passwords::LeftOut});
  ApplicationRecord accents = TypicalRecord();
  accents.TextFields[RealName].Assign("Jos\x82 Mu\xa4oz \x8fngstr\x94m");
  accents.TextFields[CityState].Assign(
      "Z\x81rich, Gen\x8a"
      "ve");
  accents.Reasons[2].Assign("\x9b\x9c\x9d \xe1 \xe0\xe2 \xc9\xcd\xbb \xb0\xb1\xb2 \xfd");
  cases.push_back({"accents", accents, RouteOf("1:234/5", "1:382/1042"), Passwords::LeftOut});
  ApplicationRecord full = TypicalRecord();
  for (int i = 0; i < TextFieldCount; ++i)
    full.TextFields[std::size_t(i)].Assign(std::string(36, char('A' + i)));
  for (Password* secret : PasswordsOf(full)) secret->Assign(std::string(16, 'P'));
  full.MailerCode = 0;
  full.OtherMailer.Assign(std::string(40, 'm'));
  full.SystemCode = 0;
  full.OtherSystem.Assign(std::string(40, 's'));
  for (int k = 0; k < NetCount; ++k) {
    full.Nets[std::size_t(k)].NetName.Assign(std::string(20, char('a' + k)));
    full.Nets[std::size_t(k)].Aka.Assign("1:234/5." + std::to_string(10000 + k));
  }
  for (auto& line : full.Reasons) line.Assign(std::string(ReasonLineCapacity, 'r'));
  cases.push_back({"every field at its most", full,
                   RouteOf("65535:65535/65535.65535", "1:382/1042"), Passwords::LeftOut});
  cases.push_back({"every field at its most, with its passwords", full,
                   RouteOf("1:234/5", "1:382/1042"), Passwords::Written});
  return cases;
}

TEST(NetmailToss, TheCoordinatorsTosserStoresTheMessageAsTheFileHasIt) {
  for (const TossCase& c : TossCases()) {
    SCOPED_TRACE(c.Name);
    const CrashmailCoordinator coordinator(FtnAddressText(c.Route.To));
    coordinator.Receive("0badf00d.pkt", Packet(c.Record, c.Route, c.Secrets));
    ASSERT_EQ(coordinator.Toss(), 0) << coordinator.Log();
    EXPECT_EQ(coordinator.InboundFiles(), std::vector<std::string>{}) << coordinator.Log();
    const std::vector<StoredMessage> stored = coordinator.Netmail();
    ASSERT_EQ(stored.size(), 1u) << coordinator.Log();
    const StoredMessage& message = stored[0];
    const std::string_view realName = c.Record.TextFields[RealName].View();
    EXPECT_EQ(message.From, std::string(realName.substr(0, 35)));
    EXPECT_EQ(message.To, "Zud Net Coordinator");
    EXPECT_EQ(message.Subject, "Node application");
    EXPECT_EQ(message.Date, "26 Dec 26  01:52:18");
    const FtnAddress& from = c.Route.From;
    const FtnAddress& to = c.Route.To;
    EXPECT_EQ(
        std::vector<int>({message.OrigZone, message.OrigNet, message.OrigNode, message.OrigPoint}),
        std::vector<int>({from.Zone, from.Net, from.Node, from.Point}));
    EXPECT_EQ(
        std::vector<int>({message.DestZone, message.DestNet, message.DestNode, message.DestPoint}),
        std::vector<int>({to.Zone, to.Net, to.Node, to.Point}));
    EXPECT_EQ(message.Attribute & 0x0003, 0x0003) << "Private and Crash";
    std::vector<std::string> lines;
    for (const std::string& line : Lines(message.Text, "\r"))
      if (!line.starts_with('\x01')) lines.push_back(line);
    EXPECT_EQ(lines, ExpectedLines(c.Record, c.Secrets));
    EXPECT_NE(message.Text.find("\x01MSGID: " + FtnAddressText(from) + " 6b2f1f11\r"),
              std::string::npos);
  }
}

TEST(NetmailToss, ABrokenPacketIsPutAsideAsBad) {
  const std::string packet = Packet(TypicalRecord(), RouteOf("1:234/5", "1:382/1042"));
  std::string wrongType = packet;
  wrongType[18] = 3;
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"cut in the message", packet.substr(0, 300)},
      {"cut in the header", packet.substr(0, 40)},
      {"a wrong type", wrongType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const CrashmailCoordinator coordinator("1:382/1042");
    coordinator.Receive("0badf00d.pkt", c.Bytes);
    ASSERT_EQ(coordinator.Toss(), 0) << coordinator.Log();
    EXPECT_EQ(coordinator.InboundFiles(), std::vector<std::string>{"0badf00d.pkt.bad"});
    EXPECT_TRUE(coordinator.Netmail().empty()) << coordinator.Log();
  }
}

}  // namespace
