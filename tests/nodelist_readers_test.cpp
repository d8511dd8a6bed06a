// The saved nodelist line read back by nodelist readers that Debian ships: crashmail's
// crashlist and crashgetnode, and ifcico's ifindex and nlookup. The line is put under a Zone
// and a Host line with its Hub,000 numbered as the coordinator does (Hub,7), in a directory
// and with configurations of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/code_tables.h"
#include "app/nodelist_check.h"
#include "app/nodelist_line.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"

namespace {

// ifcico keeps its programs outside PATH.
constexpr const char* Ifmail = "/usr/lib/ifmail/";

struct ToolRun {
  int Status = -1;
  std::string Out;  // standard output and standard error
};

// Runs a program in directory and waits for its end, at most ten seconds.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& directory) {
  static int runs = 0;
  const std::string log = directory + "/tool-" + std::to_string(++runs) + ".log";
  ChildProcess tool(args, directory, log);
  ToolRun run;
  run.Status = tool.Wait(std::chrono::seconds(10));
  EXPECT_NE(run.Status, -1) << args[0] << " did not end";
  std::ifstream in(log, std::ios::binary);
  run.Out.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

// The nodelist entry line as the file of the record holds it.
std::string SavedLine(const ApplicationRecord& record) {
  const std::string text = ApplicationText(record, Passwords::Written);
  const std::size_t start = text.rfind("\r\nHub,000,") + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

// A node as a reader gives it back.
struct NodeReading {
  std::string Name, Location, Sysop, Phone, Baud;
  std::vector<std::string> Flags;
  bool operator==(const NodeReading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const NodeReading& n) {
  out << "name \"" << n.Name << "\", location \"" << n.Location << "\", sysop \"" << n.Sysop
      << "\", phone \"" << n.Phone << "\", baud \"" << n.Baud << "\", flags";
  for (const std::string& flag : n.Flags) out << ' ' << flag;
  return out;
}

// What the record says each field is, as the line's rules make it.
NodeReading RecordSays(const ApplicationRecord& r) {
  NodeReading n;
  n.Name = SpacesToUnderscores(r.TextFields[SystemName].View());
  n.Location = SpacesToUnderscores(r.TextFields[CityState].View());
  n.Sysop = SpacesToUnderscores(r.TextFields[r.ListRealName ? RealName : Handle].View());
  n.Phone = SpacesToUnderscores(r.TextFields[SystemPhone].View());
  n.Baud = IntToStr(std::min<std::int32_t>(r.MaxBaud, 9600));
  if (r.ContinuousMail) n.Flags.push_back("CM");
  for (int number = 0; number < 20; ++number)
    if (r.ModemFlags >> number & 1) n.Flags.emplace_back(CapabilityFlag(number).substr(1));
  for (std::string_view flag : {MailerFlag(r.MailerCode), SystemFlag(r.SystemCode)})
    if (!flag.empty()) n.Flags.emplace_back(flag.substr(1));
  return n;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// "Key: value" lines.
std::map<std::string, std::string> Fields(const std::string& out) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t colon = line.find(": "); colon != std::string::npos)
      fields[line.substr(0, colon)] = line.substr(colon + 2);
  return fields;
}

// A directory with the nodelist: a zone, a host, and the line numbered 7 under them.
class Nodelist {
 public:
  explicit Nodelist(const std::string& line) {
    EXPECT_FALSE(directory_.Path().empty());
    EXPECT_TRUE(line.starts_with("Hub,000,")) << line;
    std::ofstream(Path("NODELIST.001"), std::ios::binary)
        << "Zone,700,Zud_Net,Austin_TX,Coord,1-512-555-0142,9600,CM\r\n"
        << "Host,1,Zud_Host,Austin_TX,Coord,1-512-555-0142,9600\r\n"
        << "Hub,7," << line.substr(8) << "\r\n"
        << "Hub,8,Next_Node,Austin_TX,Next,1-512-555-0199,9600\r\n";
  }

  std::string Path(const std::string& name) const { return directory_.Path() + "/" + name; }

  // crashlist's index, then crashgetnode on the node.
  NodeReading CrashGetNode() const {
    std::ofstream(Path("cmnodelist.prefs")) << "NODELIST\n";
    const ToolRun list = RunTool({"/usr/bin/crashlist", directory_.Path()}, directory_.Path());
    EXPECT_EQ(list.Status, 0) << list.Out;
    const ToolRun got =
        RunTool({"/usr/bin/crashgetnode", "700:1/7", directory_.Path()}, directory_.Path());
    EXPECT_EQ(got.Status, 0) << got.Out;
    std::map<std::string, std::string> f = Fields(got.Out);
    EXPECT_NE(got.Out.find("Node 700:1/7.0\n"), std::string::npos) << got.Out;
    return {f["Name"], f["Location"], f["Sysop"], f["Phone"], f["Baud"], Split(f["Flags"], ",")};
  }

  // ifindex's index, then nlookup -v on the node. It shows underscores as blanks and the
  // flags upper-cased, in an order of its own.
  NodeReading Nlookup() const {
    const std::string d = directory_.Path();
    std::ofstream(Path("config")) << "logfile " << d << "/iflog\ndebugfile " << d
                                  << "/ifdebug\nverbose 0\naddress 700:1/1\nnodelist " << d
                                  << "/NODELIST\noutbound " << d << "/outb\ninbound " << d
                                  << "/inb\ndatabase " << d << "/ifdbm\n";
    const std::string config = "-I" + Path("config");
    const ToolRun index = RunTool({std::string(Ifmail) + "ifindex", config}, d);
    EXPECT_EQ(index.Status, 0) << index.Out;
    const ToolRun got = RunTool({std::string(Ifmail) + "nlookup", config, "-v", "700:1/7"}, d);
    EXPECT_EQ(got.Status, 0) << got.Out;
    std::map<std::string, std::string> f = Fields(got.Out);
    EXPECT_EQ(f["FidoNet address"], "700:1/7@fidonet") << got.Out;
    std::vector<std::string> flags = Split(f["Flags"], ", ");
    std::sort(flags.begin(), flags.end());
    return {f["Name"], f["Location"], f["SysOp"], f["Phone"], f["Speed"], flags};
  }

 private:
  ScratchDirectory directory_{"zudapp-nodelist"};
};

// The record's fields as nlookup shows them; it takes V42B to hold V42 as well.
NodeReading AsNlookupShows(NodeReading n) {
  for (std::string* field : {&n.Name, &n.Location, &n.Sysop, &n.Phone})
    std::replace(field->begin(), field->end(), '_', ' ');
  for (std::string& flag : n.Flags)
    std::transform(flag.begin(), flag.end(), flag.begin(), [](char c) { return char(toupper(c)); });
  const auto has = [&n](std::string_view flag) {
    return std::find(n.Flags.begin(), n.Flags.end(), flag) != n.Flags.end();
  };
  if (has("V42B") && !has("V42")) n.Flags.push_back("V42");
  std::sort(n.Flags.begin(), n.Flags.end());
  return n;
}

ApplicationRecord Typical() {
  ApplicationRecord r;
  r.TextFields[Handle].Assign("Coder");
  r.TextFields[RealName].Assign("Jane Doe");
  r.TextFields[SystemName].Assign("Code Cave");
  r.TextFields[CityState].Assign("Austin, TX");
  r.TextFields[SystemPhone].Assign("01-512-555-0100");
  r.MaxBaud = 14400;
  r.ContinuousMail = true;
  r.ModemFlags = 1u << 3 | 1u << 4;
  r.MailerCode = 2;
  r.SystemCode = 14;
  return r;
}

struct ReaderCase {
  const char* Name;
  ApplicationRecord Record;
};

std::vector<ReaderCase> AcceptedRecords() {
  std::vector<ReaderCase> cases;
  cases.push_back({"typical", Typical()});
  ApplicationRecord every = Typical();
  every.TextFields[SystemName].Assign("Cave");
  every.TextFields[CityState].Assign("Austin");
  every.ModemFlags = (1u << 20) - 1;
  every.MailerCode = 13;
  every.SystemCode = 45;
  every.MaxBaud = 2400;
  cases.push_back({"every flag", every});
  ApplicationRecord longest = Typical();
  longest.TextFields[Handle].Assign(std::string(35, 'H'));
  longest.TextFields[CityState].Assign(std::string(35, 'C'));
  longest.ModemFlags = 1u << 3 | 1u << 4 | 1u << 8 | 1u << 9;
  longest.TextFields[SystemName].Assign(std::string(35, 'S'));
  const std::size_t over = NodelistLine(longest).size() - NodelistLineLimit;
  longest.TextFields[SystemName].Assign(std::string(35 - over, 'S'));
  cases.push_back({"the longest line the check lets through", longest});
  ApplicationRecord accents = Typical();
  accents.TextFields[SystemName].Assign("Caf\x82 Z\x81rich \xE1\x91");
  accents.TextFields[CityState].Assign("M\x81nchen, \x8E\x99\x9A");
  accents.TextFields[RealName].Assign(
      "Jos\x82 N\xA3\xA4"
      "ez");
  accents.ListRealName = true;
  cases.push_back({"accents", accents});
  ApplicationRecord blanks = Typical();
  blanks.TextFields[SystemName].Assign("Bob's  BBS, Inc.");
  blanks.TextFields[CityState].Assign("New York, NY");
  blanks.TextFields[Handle].Assign(" The, Coder ");
  blanks.ContinuousMail = false;
  blanks.ModemFlags = 0;
  cases.push_back({"blanks and commas", blanks});
  return cases;
}

TEST(NodelistReaders, ReadEveryLineTheCheckLetsThroughFieldForField) {
  for (const ReaderCase& c : AcceptedRecords()) {
    SCOPED_TRACE(c.Name);
    const std::string line = SavedLine(c.Record);
    SCOPED_TRACE(line);
    ASSERT_TRUE(NodelistProblems(c.Record).empty());
    for (char ch : line) ASSERT_TRUE(ch >= 0x20 && ch <= 0x7E) << "printable ASCII only";
    const Nodelist nodelist(line);
    EXPECT_EQ(nodelist.CrashGetNode(), RecordSays(c.Record));
    EXPECT_EQ(nodelist.Nlookup(), AsNlookupShows(RecordSays(c.Record)));
  }
  // The longest line is the most that the format allows.
  EXPECT_EQ(SavedLine(AcceptedRecords()[2].Record).size(), 157u);
  EXPECT_EQ(SavedLine(AcceptedRecords()[3].Record),
            "Hub,000,Cafe_Zurich_ssae,Munchen_AOU,Jose_Nunez,01-512-555-0100,9600,CM,V32,V32b,XB,"
            "UMX");
}

// What crashgetnode makes of each line the check refuses, saved with S: an empty field
// moves every later one into the place before it; past 199 characters the flags are lost.
TEST(NodelistReaders, MisreadEachLineTheCheckRefuses) {
  const auto with = [](void (*change)(ApplicationRecord&)) {
    ApplicationRecord r = Typical();
    change(r);
    return r;
  };
  const struct {
    const char* Name;
    ApplicationRecord Record;
    NodeReading Misread;
  } cases[] = {
      {"no system name",
       with([](ApplicationRecord& r) { r.TextFields[SystemName].Assign(",,"); }),
       {"Austin_TX", "Coder", "01-512-555-0100", "9600", "CM", {"V32", "V32b", "XB", "UMX"}}},
      {"no place",
       with([](ApplicationRecord& r) { r.TextFields[CityState].Clear(); }),
       {"Code_Cave", "Coder", "01-512-555-0100", "9600", "CM", {"V32", "V32b", "XB", "UMX"}}},
      {"no handle after H",
       with([](ApplicationRecord& r) { r.TextFields[Handle].Assign("\xC4\xCD"); }),
       {"Code_Cave", "Austin_TX", "01-512-555-0100", "9600", "CM", {"V32", "V32b", "XB", "UMX"}}},
      {"no real name after R",
       with([](ApplicationRecord& r) {
         r.TextFields[RealName].Clear();
         r.ListRealName = true;
       }),
       {"Code_Cave", "Austin_TX", "01-512-555-0100", "9600", "CM", {"V32", "V32b", "XB", "UMX"}}},
      {"no system phone",
       with([](ApplicationRecord& r) { r.TextFields[SystemPhone].Clear(); }),
       {"Code_Cave", "Austin_TX", "Coder", "9600", "CM", {"V32", "V32b", "XB", "UMX"}}},
      {"a line of 227 characters",
       with([](ApplicationRecord& r) {
         for (TextField f : {SystemName, CityState, Handle})
           r.TextFields[f].Assign(std::string(35, 'x'));
         r.ModemFlags = (1u << 20) - 1;
         r.MailerCode = 1;
         r.SystemCode = 1;
       }),
       {std::string(35, 'x'),
        std::string(35, 'x'),
        std::string(35, 'x'),
        "01-512-555-0100",
        "9600",
        {"CM", "V21", "V22", "V29", "V32", "V32b", "V33", "V34", "V42", "V42b", "MNP", "H96", "HST",
         "H14", "H16", "MAX"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string line = SavedLine(c.Record);
    SCOPED_TRACE(line);
    EXPECT_FALSE(NodelistProblems(c.Record).empty()) << "the check refuses it";
    const NodeReading read = Nodelist(line).CrashGetNode();
    EXPECT_NE(read, RecordSays(c.Record));
    EXPECT_EQ(read, c.Misread);
  }
}

}  // namespace
