#include "app/application_reader.h"

#include <cstring>
#include <span>
#include <vector>

#include "app/application_layout.h"
#include "app/code_tables.h"
#include "app/nodelist_line.h"
#include "dialogs/nets_editor.h"
#include "dialogs/other_name_box.h"
#include "editor/reasons_editor.h"
#include "runtime/file_input.h"
#include "screen/field_rule.h"

namespace {

// The lines of a text, each without its line end, LF or CR LF; the last one may lack it.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A line as it reads once the blanks at its end are gone, which a text editor or a mail
// program may have trimmed.
std::string_view Trimmed(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
}

bool AllTextCodes(std::string_view text) {
  for (char ch : text)
    if (!IsTextCode(ch)) return false;
  return true;
}

// Walks the lines in order; the first line that does not fit ends the walk. The names of
// the mailer and the system type wait here for the nodelist line, whose flags alone say
// whether a name of the lists was typed as an "Other..." one.
struct Reading {
  std::vector<std::string_view> Lines;
  std::size_t Next = 0;  // the index of the next line to take
  ReadProblem Problem;
  ShortString<OtherNameLength> MailerName, SystemName;

  bool Take(std::string_view& line, std::string_view expected) {
    if (Next >= Lines.size()) return Fail(int(Next) + 1, true, expected);
    line = Lines[Next++];
    return true;
  }
  // The line last taken does not fit.
  bool Misfit(std::string_view expected) { return Fail(int(Next), false, expected); }
  bool Fail(int line, bool missing, std::string_view expected) {
    Problem = {line, missing, std::string(expected)};
    return false;
  }
};

std::string Quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

bool TakeExactly(Reading& r, std::string_view want, std::string_view expected) {
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  return Trimmed(line) == Trimmed(want) || r.Misfit(expected);
}

// A label and a text that the rule takes; a label whose blank at the end was trimmed away
// stands for an empty text.
template <std::size_t N>
bool TakeLabelled(Reading& r, std::string_view label, const FieldRule& rule,
                  ShortString<N>& field) {
  static_assert(N >= 1);
  const std::string expected = Quoted(label) + " and " + RuleWords(rule);
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  std::string_view value;
  if (line.starts_with(label))
    value = line.substr(label.size());
  else if (line != Trimmed(label))
    return r.Misfit(expected);
  if (!FollowsRule(rule, value) || value.size() > N) return r.Misfit(expected);
  field.Assign(value);
  return true;
}

bool TakeBaud(Reading& r, std::string_view label, std::uint16_t& baud) {
  const std::string expected = Quoted(label) + " and a rate of the baud list";
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  if (line.starts_with(label))
    for (const BaudRate& rate : BaudTable)
      if (line.substr(label.size()) == IntToStr(rate.Rate)) {
        baud = rate.Rate;
        return true;
      }
  return r.Misfit(expected);
}

// " - ", the name, blanks and the address: the address holds no blank, so it is what follows
// the last one, and the name is what comes before those blanks, its own blanks at the end
// going with them. The writer pads the name so that the address starts in its column, but
// a name mended by hand may have moved it. A name of blanks alone comes back as one blank.
bool TakeNets(Reading& r, NetList& nets) {
  const std::string expected =
      "a net (" + Quoted(NetPrefix) + ", its name, blanks, its address) or an empty line";
  const std::string nameWords = "a net's name of " + RuleWords(NetNameRule);
  const std::string akaWords = "a net's address of " + RuleWords(NetAddressRule);
  for (std::size_t count = 0;; ++count) {
    // The empty line after the nets is the next row's.
    if (r.Next < r.Lines.size() && Trimmed(r.Lines[r.Next]).empty()) return true;
    std::string_view line;
    if (!r.Take(line, expected)) return false;
    if (count == nets.size())
      return r.Misfit("an empty line after at most " + std::to_string(NetCount) + " nets");
    const std::size_t blank = Trimmed(line).find_last_of(' ');
    if (!line.starts_with(NetPrefix) || blank == std::string_view::npos || blank < NetPrefix.size())
      return r.Misfit(expected);
    const std::string_view aka = Trimmed(line).substr(blank + 1);
    std::string_view name = Trimmed(line.substr(NetPrefix.size(), blank - NetPrefix.size()));
    if (name.empty()) name = " ";
    if (!FollowsRule(NetNameRule, name)) return r.Misfit(nameWords);
    if (!FollowsRule(NetAddressRule, aka)) return r.Misfit(akaWords);
    nets[count].NetName.Assign(name);
    nets[count].Aka.Assign(aka);
  }
}

// The rows of the layout after the reasons, one line each, the first of them a rule.
constexpr std::size_t LinesAfterReasons = [] {
  std::size_t row = 0;
  while (ApplicationLayout[row].Kind != LineKind::Reasons) ++row;
  return ApplicationLayout.size() - row - 1;
}();
static_assert(ApplicationLayout[ApplicationLayout.size() - LinesAfterReasons].Kind ==
              LineKind::Rule);

// The lines between "Reasoning:" and the rule that ends them. A reason may itself look like
// a rule, so that rule is the one that the rest of the layout follows to the end of the
// text (and its empty lines); in a text that lacks such a rule, the first one. An empty line among
// them, which the writer leaves out but a person may put in, keeps its place.
bool TakeReasons(Reading& r, ReasonLines& reasons) {
  const std::string expected = "a line of reasons of " + RuleWords(ReasonLineRule);
  const std::vector<std::string_view>& all = r.Lines;
  const std::string rule = Rule();
  std::size_t size = all.size();  // without the empty lines that may follow the last rule
  while (size > r.Next && Trimmed(all[size - 1]).empty()) --size;
  std::size_t end = size >= LinesAfterReasons ? size - LinesAfterReasons : 0;
  if (end < r.Next || Trimmed(all[end]) != rule) {
    end = r.Next;
    while (end < all.size() && Trimmed(all[end]) != rule) ++end;
  }
  for (std::size_t count = 0; r.Next < end;) {
    std::string_view line;
    if (!r.Take(line, expected)) return false;
    if (line.empty()) continue;
    if (count == reasons.size())
      return r.Misfit("a rule after at most " + std::to_string(ReasonLineCount) +
                      " lines of reasons");
    if (!FollowsRule(ReasonLineRule, line)) return r.Misfit(expected);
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

// The nodelist entry line's fields before its flags: Hub, 000, system, place, operator,
// phone, baud.
constexpr std::size_t OperatorField = 4, BaudField = 6, FixedFields = 7;

// Field k of the nodelist entry line that the writer makes of record.
std::string WrittenField(const ApplicationRecord& record, std::size_t k) {
  const std::string line = NodelistLine(record);
  return std::string(SplitFields(line)[k]);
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

bool IsTableFlag(std::span<const NamedCode> table, std::string_view otherFlag,
                 std::string_view field) {
  if (IsFlag(field, otherFlag)) return true;
  for (const NamedCode& row : table)
    if (IsFlag(field, row.Flag)) return true;
  return false;
}

// The code of a name as its labelled line gives it: the other-flag makes any name an
// "Other..." one (code 0), as does a name that is not in the table; else the name's code.
std::uint8_t CodeOfName(std::span<const NamedCode> table, std::string_view otherFlag,
                        std::string_view name, std::string_view field) {
  if (IsFlag(field, otherFlag)) return 0;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].Name == name) return std::uint8_t(i + 1);
  return 0;
}

// The nodelist entry line gives back what only it carries: CM, the capabilities, real name
// or handle, and whether a name of the lists was typed as an "Other..." one. Its system,
// place, operator, phone and rate are rebuilt from the answers at the save, so they are
// taken as they stand; only a line that the writer could not have made is refused.
bool TakeNodelist(Reading& r, ApplicationRecord& a) {
  constexpr std::string_view expected =
      "a nodelist entry line: \"Hub,000,\", the system, place, operator and phone, a rate and "
      "the flags in their order";
  std::string_view line;
  if (!r.Take(line, expected)) return false;
  const std::vector<std::string_view> fields = SplitFields(line);
  if (!AllTextCodes(line) || fields.size() < FixedFields + 2 || fields[0] != "Hub" ||
      fields[1] != "000")
    return r.Misfit(expected);
  ApplicationRecord probe = a;
  bool rateFits = false;
  for (const BaudRate& rate : BaudTable) {
    probe.MaxBaud = rate.Rate;
    rateFits = rateFits || fields[BaudField] == WrittenField(probe, BaudField);
  }
  if (!rateFits) return r.Misfit(expected);
  const std::size_t flagsEnd = fields.size() - 2;
  std::size_t i = FixedFields;
  a.ContinuousMail = i < flagsEnd && fields[i] == "CM";
  if (a.ContinuousMail) ++i;
  for (int last = -1; i < flagsEnd; ++i) {
    const int number = CapabilityOfFlag(fields[i]);
    if (number <= last) return r.Misfit(expected);  // unknown, twice, or out of order
    a.ModemFlags |= 1u << number;
    last = number;
  }
  const std::string_view mailerFlag = fields[flagsEnd], systemFlag = fields[flagsEnd + 1];
  if (!IsTableFlag(MailerTable, OtherMailerFlag, mailerFlag) ||
      !IsTableFlag(SystemTypeTable, OtherSystemFlag, systemFlag))
    return r.Misfit(expected);
  a.MailerCode = CodeOfName(MailerTable, OtherMailerFlag, r.MailerName.View(), mailerFlag);
  a.SystemCode = CodeOfName(SystemTypeTable, OtherSystemFlag, r.SystemName.View(), systemFlag);
  if (a.MailerCode == 0) a.OtherMailer = r.MailerName;
  if (a.SystemCode == 0) a.OtherSystem = r.SystemName;
  // Where both names read the same, or neither does any more, the handle.
  probe.ListRealName = true;
  const bool real = fields[OperatorField] == WrittenField(probe, OperatorField);
  probe.ListRealName = false;
  a.ListRealName = real && fields[OperatorField] != WrittenField(probe, OperatorField);
  return true;
}

bool TakeLine(Reading& r, const LayoutLine& row, bool last, ApplicationRecord& a) {
  switch (row.Kind) {
    case LineKind::Empty: return TakeExactly(r, "", "an empty line");
    case LineKind::Logo:
      for (int k = 0; k < FileLogoLines; ++k)
        if (!TakeExactly(r, FileLogoLine(k), "line " + std::to_string(k + 1) + " of the logo"))
          return false;
      return true;
    case LineKind::Rule: return TakeExactly(r, Rule(), last ? "a rule, the last line" : "a rule");
    case LineKind::Label: return TakeExactly(r, row.Label, Quoted(row.Label));
    case LineKind::Text:
      return TakeLabelled(r, row.Label, *row.Rule, a.TextFields[std::size_t(row.Field)]);
    case LineKind::Password:
      return TakeLabelled(r, row.Label, *row.Rule, *PasswordsOf(a)[std::size_t(row.Field)]);
    case LineKind::Baud: return TakeBaud(r, row.Label, a.MaxBaud);
    case LineKind::Mailer: return TakeLabelled(r, row.Label, *row.Rule, r.MailerName);
    case LineKind::SystemType: return TakeLabelled(r, row.Label, *row.Rule, r.SystemName);
    case LineKind::Nets: return TakeNets(r, a.Nets);
    case LineKind::Reasons: return TakeReasons(r, a.Reasons);
    case LineKind::Nodelist: return TakeNodelist(r, a);
  }
  return false;
}

// The layout's lines in order, then nothing but empty lines, which an editor may add.
bool TakeAll(Reading& r, ApplicationRecord& a) {
  for (std::size_t i = 0; i < ApplicationLayout.size(); ++i)
    if (!TakeLine(r, ApplicationLayout[i], i + 1 == ApplicationLayout.size(), a)) return false;
  while (r.Next < r.Lines.size() && Trimmed(r.Lines[r.Next]).empty()) ++r.Next;
  if (r.Next == r.Lines.size()) return true;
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
  reading.Lines = SplitLines(text);
  ApplicationRecord read;
  if (!TakeAll(reading, read)) return reading.Problem;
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
