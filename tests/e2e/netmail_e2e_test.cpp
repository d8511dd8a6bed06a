// zudapp --netmail, run for real without a terminal: the packet it writes, each refusal of
// its command line, and the packet carried over the loopback interface by two binkd
// mailers (the applicant's with the packet in its outbound, the coordinator's listening on
// 127.0.0.1), then tossed by the coordinator's crashmail into its netmail area.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/crashmail_coordinator.h"
#include "support/scratch_directory.h"

namespace {

std::string Fixture(const std::string& name) {
  return ReadWholeFile(std::string(ZUD_SOURCE_DIR) + "/tests/fixtures/" + name);
}

// The full application of the fixture, its FidoNet address made the applicant's own.
std::string ApplicantFile() {
  std::string text = Fixture("full_application.app");
  text.replace(text.find("1:382/1042"), 10, "1:234/5");
  return text;
}

struct NetmailRun {
  int Status = -1;
  std::string Out, Err;
};

// Runs zudapp with args in directory, with a HOME and an XDG_STATE_HOME of its own.
NetmailRun RunZudapp(const std::vector<std::string>& args, const std::string& directory) {
  const ScratchDirectory own("zudapp-netmail-run");
  std::vector<std::string> argv = {ZUDAPP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess program(argv, directory, own.Path() + "/out", own.Path() + "/err",
                       {"HOME=" + own.Path(), "XDG_STATE_HOME=" + own.Path() + "/state"});
  NetmailRun run;
  run.Status = program.Wait(std::chrono::seconds(10));
  run.Out = ReadWholeFile(own.Path() + "/out");
  run.Err = ReadWholeFile(own.Path() + "/err");
  EXPECT_FALSE(std::filesystem::exists(own.Path() + "/state")) << "no draft, no state";
  return run;
}

// The names in directory, sorted, one a line.
std::string Listing(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string lines;
  for (const std::string& name : names) lines += name + "\n";
  return lines;
}

TEST(Netmail, WritesThePacketAndSaysSoInOneLine) {
  const ScratchDirectory directory("zudapp-netmail");
  std::ofstream(directory.Path() + "/Zud-NET.APP", std::ios::binary) << ApplicantFile();
  const NetmailRun run = RunZudapp({"--netmail"}, directory.Path());
  ASSERT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 0) << run.Err;
  EXPECT_EQ(run.Out,
            "Zud-NET.PKT: netmail from 1:234/5 to 1:382/1042 on FidoNet; put it in your "
            "tosser's inbound\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(Listing(directory.Path()), "Zud-NET.APP\nZud-NET.PKT\n") << "no temporary file left";
  const std::string packet = ReadWholeFile(directory.Path() + "/Zud-NET.PKT");
  ASSERT_GT(packet.size(), 58u);
  EXPECT_EQ(packet[18], 2) << "a type-2 packet";
  for (const char* secret : {"SECRET1", "PKTPASS", "AREAFIX-PASSWORD", "ALLFIX", "FILEBONE"})
    EXPECT_EQ(packet.find(secret), std::string::npos) << secret;
  struct stat status {};
  stat((directory.Path() + "/Zud-NET.PKT").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Again, with every option, over the earlier packet.
  const NetmailRun again = RunZudapp(
      {"--with-passwords", "--from=77:5/6.7@codenet", "--netmail=Zud-NET.APP", "--net", "code net"},
      directory.Path());
  ASSERT_TRUE(WIFEXITED(again.Status) && WEXITSTATUS(again.Status) == 0) << again.Err;
  EXPECT_EQ(again.Out,
            "Zud-NET.PKT: netmail from 77:5/6.7@codenet to 77:1/0 on CodeNet; put it in your "
            "tosser's inbound\n");
  EXPECT_NE(ReadWholeFile(directory.Path() + "/Zud-NET.PKT").find("SECRET1"), std::string::npos);
}

TEST(Netmail, EachRefusalExitsWith2AndWritesNothing) {
  const ScratchDirectory directory("zudapp-netmail");
  std::ofstream(directory.Path() + "/full.app", std::ios::binary) << ApplicantFile();
  std::ofstream(directory.Path() + "/empty.app", std::ios::binary)
      << Fixture("empty_application.app");
  std::ofstream(directory.Path() + "/other.app", std::ios::binary) << "Handle: me\r\n";
  const std::string before = Listing(directory.Path());
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"--netmail"}, "zudapp: cannot open Zud-NET.APP: No such file or directory\n"},
      {{"--netmail", "other.app"},
       "zudapp: other.app is not an application of this program: line 1 does not fit "
       "(expected an empty line)\n"},
      {{"--netmail", "empty.app"},
       "zudapp: empty.app has no address on a net of the coordinator (FidoNet, CodeNet, "
       "DevsNet, Zud Net); say which with --net NAME --from ADDRESS\n"},
      {{"--netmail", "full.app", "--net", "CodeNet"},
       "zudapp: full.app has no address on CodeNet; say which with --net NAME --from "
       "ADDRESS\n"},
      {{"--netmail", "full.app", "--net", "RetroNet"},
       "zudapp: the coordinator is on no net 'RetroNet' (only on FidoNet, CodeNet, DevsNet, Zud "
       "Net)\n"},
      {{"--netmail", "full.app", "--from", "1:234/5.x"},
       "zudapp: --from '1:234/5.x' is not an address zone:net/node[.point][@domain]\n"},
      {{"--netmail", "full.app", "--from", "0:1/1", "--net", "FidoNet"},
       "zudapp: --from '0:1/1' is not an address zone:net/node[.point][@domain]\n"},
      {{"--netmail", "full.app", "--from", "1:9/9"},
       "zudapp: full.app has no net entry of 1:9/9 on a net of the coordinator (FidoNet, "
       "CodeNet, DevsNet, Zud Net); say which with --net NAME --from ADDRESS\n"},
      {{"--netmail", "full.app", "--net"},
       "zudapp: missing value of '--net' (try zudapp --help)\n"},
  };
  for (const auto& c : cases) {
    const std::string args = ::testing::PrintToString(c.Args);
    const NetmailRun run = RunZudapp(c.Args, directory.Path());
    EXPECT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 2) << args;
    EXPECT_EQ(run.Err, c.Err) << args;
    EXPECT_EQ(run.Out, "") << args;
    EXPECT_EQ(Listing(directory.Path()), before) << args << ": nothing written";
  }
}

