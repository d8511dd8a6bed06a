#include "app/application_reader.h"

#include <cstring>
#include <span>
#include <vector>

#include "app/application_layout.h"
#include "app/code_tables.h"
#include "app/nodelist_line.h"
#include "runtime/file_input.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";
// The nodelist entry line's fields before its flags: Hub, 000, system, place, operator,
// phone, baud.
constexpr std::size_t NodelistFixedFields = 7;

// The lines of a text, each without its CR LF; the bytes after the last CR LF, if any, are
// one more line that lacks it.
struct Lines {
  std::vector<std::string_view> All;
  bool LastUnended = false;
};

Lines SplitLines(std::string_view text) {
  Lines lines;
  while (!text.empty()) {
    const std::size_t end = text.find(LineEnd);
    if (end == std::string_view::npos) {
      lines.All.push_back(text);
      lines.LastUnended = true;
      break;
    }
    lines.All.push_back(text.substr(0, end));
    text.remove_prefix(end + LineEnd.size());
  }
  return lines;
}

// Walks the lines in order; the first line that does not fit ends the walk.
struct Reading {
  Lines Text;
  std::size_t Next = 0;  // the index of the next line to take
  ReadProblem Problem;

  // The next line, unless the text ends before it or the line is not a whole one.
  bool Take(std::string_view& line, std::string_view expected) {
    if (Next >= Text.All.size()) return Fail(int(Next) + 1, true, expected);
    line = Text.All[Next++];
    const bool unended = Text.LastUnended && Next == Text.All.size();
    if (unended || line.find_first_of(LineEnd) != std::string_view::npos)
      return Fail(int(Next), false, std::string(expected) + ", ended by CR LF");
    return true;
  }
  // The line last taken does not fit.
  bool Misfit(std::string_view expected) { return Fail(int(Next), false, expected); }
  bool Fail(int line, bool missing, std::string_view expected) {
    Problem = {line, missing, std::string(expected)};
    return false;
  }
};

bool TakeExactly(Reading& r, std::string_view want, std::string_view expected) {
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  return line == want || r.Misfit(expected);
}

// A label and a value of at most N characters.
template <std::size_t N>
bool TakeField(Reading& r, std::string_view label, ShortString<N>& field) {
  const std::string expected =
      '"' + std::string(label) + "\" and at most " + std::to_string(N) + " characters";
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  if (!line.starts_with(label) || line.size() - label.size() > N) return r.Misfit(expected);
  field.Assign(line.substr(label.size()));
  return true;
}

bool TakeBaud(Reading& r, std::uint16_t& baud) {
  const std::string expected = '"' + std::string(BaudLabel) + "\" and a rate of the baud list";
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  if (line.starts_with(BaudLabel))
    for (const BaudRate& rate : BaudTable)
      if (line.substr(BaudLabel.size()) == IntToStr(rate.Rate)) {
        baud = rate.Rate;
        return true;
      }
  return r.Misfit(expected);
}

// The writer pads a name so that the address starts in its column, so the blanks at the
// end of a name and the padding are one; a name of blanks alone comes back as one blank.
bool ReadNetLine(std::string_view line, NetEntry& net) {
  constexpr std::size_t nameWidth = AkaColumn - 1 - NetPrefix.size();
  if (!line.starts_with(NetPrefix) || line.size() < AkaColumn) return false;
  std::string_view name = line.substr(NetPrefix.size(), nameWidth);
  const std::string_view aka = line.substr(AkaColumn - 1);
  if (aka.size() > net.Aka.Chars.size()) return false;
  const std::size_t last = name.find_last_not_of(' ');
  name = last == std::string_view::npos ? name.substr(0, 1) : name.substr(0, last + 1);
  net.NetName.Assign(name);
  net.Aka.Assign(aka);
  return true;
}

