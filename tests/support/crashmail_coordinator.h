// The coordinator's side of a netmail, for the tests: crashmail, a real tosser, with a
// minimal configuration in a directory of the test's own (the coordinator's address, an
// inbound, a netmail area of *.msg files, an area for bad mail), and a reader of the
// messages it stores, field by field. Header-only, for the unit and the end-to-end tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/scratch_directory.h"

// One stored message of a *.msg area: the fixed header, then the text to its NUL.
struct StoredMessage {
  std::string From, To, Subject, Date;
  std::uint16_t OrigZone = 0, OrigNet = 0, OrigNode = 0, OrigPoint = 0;
  std::uint16_t DestZone = 0, DestNet = 0, DestNode = 0, DestPoint = 0;
  std::uint16_t Attribute = 0;
  std::string Text;  // CR line ends, kludge lines included
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The message of a *.msg file's bytes; From empty when they are too short to be one.
inline StoredMessage ParseStoredMessage(const std::string& bytes) {
  constexpr std::size_t TextOffset = 190;
  StoredMessage message;
  if (bytes.size() < TextOffset) return message;
  const auto text = [&](std::size_t offset, std::size_t size) {
    const std::string field = bytes.substr(offset, size);
    return field.substr(0, field.find('\0'));
  };
  const auto word = [&](std::size_t offset) {
    return std::uint16_t(std::uint8_t(bytes[offset]) | std::uint8_t(bytes[offset + 1]) << 8);
  };
  message.From = text(0, 36);
  message.To = text(36, 36);
  message.Subject = text(72, 72);
  message.Date = text(144, 20);
  message.DestNode = word(166);
  message.OrigNode = word(168);
  message.OrigNet = word(172);
  message.DestNet = word(174);
  message.DestZone = word(176);
  message.OrigZone = word(178);
  message.DestPoint = word(180);
  message.OrigPoint = word(182);
  message.Attribute = word(186);
  message.Text = bytes.substr(TextOffset);
  message.Text = message.Text.substr(0, message.Text.find('\0'));
  return message;
}

class CrashmailCoordinator {
 public:
  // The coordinator at address (such as "1:382/1042"), in a directory of its own.
  explicit CrashmailCoordinator(const std::string& address) {
    for (const char* name : {"in", "out", "tmp", "packets", "netmail", "bad"})
      std::filesystem::create_directory(Dir(name));
    std::ofstream prefs(Dir("crashmail.prefs"));
    prefs << "SYSOP \"Zud Net Coordinator\"\n"
          << "LOGFILE \"" << Dir("crashmail.log") << "\"\n"
          << "LOGLEVEL 6\n"
          << "DUPEFILE \"" << Dir("dupes") << "\" 200\n"
          << "STATSFILE \"" << Dir("stats") << "\"\n"
          << "INBOUND \"" << Dir("in") << "\"\n"
          << "OUTBOUND \"" << Dir("out") << "\"\n"
          << "TEMPDIR \"" << Dir("tmp") << "\"\n"
          << "CREATEPKTDIR \"" << Dir("tmp") << "\"\n"
          << "PACKETDIR \"" << Dir("packets") << "\"\n"
          << "AKA " << address << "\n"
          << "DOMAIN \"ZudNet\"\n"
          << "NETMAIL \"NETMAIL\" " << address << " MSG \"" << Dir("netmail") << "\"\n"
          << "AREA \"BAD\" " << address << " MSG \"" << Dir("bad") << "\"\n";
  }

  const std::string& Path() const { return root_.Path(); }
  std::string Dir(const std::string& name) const { return root_.Path() + "/" + name; }
  std::string Inbound() const { return Dir("in"); }

  // Puts packet in the inbound under name (eight hex digits and .pkt, as a tosser looks
  // for).
  void Receive(const std::string& name, const std::string& packet) const {
    std::ofstream(Dir("in/" + name), std::ios::binary) << packet;
  }

  // Runs crashmail once over the inbound; its wait status, -1 when it had to be killed.
  int Toss() const {
    ChildProcess tosser({"crashmail", "SETTINGS", Dir("crashmail.prefs"), "TOSS"}, Path(),
                        Dir("crashmail.out"));
    return tosser.Wait();
  }

  // The messages of the netmail area, in the order of their numbers.
  std::vector<StoredMessage> Netmail() const { return MessagesIn("netmail"); }
  std::vector<StoredMessage> BadMail() const { return MessagesIn("bad"); }

  // The names of the files in the inbound, sorted.
  std::vector<std::string> InboundFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Inbound()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Log() const { return ReadWholeFile(Dir("crashmail.log")); }

 private:
  std::vector<StoredMessage> MessagesIn(const std::string& area) const {
    std::vector<std::pair<int, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(Dir(area))) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".msg")
        files.emplace_back(std::stoi(name), entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<StoredMessage> messages;
    for (const auto& [number, path] : files)
      messages.push_back(ParseStoredMessage(ReadWholeFile(path)));
    return messages;
  }

  ScratchDirectory root_{"zudapp-coordinator"};
};
