// Reading an application file back: the exact inverse of the writer on random and
// hand-picked records, and the first line that does not fit of what the writer never wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/application_reader.h"
#include "app/code_tables.h"
#include "app/nodelist_line.h"
#include "app/typed_rows.h"
#include "dialogs/nets_editor.h"
#include "dialogs/other_name_box.h"
#include "dialogs/password_form.h"
#include "editor/reasons_editor.h"
#include "screen/field_rule.h"
#include "support/file_bytes.h"
#include "support/form_rules.h"
#include "support/page_view.h"
#include "support/record_print.h"
#include "support/working_temp_directory.h"

namespace {

// Writes record, reads the text back, and expects back: the record itself, and the same
// text again when that is written.
void ExpectRoundTrip(const ApplicationRecord& record, const ApplicationRecord& back,
                     const std::string& what) {
  SCOPED_TRACE(what);
  const std::string text = ApplicationText(record, Passwords::Written);
  ApplicationRecord read;
  const ReadProblem problem = ReadApplicationText(text, read);
  ASSERT_FALSE(problem.Found()) << ProblemText(problem) << "\n" << Visible(text);
  EXPECT_EQ(read, back);
  EXPECT_EQ(ApplicationText(read, Passwords::Written), text);
  EXPECT_EQ(BrokenFormRule(read), "");
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Below(int n) { return int(engine_() % unsigned(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  // Of at most max characters that the lists take, blanks and commas often among them.
  std::string Text(std::size_t max, std::string_view allowed = "", bool blankEnd = true) {
    std::string text(std::size_t(Below(int(max) + 1)), ' ');
    for (char& ch : text) {
      if (!allowed.empty()) {
        ch = allowed[std::size_t(Below(int(allowed.size())))];
        continue;
      }
      do ch = char(Below(256));
      while (!IsTextCode(ch));
      if (Chance(15)) ch = Chance(50) ? ' ' : ',';
    }
    if (!blankEnd && !text.empty() && text.back() == ' ') text.back() = 'x';
    return text;
  }
  // What a masked input could give back: its typed characters with the separators put in.
  std::string Masked(const FieldRule& rule) {
    const std::string full(rule.Mask.size(), '0');
    std::string text;
    for (std::size_t i = 0; i < full.size(); ++i)
      text += i > 0 && rule.Mask[i] == '-' && rule.Mask[i - 1] != '-' ? rule.Separator
                                                                      : char('0' + Below(10));
    text.resize(std::size_t(Below(int(text.size()) + 1)));
    if (!text.empty() && text.back() != rule.Separator && text.size() < rule.Mask.size() &&
        rule.Mask[text.size()] == '-')
      text += rule.Separator;
    return text;
  }

 private:
  std::mt19937 engine_;
};

// A record that the form could hold, as a file gives it back: the reasons from line 1 and
// the nets from entry 1, with no gaps, net names without blanks at their ends, no
// other-name behind a name from the list. The handle and the real name start apart, so
// that which of them the nodelist line carries is always told.
ApplicationRecord RandomRecord(Random& random) {
  ApplicationRecord a;
  for (int i = 0; i < TextFieldCount; ++i) {
    const FieldRule& rule = TextFieldRules[std::size_t(i)];
    a.TextFields[std::size_t(i)].Assign(rule.Mask.empty() ? random.Text(rule.MaxLen)
                                                          : random.Masked(rule));
  }
  a.TextFields[Handle].Assign('H' + random.Text(34));
  a.TextFields[RealName].Assign("R" + random.Text(34));
  constexpr std::string_view passwordChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#-_.\x80\xFF";
  for (int i = 0; i < PasswordCount; ++i)
    PasswordsOf(a)[std::size_t(i)]->Assign(
        random.Text(PasswordRules[std::size_t(i)].MaxLen, passwordChars));
  a.MaxBaud = BaudTable[std::size_t(random.Below(int(BaudTable.size())))].Rate;
  a.MailerCode = std::uint8_t(random.Below(int(MailerTable.size()) + 1));
  a.SystemCode = std::uint8_t(random.Below(int(SystemTypeTable.size()) + 1));
  if (a.MailerCode == 0)
    a.OtherMailer.Assign(random.Chance(20) ? MailerTable[2].Name : random.Text(OtherNameLength));
  if (a.SystemCode == 0)
    a.OtherSystem.Assign(random.Chance(20) ? SystemTypeTable[16].Name
                                           : random.Text(OtherNameLength));
  const int nets = random.Below(NetCount + 1);
  for (int k = 0; k < nets; ++k) {
    a.Nets[std::size_t(k)].NetName.Assign('N' + random.Text(NetNameRule.MaxLen - 1, "", false));
    a.Nets[std::size_t(k)].Aka.Assign(
        '1' + random.Text(NetAddressRule.MaxLen - 1, NetAddressRule.Allowed));
  }
  const int reasons = random.Below(ReasonLineCount + 1);
  for (int k = 0; k < reasons; ++k)
    a.Reasons[std::size_t(k)].Assign("r" + random.Text(ReasonLineRule.MaxLen - 1));
  a.ModemFlags = std::uint32_t(random.Below(1 << 20));
  a.ContinuousMail = random.Chance(50);
  a.ListRealName = random.Chance(50);
  return a;
}

class ApplicationReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Application.MaxBaud = 9600;
  }
};

TEST_F(ApplicationReader, GivesBackEveryRandomRecordTheFormCouldHold) {
  Random random(16);
  for (int i = 0; i < 1000; ++i) {
    const ApplicationRecord record = RandomRecord(random);
    ASSERT_EQ(BrokenFormRule(record), "") << i;
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(record, record, "record " + std::to_string(i)));
  }
}

// The record after start-up, and what a test case makes of it.
ApplicationRecord StartRecord() {
  ApplicationRecord a;
  a.MaxBaud = 9600;
  return a;
}

TEST_F(ApplicationReader, GivesBackTheRecordsAtTheEdges) {
  using Change = void (*)(ApplicationRecord&);
  const struct {
    const char* Name;
    Change Fill;
    Change Back;  // what the file does not give back, from the filled record
  } cases[] = {
      {"the record after start-up", [](ApplicationRecord&) {}, [](ApplicationRecord&) {}},
      {"every field at the form's maximum",
       [](ApplicationRecord& a) {
         for (int i = 0; i < 4; ++i) a.TextFields[std::size_t(i)].Assign(std::string(35, 'T'));
         a.TextFields[RealName].Assign(std::string(35, 'R'));
         a.TextFields[BirthDate].Assign("12/31/69");
         a.TextFields[VoicePhone].Assign("01-212-555-0123");
         a.TextFields[SystemPhone].Assign("01-212-555-0124");
         a.SessionPassword.Assign(std::string(8, 'P'));
         a.PacketPassword.Assign(std::string(8, 'Q'));
         for (Password* password : {&a.AreafixPassword, &a.AllfixPassword, &a.FilebonePassword})
           password->Assign(std::string(16, 'P'));
         a.OtherMailer.Assign(std::string(40, 'M'));
         a.OtherSystem.Assign(std::string(40, 'S'));
         for (NetEntry& net : a.Nets) {
           net.NetName.Assign(std::string(20, 'N'));
           net.Aka.Assign(std::string(15, '9'));
         }
         for (auto& reason : a.Reasons) reason.Assign(std::string(80, 'R'));
         a.MaxBaud = 33600;
         a.ModemFlags = (1u << 20) - 1;
         a.ContinuousMail = true;
         a.ListRealName = true;
       },
       [](ApplicationRecord&) {}},
      {"dates and numbers cut short where the input can leave them",
       [](ApplicationRecord& a) {
         a.TextFields[BirthDate].Assign("12/");
         a.TextFields[VoicePhone].Assign("0");
         a.TextFields[SystemPhone].Assign("01-212-555-");
       },
       [](ApplicationRecord&) {}},
      {"reasons of rule characters, the last line and another",
       [](ApplicationRecord& a) {
         a.Reasons[0].Assign(std::string(79, '\xC4'));
         a.Reasons[1].Assign(std::string(79, '\xC4'));
       },
       [](ApplicationRecord&) {}},
      {"reasons on lines 3 and 10 come back on lines 1 and 2",
       [](ApplicationRecord& a) {
         a.Reasons[2].Assign("three");
         a.Reasons[9].Assign("ten");
       },
       [](ApplicationRecord& a) {
         a.Reasons = {};
         a.Reasons[0].Assign("three");
         a.Reasons[1].Assign("ten");
       }},
      {"nets 2 and 7 come back as 1 and 2, the blanks at the end of a name gone",
       [](ApplicationRecord& a) {
         a.Nets[1].NetName.Assign("FidoNet  ");
         a.Nets[1].Aka.Assign("2:2/2");
         a.Nets[6].NetName.Assign("   ");
         a.Nets[6].Aka.Assign("1:1/1");
         a.Nets[8].NetName.Assign("a name without an address");
       },
       [](ApplicationRecord& a) {
         a.Nets = {};
         a.Nets[0].NetName.Assign("FidoNet");
         a.Nets[0].Aka.Assign("2:2/2");
         a.Nets[1].NetName.Assign(" ");
         a.Nets[1].Aka.Assign("1:1/1");
       }},
      {"names from the lists typed as Other... names",
       [](ApplicationRecord& a) {
         a.OtherMailer.Assign("Opus");
         a.OtherSystem.Assign("Opus");
       },
       [](ApplicationRecord&) {}},
      {"names from the lists chosen after Other... ones",
       [](ApplicationRecord& a) {
         a.OtherMailer.Assign("gone");
         a.OtherSystem.Assign("gone");
         a.MailerCode = 3;
         a.SystemCode = 17;
       },
       [](ApplicationRecord& a) {
         a.OtherMailer.Clear();
         a.OtherSystem.Clear();
       }},
      {"the real name listed where both names read the same is the handle",
       [](ApplicationRecord& a) {
         a.TextFields[Handle].Assign("Jo Coder");
         a.TextFields[RealName].Assign("Jo_Coder");
         a.ListRealName = true;
       },
       [](ApplicationRecord& a) { a.ListRealName = false; }},
      {"a handle of blanks at both ends",
       [](ApplicationRecord& a) { a.TextFields[Handle].Assign("  padded  "); },
       [](ApplicationRecord&) {}},
      {"the last capability alone", [](ApplicationRecord& a) { a.ModemFlags = 1u << 19; },
       [](ApplicationRecord&) {}},
  };
  for (const auto& c : cases) {
    ApplicationRecord record = StartRecord();
    c.Fill(record);
    ApplicationRecord back = record;
    c.Back(back);
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(record, back, c.Name));
  }
}

