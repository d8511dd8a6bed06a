// The file writer on arbitrary records: the nodelist entry line has its fields in order,
// none of them holds a comma, a blank or a byte above 127, and the file ends with that line
// between rules. The check of the line names every empty field and a line too long.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/code_tables.h"
#include "app/nodelist_ascii.h"
#include "app/nodelist_check.h"
#include "app/nodelist_line.h"
#include "fuzz_check.h"
#include "support/page_view.h"
#include "support/scripted_host.h"
#include "support/working_temp_directory.h"

namespace {

// Reads the record's values from the input, zero once it runs out.
struct Input {
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t At = 0;
  std::uint8_t Byte() { return At < Size ? Data[At++] : 0; }
  std::uint32_t Word() {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word = word << 8 | Byte();
    return word;
  }
  template <std::size_t N>
  void Text(ShortString<N>& text) {
    std::string value(Byte() % (N + 1), ' ');
    for (char& ch : value) ch = char(Byte());
    text.Assign(value);
  }
};

void ReadRecord(Input& in) {
  ApplicationRecord& a = Application;
  a.MailerCode = in.Byte();
  a.SystemCode = in.Byte();
  a.ModemFlags = in.Word();
  a.MaxBaud = std::uint16_t(in.Word());
  const std::uint8_t bits = in.Byte();
  a.ListRealName = bits & 1;
  a.ContinuousMail = bits & 2;
  for (auto& field : a.TextFields) in.Text(field);
  for (auto* password : {&a.SessionPassword, &a.PacketPassword, &a.AreafixPassword,
                         &a.AllfixPassword, &a.FilebonePassword})
    in.Text(*password);
  in.Text(a.OtherMailer);
  in.Text(a.OtherSystem);
  for (NetEntry& net : a.Nets) {
    in.Text(net.NetName);
    in.Text(net.Aka);
  }
  for (auto& line : a.Reasons) in.Text(line);
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char ch : line) {
    if (ch == ',')
      fields.emplace_back();
    else
      fields.back() += ch;
  }
  return fields;
}

// A nodelist field as the applicant typed it: blanks as underscores, commas left out, a
// byte above 127 as the table's plain letters.
std::string Cleaned(std::string_view text) {
  std::string field;
  for (char ch : text) {
    if (std::uint8_t(ch) >= 128)
      field += NodelistAscii[std::uint8_t(ch) - 128];
    else if (ch != ',')
      field += ch == ' ' ? '_' : ch;
  }
  return field;
}

// Whether some problem of the check names the row.
bool Named(const std::vector<LineProblem>& problems, int row) {
  for (const LineProblem& problem : problems)
    if (problem.Row == row) return true;
  return false;
}

std::string WithoutComma(std::string_view flag) {
  return std::string(flag.substr(flag.starts_with(',') ? 1 : 0));
}

// The fields the line must have, in order, from the record and the code tables.
std::vector<std::string> ExpectedFields() {
  const ApplicationRecord& a = Application;
  const auto& t = a.TextFields;
  std::vector<std::string> fields = {
      "Hub",
      "000",
      Cleaned(t[SystemName].View()),
      Cleaned(t[CityState].View()),
      Cleaned(t[a.ListRealName ? RealName : Handle].View()),
      Cleaned(t[SystemPhone].View()),
      std::to_string(a.MaxBaud < 9600 ? a.MaxBaud : 9600),
  };
  if (a.ContinuousMail) fields.push_back("CM");
  for (int number = 0; number < 20; ++number) {
    if (!HasCapability(a.ModemFlags, number)) continue;
    for (const ModemCapability& capability : ModemCapabilityTable)
      if (capability.Number == number) fields.push_back(WithoutComma(capability.Flag));
  }
  if (a.MailerCode == 0)
    fields.push_back(WithoutComma(OtherMailerFlag));
  else if (a.MailerCode <= MailerTable.size())
    fields.push_back(WithoutComma(MailerTable[a.MailerCode - 1u].Flag));
  if (a.SystemCode == 0)
    fields.push_back(WithoutComma(OtherSystemFlag));
  else if (a.SystemCode <= SystemTypeTable.size())
    fields.push_back(WithoutComma(SystemTypeTable[a.SystemCode - 1u].Flag));
  return fields;
}

std::string Joined(const std::vector<std::string>& fields) {
  std::string text;
  for (const std::string& field : fields) text += "[" + field + "]";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static WorkingTempDirectory scratch;  // the writer writes its file here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetProgramState();
  Input in{data, size};
  ReadRecord(in);

  const std::string line = NodelistLine(Application);
  const std::vector<std::string> fields = Split(line);
  const std::vector<std::string> expected = ExpectedFields();
  if (fields != expected)
    Violated("the nodelist fields are " + Joined(fields) + ", not " + Joined(expected));
  for (std::size_t i = 2; i < fields.size(); ++i)
    if (fields[i].find(' ') != std::string::npos)
      Violated("a blank in field " + std::to_string(i + 1));
  for (char ch : line)
    if (std::uint8_t(ch) >= 128) Violated("a byte above 127 in the line");

  // Fields 3, 4 and 5 of the line are rows 3, 4 and the listed name's.
  const std::vector<LineProblem> problems = NodelistProblems(Application);
  const int rows[] = {SystemName + 1, CityState + 1,
                      (Application.ListRealName ? RealName : Handle) + 1};
  for (int i = 0; i < 3; ++i)
    if (expected[2 + i].empty() && !Named(problems, rows[i]))
      Violated("the empty field of row " + std::to_string(rows[i]) + " is not named");
  if (problems.empty() && (line.size() > NodelistLineLimit || expected[5].size() != 15))
    Violated("a line too long or a phone not whole passes the check");

  if (const FileFailure failure =
          WriteApplicationFile(ApplicationFileName, Application, Passwords::Written);
      failure.Failed())
    Violated("the writer failed: " + FailureNote(failure, ApplicationFileName));
  std::ifstream file("Zud-NET.APP", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const std::string rule = std::string(79, '\xC4') + "\r\n";
  if (!bytes.ends_with(rule + line + "\r\n" + rule))
    Violated("the file does not end with the nodelist line between rules");
  return 0;
}