bool TakeNets(Reading& r, NetList& nets) {
  constexpr std::string_view expected =
      "a net (\" - \", its name, its address from column 28) or an empty line";
  std::size_t count = 0;
  for (;;) {
    std::string_view line;
    if (!r.Take(line, expected)) return false;
    if (line.empty()) return true;
    if (count == nets.size()) return r.Misfit("an empty line after at most nine nets");
    if (!ReadNetLine(line, nets[count++])) return r.Misfit(expected);
  }
}

// The lines between "Reasoning:" and the rule before the nodelist entry line. A reason may
// itself look like a rule, so that rule is the one with two lines after it, the nodelist
// entry line and the last rule; in a file that lacks such a rule, the first one.
bool TakeReasons(Reading& r, ReasonLines& reasons) {
  constexpr std::string_view expected = "a line of reasons of at most 120 characters";
  const std::vector<std::string_view>& all = r.Text.All;
  const std::string rule = Rule();
  std::size_t end = all.size() >= 3 ? all.size() - 3 : 0;
  if (end < r.Next || all[end] != rule) {
    end = r.Next;
    while (end < all.size() && all[end] != rule) ++end;
  }
  std::size_t count = 0;
  while (r.Next < end) {
    std::string_view line;
    if (!r.Take(line, expected)) return false;
    if (count == reasons.size()) return r.Misfit("a rule after at most 24 lines of reasons");
    if (line.empty()) return r.Misfit("a line of reasons (empty ones are left out)");
    if (line.size() > reasons[count].Chars.size()) return r.Misfit(expected);
    reasons[count++].Assign(line);
  }
  return true;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

// A flag as the tables hold it: with its comma.
bool IsFlag(std::string_view field, std::string_view flag) {
  return flag.size() == field.size() + 1 && flag.substr(1) == field;
}

int CapabilityOfFlag(std::string_view field) {
  for (const ModemCapability& capability : ModemCapabilityTable)
    if (IsFlag(field, capability.Flag)) return capability.Number;
  return -1;
}

// The code that a name and a flag give: the other-flag makes any name an "Other..." one
// (code 0); else the name and the flag must be one row of the table. -1: neither.
int CodeOf(std::span<const NamedCode> table, std::string_view otherFlag, std::string_view name,
           std::string_view field) {
  if (IsFlag(field, otherFlag)) return 0;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].Name == name && IsFlag(field, table[i].Flag)) return int(i + 1);
  return -1;
}

// The nodelist entry line gives back what only it carries: CM, real name or handle, the
// capabilities, and which names are "Other..." ones. Then it must be the very line that
// the answers make.
bool ReadNodelist(std::string_view line, ApplicationRecord& a, std::string_view mailer,
                  std::string_view system) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() < NodelistFixedFields + 2) return false;
  // Where both names read the same, it does not matter which one was chosen.
  a.ListRealName = fields[4] != NodelistField(a.TextFields[Handle].View());
  const std::size_t flagsEnd = fields.size() - 2;
  for (std::size_t i = NodelistFixedFields; i < flagsEnd; ++i) {
    const int number = CapabilityOfFlag(fields[i]);
    if (i == NodelistFixedFields && fields[i] == "CM")
      a.ContinuousMail = true;
    else if (number >= 0)
      a.ModemFlags |= 1u << number;
    else
      return false;
  }
  const int mailerCode = CodeOf(MailerTable, OtherMailerFlag, mailer, fields[flagsEnd]);
  const int systemCode = CodeOf(SystemTypeTable, OtherSystemFlag, system, fields[flagsEnd + 1]);
  if (mailerCode < 0 || systemCode < 0) return false;
  a.MailerCode = std::uint8_t(mailerCode);
  a.SystemCode = std::uint8_t(systemCode);
  if (mailerCode == 0) a.OtherMailer.Assign(mailer);
  if (systemCode == 0) a.OtherSystem.Assign(system);
  return NodelistLine(a) == line;
}