TEST_F(ApplicationReader, GivesBackTheGoldenFilesByteForByte) {
  for (const char* name : {"empty_application.app", "full_application.app"}) {
    SCOPED_TRACE(name);
    const std::string bytes =
        ReadFileBytes(std::string(ZUD_SOURCE_DIR) + "/tests/fixtures/" + name);
    ASSERT_FALSE(bytes.empty());
    const ReadProblem problem = ReadApplicationText(bytes, Application);
    ASSERT_FALSE(problem.Found()) << ProblemText(problem);
    EXPECT_EQ(ApplicationText(Application, Passwords::Written), bytes);
    EXPECT_EQ(BrokenFormRule(Application), "");
  }
}

// The lines of the file of a filled record, to be spoilt one way at a time.
ApplicationRecord FilledRecord() {
  ApplicationRecord a = StartRecord();
  a.MaxBaud = 14400;
  a.TextFields[Handle].Assign("Coder");
  a.TextFields[CityState].Assign("Austin, Tx");
  a.TextFields[BirthDate].Assign("12/31/69");
  a.Nets[0].NetName.Assign("FidoNet");
  a.Nets[0].Aka.Assign("1:382/1042");
  a.Reasons[0].Assign("Because.");
  a.MailerCode = 2;
  a.ModemFlags = 1u << 3;
  return a;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> FilledLines() {
  return LinesOf(ApplicationText(FilledRecord(), Passwords::Written));
}

std::string Joined(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(end);
  return text;
}

using Lines = std::vector<std::string>;
struct SpoiltCase {
  const char* Name;
  void (*Spoil)(Lines&);
  std::string Problem;
};

// Each case spoils the filled file one way; the reader names the line and what it expected
// there, and leaves the record as it was.
void ExpectProblems(std::span<const SpoiltCase> cases) {
  for (const SpoiltCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Lines lines = FilledLines();
    ASSERT_EQ(lines.size(), 32u);
    ApplicationRecord read;
    ASSERT_FALSE(ReadApplicationText(Joined(lines), read).Found());
    c.Spoil(lines);
    ApplicationRecord untouched;
    untouched.TextFields[Handle].Assign("kept");
    read = untouched;
    EXPECT_EQ(ProblemText(ReadApplicationText(Joined(lines), read)), c.Problem);
    EXPECT_EQ(read, untouched) << "the record is left as it was";
  }
}

// Lines 1 to 8 open the file, 9 to 15 are the typed rows, 16 the baud, 17 to 21 the
// passwords, 22 and 23 the mailer and system type, 24 "Nets: ", 25 the one net, 26 empty,
// 27 a rule, 28 "Reasoning:", 29 the one reason, 30 a rule, 31 the nodelist line, 32 a rule.
TEST_F(ApplicationReader, NamesTheFirstLineThatDoesNotFit) {
  const SpoiltCase cases[] = {
      {"no line at all", [](Lines& l) { l.clear(); },
       "it ends before line 1 (expected an empty line)"},
      {"cut after the head", [](Lines& l) { l.resize(8); },
       "it ends before line 9 (expected \"Handle: \" and at most 35 characters, no control "
       "code)"},
      {"a logo line changed", [](Lines& l) { l[3][40] = '#'; },
       "line 4 does not fit (expected line 3 of the logo)"},
      {"a label changed", [](Lines& l) { l[11] = "Town  : Austin"; },
       "line 12 does not fit (expected \"City  : \" and at most 35 characters, no control "
       "code)"},
      {"a rate not in the list", [](Lines& l) { l[15] = "Baud  : 14401"; },
       "line 16 does not fit (expected \"Baud  : \" and a rate of the baud list)"},
      {"a net line without its address", [](Lines& l) { l[24] = " - FidoNet"; },
       "line 25 does not fit (expected a net (\" - \", its name, blanks, its address) or an "
       "empty line)"},
      {"a tenth net",
       [](Lines& l) { l.insert(l.begin() + 24, 9, " - " + std::string(20, 'N') + "    1:1/1"); },
       "line 34 does not fit (expected an empty line after at most 9 nets)"},
      {"a twenty-fifth reason", [](Lines& l) { l.insert(l.begin() + 28, 24, "more"); },
       "line 53 does not fit (expected a rule after at most 24 lines of reasons)"},
      {"the last rule missing", [](Lines& l) { l.pop_back(); },
       "it ends before line 32 (expected a rule, the last line)"},
      {"a line after the last rule", [](Lines& l) { l.push_back("PS"); },
       "line 33 does not fit (expected the end of the file after the last rule)"},
      {"a line with a carriage return of its own", [](Lines& l) { l[9] += "\rName  : x"; },
       "line 10 does not fit (expected \"Name  : \" and at most 35 characters, no control "
       "code)"},
  };
  ExpectProblems(cases);
}

TEST_F(ApplicationReader, RefusesEachFieldThatBreaksTheFormsRuleAtItsLine) {
  const std::string nodelist =
      "line 31 does not fit (expected a nodelist entry line: \"Hub,000,\", the system, place, "
      "operator and phone, a rate and the flags in their order)";
  const SpoiltCase cases[] = {
      {"escape sequences in the date", [](Lines& l) { l[12] = "D.O.B : \x1B]0;x\x07"; },
       "line 13 does not fit (expected \"D.O.B : \" and a date MM/DD/YY, or nothing)"},
      {"a date of 36 characters", [](Lines& l) { l[12] = "D.O.B : " + std::string(36, '1'); },
       "line 13 does not fit (expected \"D.O.B : \" and a date MM/DD/YY, or nothing)"},
      {"a date without its separators", [](Lines& l) { l[12] = "D.O.B : 123169"; },
       "line 13 does not fit (expected \"D.O.B : \" and a date MM/DD/YY, or nothing)"},
      {"a date that stops before the separator the input puts in",
       [](Lines& l) { l[12] = "D.O.B : 12"; },
       "line 13 does not fit (expected \"D.O.B : \" and a date MM/DD/YY, or nothing)"},
      {"a voice phone of words", [](Lines& l) { l[13] = "Voice : call me"; },
       "line 14 does not fit (expected \"Voice : \" and a phone number 00-000-000-0000, or "
       "nothing)"},
      {"a handle of 36 characters", [](Lines& l) { l[8] = "Handle: " + std::string(36, 'x'); },
       "line 9 does not fit (expected \"Handle: \" and at most 35 characters, no control code)"},
      {"a NUL in a name", [](Lines& l) { l[9] = std::string("Name  : Jo\0e", 12); },
       "line 10 does not fit (expected \"Name  : \" and at most 35 characters, no control code)"},
      {"a DEL in the system's name", [](Lines& l) { l[10] = "System: Cave\x7F"; },
       "line 11 does not fit (expected \"System: \" and at most 35 characters, no control "
       "code)"},
      {"a password in lower case", [](Lines& l) { l[16] = "Session password : secret"; },
       "line 17 does not fit (expected \"Session password : \" and at most 8 characters, no "
       "small letter, no blank, no control code)"},
      {"a password with a blank", [](Lines& l) { l[18] = "Areafix password : TWO WORDS"; },
       "line 19 does not fit (expected \"Areafix password : \" and at most 16 characters, no "
       "small letter, no blank, no control code)"},
      {"a session password of 9 characters",
       [](Lines& l) { l[16] = "Session password : ABCDEFGHI"; },
       "line 17 does not fit (expected \"Session password : \" and at most 8 characters, no "
       "small letter, no blank, no control code)"},
      {"a mailer named with a bell", [](Lines& l) { l[21] = "Mailer: ding\x07"; },
       "line 22 does not fit (expected \"Mailer: \" and at most 40 characters, no control "
       "code)"},
      {"a net address of letters", [](Lines& l) { l[24] = " - FidoNet  abc/def"; },
       "line 25 does not fit (expected a net's address of at most 15 characters of "
       "\"0123456789/:.\")"},
      {"a net name of 21 characters",
       [](Lines& l) { l[24] = " - " + std::string(21, 'N') + " 1:1/1"; },
       "line 25 does not fit (expected a net's name of at most 20 characters, no control code)"},
      {"a line of reasons wider than the editor's", [](Lines& l) { l[28] = std::string(81, 'r'); },
       "line 29 does not fit (expected a line of reasons of at most 80 characters, no control "
       "code)"},
      {"an escape among the reasons", [](Lines& l) { l[28] = "\x1B[2J"; },
       "line 29 does not fit (expected a line of reasons of at most 80 characters, no control "
       "code)"},
      {"the nodelist line of another program", [](Lines& l) { l[30].replace(0, 3, "Hob"); },
       nodelist},
      {"the mailer's flag not one of the list",
       [](Lines& l) { l[30].replace(l[30].find(",XB"), 3, ",XQ"); }, nodelist},
      {"capabilities out of order", [](Lines& l) { l[30].insert(l[30].find(",XB"), ",V22"); },
       nodelist},
      {"a capability twice", [](Lines& l) { l[30].insert(l[30].find(",XB"), ",V32"); }, nodelist},
      {"a rate the line never carries",
       [](Lines& l) { l[30].replace(l[30].find(",9600"), 5, ",14400"); }, nodelist},
      {"a control code in the nodelist line", [](Lines& l) { l[30].replace(8, 0, "\x1B"); },
       nodelist},
  };
  ExpectProblems(cases);
}

// What a text editor or a mail program does to the file, and answers mended by hand: read,
// and saved as the form would save the answers.
TEST_F(ApplicationReader, ReadsWhatPeopleAndMailProgramsDoToTheFile) {
  const ApplicationRecord filled = FilledRecord();
  const std::string crlf = ApplicationText(filled, Passwords::Written);
  const Lines lines = LinesOf(crlf);
  std::string mixed;
  for (std::size_t i = 0; i < lines.size(); ++i) mixed += lines[i] + (i % 2 ? "\n" : "\r\n");
  Lines trimmed = lines;
  for (std::string& line : trimmed) line.erase(line.find_last_not_of(' ') + 1);
  Lines city = lines;
  city[11] = "City  : New York, NY";
  Lines stale = lines;  // every field the answers rebuild changed
  stale[30] = "Hub,000,Old_Cave,Old_Town,Someone,00-000-000-0000,300,V32,XB,UZZ";
  Lines names = lines;  // the mailer's name mended, the system's taken from the list
  names[21] = "Mailer: Opus";
  names[22] = "System: Maximus";
  ApplicationRecord newYork = filled;
  newYork.TextFields[CityState].Assign("New York, NY");
  ApplicationRecord mended = filled;
  mended.MailerCode = 3;
  mended.SystemCode = 0;
  mended.OtherSystem.Assign("Maximus");
  const struct {
    const char* Name;
    std::string Text;
    ApplicationRecord Expected;
  } cases[] = {
      {"LF line ends", Joined(lines, "\n"), filled},
      {"line ends of both kinds", mixed, filled},
      {"the last line end missing", crlf.substr(0, crlf.size() - 2), filled},
      {"LF ends and the last one missing", Joined(lines, "\n").substr(0, crlf.size() - 33), filled},
      {"the blanks at the ends of lines trimmed", Joined(trimmed), filled},
      {"empty lines after the last rule", crlf + "\r\n\n", filled},
      {"the city changed by hand", Joined(city, "\n"), newYork},
      {"a nodelist line whose answers are stale", Joined(stale), filled},
      {"names mended by hand", Joined(names), mended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ApplicationRecord read;
    const ReadProblem problem = ReadApplicationText(c.Text, read);
    ASSERT_FALSE(problem.Found()) << ProblemText(problem);
    EXPECT_EQ(read, c.Expected);
    EXPECT_EQ(ApplicationText(read, Passwords::Written),
              ApplicationText(c.Expected, Passwords::Written));
  }
  // Empty lines among the reasons are left out, as the writer leaves them out, and count
  // for none of the 24.
  Lines gap = lines;
  gap.insert(gap.begin() + 28, "");
  gap.insert(gap.begin() + 30, ReasonLineCount, "");
  ApplicationRecord read;
  ASSERT_FALSE(ReadApplicationText(Joined(gap), read).Found());
  EXPECT_EQ(read, filled);
}

TEST_F(ApplicationReader, ReadsOnlyARegularFileOfAtMost64KiB) {
  WorkingTempDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  const std::string good = ApplicationText(Application, Passwords::Written);
  std::ofstream("good.app", std::ios::binary) << good;
  // At the limit the file is read, and refused only for what it holds.
  std::ofstream("limit.app", std::ios::binary) << std::string(MaxApplicationBytes, 'x');
  std::ofstream("large.app", std::ios::binary) << std::string(MaxApplicationBytes + 1, '\n');
  std::ofstream("text.app", std::ios::binary) << "Handle: me\n";
  std::filesystem::create_directory("directory.app");
  ASSERT_EQ(mkfifo("fifo.app", 0600), 0);
  ASSERT_EQ(MaxApplicationBytes, 65536u);
  const struct {
    const char* File;
    std::string Note;
  } cases[] = {
      {"good.app", ""},
      {"missing.app", "cannot open missing.app: No such file or directory"},
      {"directory.app", "directory.app is not a regular file"},
      {"fifo.app", "fifo.app is not a regular file"},
      {"limit.app",
       "limit.app is not an application of this program: line 1 does not fit (expected an "
       "empty line)"},
      {"large.app", "large.app is not an application of this program: it is larger than 64 KiB"},
      {"text.app",
       "text.app is not an application of this program: line 1 does not fit (expected an empty "
       "line)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    ApplicationRecord read;
    const FileReading reading = ReadApplicationFile(c.File, read);
    EXPECT_EQ(reading.Failed(), !c.Note.empty());
    EXPECT_EQ(ReadingNote(reading, c.File), c.Note);
  }
}

}  // namespace