// A port of 127.0.0.1 that nothing listens on now.
int FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(probe);
    return -1;
  }
  close(probe);
  return ntohs(address.sin_port);
}

// Whether something listens on port of 127.0.0.1.
bool Listening(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(std::uint16_t(port));
  const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return connected;
}

// A binkd configuration of address in directory (its outbound, inbound and log there).
void WriteBinkdConfig(const std::string& directory, const std::string& address,
                      const std::string& extra) {
  for (const char* name : {"outbound", "inbound", "temp"})
    std::filesystem::create_directory(directory + "/" + name);
  std::ofstream(directory + "/binkd.cfg")
      << "log " << directory << "/binkd.log\n"
      << "loglevel 6\n"
      << "domain fidonet " << directory << "/outbound 1\n"
      << "address " << address << "@fidonet\n"
      << "sysname \"Loopback\"\nsysop \"Sysop\"\nlocation \"Loopback\"\n"
      << "nodeinfo 115200,TCP,BINKP\n"
      << "pid-file " << directory << "/binkd.pid\n"
      << "inbound " << directory << "/inbound\n"
      << "inbound-nonsecure " << directory << "/inbound\n"
      << "temp-inbound " << directory << "/temp\n"
      << extra;
}

TEST(Netmail, TwoMailersCarryThePacketOverLoopbackAndTheCoordinatorTossesIt) {
  const ScratchDirectory applicant("zudapp-applicant"), coordinatorMailer("zudapp-binkd");
  std::ofstream(applicant.Path() + "/Zud-NET.APP", std::ios::binary) << ApplicantFile();
  const NetmailRun run = RunZudapp({"--netmail"}, applicant.Path());
  ASSERT_TRUE(WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 0) << run.Err;

  const int port = FreeLoopbackPort();
  ASSERT_GT(port, 0);
  WriteBinkdConfig(
      coordinatorMailer.Path(), "1:382/1042",
      "iport " + std::to_string(port) + "\nlisten 127.0.0.1:" + std::to_string(port) + "\n");
  WriteBinkdConfig(applicant.Path(), "1:234/5",
                   "node 1:382/1042@fidonet 127.0.0.1:" + std::to_string(port) + "\n");
  // Crash mail for 1:382/1042 in the outbound of zone 1: net and node in hex, ".cut".
  std::filesystem::copy_file(applicant.Path() + "/Zud-NET.PKT",
                             applicant.Path() + "/outbound/017e0412.cut");

  ChildProcess server({"binkd", "-s", "-q", coordinatorMailer.Path() + "/binkd.cfg"},
                      coordinatorMailer.Path(), coordinatorMailer.Path() + "/binkd.out");
  ASSERT_GT(server.Pid(), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Listening(port) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(Listening(port)) << ReadWholeFile(coordinatorMailer.Path() + "/binkd.log");

  // One poll: the applicant's mailer calls, sends what its outbound holds, and ends.
  ChildProcess poll({"binkd", "-p", "-q", applicant.Path() + "/binkd.cfg"}, applicant.Path(),
                    applicant.Path() + "/binkd.out");
  const int polled = poll.Wait(std::chrono::seconds(20));
  server.End();
  ASSERT_TRUE(WIFEXITED(polled) && WEXITSTATUS(polled) == 0)
      << ReadWholeFile(applicant.Path() + "/binkd.log");
  EXPECT_FALSE(std::filesystem::exists(applicant.Path() + "/outbound/017e0412.cut"))
      << "sent and removed";

  const CrashmailCoordinator coordinator("1:382/1042");
  std::size_t arrived = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(coordinatorMailer.Path() + "/inbound")) {
    ASSERT_EQ(entry.path().extension(), ".pkt") << entry.path();
    std::filesystem::copy_file(entry.path(),
                               coordinator.Inbound() + "/" + entry.path().filename().string());
    ++arrived;
  }
  ASSERT_EQ(arrived, 1u) << ReadWholeFile(coordinatorMailer.Path() + "/binkd.log");
  ASSERT_EQ(coordinator.Toss(), 0) << coordinator.Log();
  const std::vector<StoredMessage> netmail = coordinator.Netmail();
  ASSERT_EQ(netmail.size(), 1u) << coordinator.Log();
  EXPECT_EQ(netmail[0].From, "Jos\x82 Q. Public, Jr.");
  EXPECT_EQ(netmail[0].To, "Zud Net Coordinator");
  EXPECT_EQ(netmail[0].Subject, "Node application");
  EXPECT_EQ(std::vector<int>({netmail[0].OrigZone, netmail[0].OrigNet, netmail[0].OrigNode}),
            std::vector<int>({1, 234, 5}));
  EXPECT_EQ(std::vector<int>({netmail[0].DestZone, netmail[0].DestNet, netmail[0].DestNode}),
            std::vector<int>({1, 382, 1042}));
  EXPECT_NE(netmail[0].Text.find("\rSession password : (given to the coordinator in person, not "
                                 "by netmail)\r"),
            std::string::npos);
  EXPECT_NE(netmail[0].Text.find("\rReasoning:\r"), std::string::npos);
}

}  // namespace