bool ReadAll(Reading& r, ApplicationRecord& a) {
  const std::string rule = Rule();
  if (!TakeExactly(r, "", "an empty line")) return false;
  for (int k = 0; k < FileLogoLines; ++k)
    if (!TakeExactly(r, FileLogoLine(k), "line " + std::to_string(k + 1) + " of the logo"))
      return false;
  if (!TakeExactly(r, rule, "a rule")) return false;
  for (int i = 0; i < TextFieldCount; ++i)
    if (!TakeField(r, TextFieldLabels[i], a.TextFields[i])) return false;
  if (!TakeBaud(r, a.MaxBaud)) return false;
  const PasswordFields passwords = PasswordsOf(a);
  for (int i = 0; i < PasswordCount; ++i)
    if (!TakeField(r, PasswordLabels[i], *passwords[i])) return false;
  // The names stand here; whether each is an "Other..." one only the nodelist line says.
  ShortString<OtherNameLength> mailer, system;
  if (!TakeField(r, MailerLabel, mailer) || !TakeField(r, SystemTypeLabel, system)) return false;
  if (!TakeExactly(r, NetsLabel, '"' + std::string(NetsLabel) + '"') || !TakeNets(r, a.Nets) ||
      !TakeExactly(r, rule, "a rule") ||
      !TakeExactly(r, ReasonsLabel, '"' + std::string(ReasonsLabel) + '"') ||
      !TakeReasons(r, a.Reasons) || !TakeExactly(r, rule, "a rule"))
    return false;
  constexpr std::string_view nodelist = "the nodelist entry line of the answers above";
  std::string_view line;
  if (!r.Take(line, nodelist)) return false;
  if (!ReadNodelist(line, a, mailer.View(), system.View())) return r.Misfit(nodelist);
  if (!TakeExactly(r, rule, "a rule, the last line")) return false;
  if (r.Next == r.Text.All.size()) return true;
  return r.Fail(int(r.Next) + 1, false, "the end of the file after the last rule");
}

}  // namespace

std::string ProblemText(const ReadProblem& problem) {
  const std::string line = "line " + std::to_string(problem.Line);
  return (problem.Missing ? "it ends before " + line : line + " does not fit") + " (expected " +
         problem.Expected + ")";
}

ReadProblem ReadApplicationText(std::string_view text, ApplicationRecord& record) {
  Reading reading;
  reading.Text = SplitLines(text);
  ApplicationRecord read;
  if (!ReadAll(reading, read)) return reading.Problem;
  record = read;
  return {};
}

FileReading ReadApplicationFile(const std::string& path, ApplicationRecord& record) {
  const FileInput input = ReadSmallFile(path, MaxApplicationBytes);
  switch (input.Failure) {
    case InputFailure::None: break;
    case InputFailure::Open: return {ReadFailure::Open, input.Error, {}};
    case InputFailure::NotRegular: return {ReadFailure::NotRegular, 0, {}};
    case InputFailure::Read: return {ReadFailure::Read, input.Error, {}};
    case InputFailure::TooLarge: return {ReadFailure::TooLarge, 0, {}};
  }
  ReadProblem problem = ReadApplicationText(input.Bytes, record);
  if (problem.Found()) return {ReadFailure::Layout, 0, std::move(problem)};
  return {};
}

std::string ReadingNote(const FileReading& reading, std::string_view name) {
  const std::string file(name);
  const std::string notOurs = file + " is not an application of this program: ";
  switch (reading.Failure) {
    case ReadFailure::None: return {};
    case ReadFailure::Open: return "cannot open " + file + ": " + std::strerror(reading.Error);
    case ReadFailure::NotRegular: return file + " is not a regular file";
    case ReadFailure::Read: return "cannot read " + file + ": " + std::strerror(reading.Error);
    case ReadFailure::TooLarge:
      return notOurs + "it is larger than " + std::to_string(MaxApplicationBytes / 1024) + " KiB";
    case ReadFailure::Layout: return notOurs + ProblemText(reading.Problem);
  }
  return {};
}
