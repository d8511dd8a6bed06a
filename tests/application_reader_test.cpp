// Reading an application file back: the exact inverse of the writer on random and
// hand-picked records, and the first line that does not fit of what the writer never wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/application_reader.h"
#include "app/code_tables.h"
#include "app/nodelist_line.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/record_text.h"
#include "support/working_temp_directory.h"

namespace {

// The record as the file can give it back: the non-empty Reasons lines from line 1, the
// complete nets from entry 1 with the blanks at the end of their names gone, no other-name
// behind a name from the list, and the handle where both names read the same.
ApplicationRecord AsFileGivesItBack(const ApplicationRecord& a) {
  ApplicationRecord back = a;
  back.Reasons = {};
  std::size_t line = 0;
  for (const auto& reason : a.Reasons)
    if (!reason.Empty()) back.Reasons[line++] = reason;
  back.Nets = {};
  std::size_t entry = 0;
  for (const NetEntry& net : a.Nets) {
    if (net.NetName.Empty() || net.Aka.Empty()) continue;
    std::string_view name = net.NetName.View();
    const std::size_t last = name.find_last_not_of(' ');
    name = last == std::string_view::npos ? name.substr(0, 1) : name.substr(0, last + 1);
    back.Nets[entry].NetName.Assign(name);
    back.Nets[entry++].Aka = net.Aka;
  }
  if (a.MailerCode != 0) back.OtherMailer.Clear();
  if (a.SystemCode != 0) back.OtherSystem.Clear();
  if (SpacesToUnderscores(a.TextFields[Handle].View()) ==
      SpacesToUnderscores(a.TextFields[RealName].View()))
    back.ListRealName = false;
  back.SaveRequested = false;
  return back;
}

// Writes Application, reads the text back, and expects what the file can give back.
void ExpectRoundTrip(const std::string& what) {
  SCOPED_TRACE(what);
  const std::string text = ApplicationText(Passwords::Written);
  ApplicationRecord read;
  const ReadProblem problem = ReadApplicationText(text, read);
  ASSERT_FALSE(problem.Found()) << ProblemText(problem) << "\n" << Visible(text);
  EXPECT_EQ(RecordText(read), RecordText(AsFileGivesItBack(Application)));
  // And the file it gives is the same file again.
  const ApplicationRecord written = Application;
  Application = read;
  EXPECT_EQ(ApplicationText(Passwords::Written), text);
  Application = written;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Below(int n) { return int(engine_() % unsigned(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  // Any bytes but the line ends, which no input of the program takes.
  std::string Text(std::size_t max, bool blankEnds = true) {
    std::string text(std::size_t(Below(int(max) + 1)), ' ');
    for (char& ch : text) {
      do ch = char(Below(256));
      while (ch == '\r' || ch == '\n');
      if (Chance(15)) ch = Chance(50) ? ' ' : ',';
    }
    if (!blankEnds && !text.empty() && text.back() == ' ') text.back() = 'x';
    return text;
  }

 private:
  std::mt19937 engine_;
};

void FillAtRandom(Random& random) {
  ApplicationRecord& a = Application;
  a = ApplicationRecord{};
  for (auto& field : a.TextFields) field.Assign(random.Text(36));
  // Now and then the two names read the same in the nodelist line.
  if (random.Chance(10)) a.TextFields[RealName] = a.TextFields[Handle];
  for (Password* password : PasswordsOf(a)) password->Assign(random.Text(16));
  a.MaxBaud = BaudTable[std::size_t(random.Below(int(BaudTable.size())))].Rate;
  a.MailerCode = std::uint8_t(random.Below(int(MailerTable.size()) + 1));
  a.SystemCode = std::uint8_t(random.Below(int(SystemTypeTable.size()) + 1));
  a.OtherMailer.Assign(random.Chance(20) ? MailerTable[2].Name : random.Text(40));
  a.OtherSystem.Assign(random.Chance(20) ? SystemTypeTable[16].Name : random.Text(40));
  for (NetEntry& net : a.Nets) {
    if (random.Chance(40)) continue;
    net.NetName.Assign(random.Chance(80) ? random.Text(24) : "");
    net.Aka.Assign(random.Chance(80) ? random.Text(30) : "");
  }
  for (auto& reason : a.Reasons)
    if (random.Chance(50)) reason.Assign(random.Text(120));
  a.ModemFlags = std::uint32_t(random.Below(1 << 20));
  a.ContinuousMail = random.Chance(50);
  a.ListRealName = random.Chance(50);
}

class ApplicationReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Application.MaxBaud = 9600;
  }
};

TEST_F(ApplicationReader, GivesBackEveryRandomRecordTheWriterWrote) {
  Random random(16);
  for (int i = 0; i < 1000; ++i) {
    FillAtRandom(random);
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip("record " + std::to_string(i)));
  }
}

TEST_F(ApplicationReader, GivesBackTheRecordsAtTheEdges) {
  const std::string rule(79, '\xC4');
  const struct {
    const char* Name;
    void (*Fill)(ApplicationRecord&);
  } cases[] = {
      {"the record after start-up", [](ApplicationRecord&) {}},
      {"every field at its maximum",
       [](ApplicationRecord& a) {
         for (auto& field : a.TextFields) field.Assign(std::string(36, 'T'));
         for (Password* password : PasswordsOf(a)) password->Assign(std::string(16, 'P'));
         a.OtherMailer.Assign(std::string(40, 'M'));
         a.OtherSystem.Assign(std::string(40, 'S'));
         for (NetEntry& net : a.Nets) {
           net.NetName.Assign(std::string(24, 'N'));
           net.Aka.Assign(std::string(30, '9'));
         }
         for (auto& reason : a.Reasons) reason.Assign(std::string(120, 'R'));
         a.MaxBaud = 33600;
         a.ModemFlags = (1u << 20) - 1;
         a.ContinuousMail = true;
         a.ListRealName = true;
         a.TextFields[RealName].Assign(std::string(36, 'R'));
       }},
      {"reasons of rule characters, the last line and another",
       [](ApplicationRecord& a) {
         a.Reasons[0].Assign(std::string(79, '\xC4'));
         a.Reasons[23].Assign(std::string(79, '\xC4'));
       }},
      {"a net name of 20 characters, the editor's longest",
       [](ApplicationRecord& a) {
         a.Nets[4].NetName.Assign("ABCDEFGHIJKLMNOPQRST");
         a.Nets[4].Aka.Assign("1:2/3");
       }},
      {"names from the lists typed as Other... names",
       [](ApplicationRecord& a) {
         a.OtherMailer.Assign("Opus");
         a.OtherSystem.Assign("Opus");
       }},
      {"names from the lists chosen",
       [](ApplicationRecord& a) {
         a.MailerCode = 3;
         a.SystemCode = 17;
       }},
      {"a net whose name is blanks, and names ending in blanks",
       [](ApplicationRecord& a) {
         a.Nets[0].NetName.Assign("   ");
         a.Nets[0].Aka.Assign("1:1/1");
         a.Nets[1].NetName.Assign("FidoNet  ");
         a.Nets[1].Aka.Assign(" 2:2/2 ");
         a.TextFields[Handle].Assign("  padded  ");
       }},
      {"every capability alone", [](ApplicationRecord& a) { a.ModemFlags = 1u << 19; }},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    Application.MaxBaud = 9600;
    c.Fill(Application);
    ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(c.Name));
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
    EXPECT_EQ(ApplicationText(Passwords::Written), bytes);
  }
}

// The lines of the file of a filled record, to be spoilt one way at a time.
std::vector<std::string> FilledLines() {
  ResetProgramState();
  Application.MaxBaud = 14400;
  Application.TextFields[Handle].Assign("Coder");
  Application.Nets[0].NetName.Assign("FidoNet");
  Application.Nets[0].Aka.Assign("1:382/1042");
  Application.Reasons[0].Assign("Because.");
  Application.MailerCode = 2;
  const std::string text = ApplicationText(Passwords::Written);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST_F(ApplicationReader, NamesTheFirstLineThatDoesNotFit) {
  // Lines 1 to 8 open the file, 9 to 15 are the typed rows, 16 the baud, 17 to 21 the
  // passwords, 22 and 23 the mailer and system type, 24 "Nets: ", 25 the one net, 26 empty,
  // 27 a rule, 28 "Reasoning:", 29 the one reason, 30 a rule, 31 the nodelist line, 32 a rule.
  using Lines = std::vector<std::string>;
  const struct {
    const char* Name;
    void (*Spoil)(Lines&);
    std::string Problem;
  } cases[] = {
      {"no line at all", [](Lines& l) { l.clear(); },
       "it ends before line 1 (expected an empty line)"},
      {"cut after the head", [](Lines& l) { l.resize(8); },
       "it ends before line 9 (expected \"Handle: \" and at most 36 characters)"},
      {"a logo line changed", [](Lines& l) { l[3][40] = '#'; },
       "line 4 does not fit (expected line 3 of the logo)"},
      {"a field over its maximum", [](Lines& l) { l[10] += std::string(40, 'x'); },
       "line 11 does not fit (expected \"System: \" and at most 36 characters)"},
      {"a label changed", [](Lines& l) { l[11] = "Town  : Austin"; },
       "line 12 does not fit (expected \"City  : \" and at most 36 characters)"},
      {"a rate not in the list", [](Lines& l) { l[15] = "Baud  : 14401"; },
       "line 16 does not fit (expected \"Baud  : \" and a rate of the baud list)"},
      {"a password over its maximum", [](Lines& l) { l[17] += std::string(17, 'P'); },
       "line 18 does not fit (expected \"Packet password  : \" and at most 16 characters)"},
      {"a net line without its address", [](Lines& l) { l[24] = " - FidoNet"; },
       "line 25 does not fit (expected a net (\" - \", its name, its address from column 28) or "
       "an empty line)"},
      {"a tenth net",
       [](Lines& l) { l.insert(l.begin() + 24, 9, " - " + std::string(24, 'N') + "1:1/1"); },
       "line 34 does not fit (expected an empty line after at most nine nets)"},
      {"an empty line among the reasons", [](Lines& l) { l.insert(l.begin() + 28, ""); },
       "line 29 does not fit (expected a line of reasons (empty ones are left out))"},
      {"a twenty-fifth reason", [](Lines& l) { l.insert(l.begin() + 28, 24, "more"); },
       "line 53 does not fit (expected a rule after at most 24 lines of reasons)"},
      {"the mailer's flag of another mailer",
       [](Lines& l) { l[30].replace(l[30].find(",XB"), 3, ",XC"); },
       "line 31 does not fit (expected the nodelist entry line of the answers above)"},
      {"a nodelist field that the answers do not make",
       [](Lines& l) { l[30].replace(0, 3, "Hob"); },
       "line 31 does not fit (expected the nodelist entry line of the answers above)"},
      {"capabilities out of order", [](Lines& l) { l[30].insert(l[30].find(",XB"), ",V32,V22"); },
       "line 31 does not fit (expected the nodelist entry line of the answers above)"},
      {"the last rule missing", [](Lines& l) { l.pop_back(); },
       "it ends before line 32 (expected a rule, the last line)"},
      {"a line after the last rule", [](Lines& l) { l.push_back("PS"); },
       "line 33 does not fit (expected the end of the file after the last rule)"},
      {"a line with a line feed of its own", [](Lines& l) { l[8] += "\nName  : x"; },
       "line 9 does not fit (expected \"Handle: \" and at most 36 characters, ended by CR LF)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Lines lines = FilledLines();
    ASSERT_EQ(lines.size(), 32u);
    ASSERT_FALSE(ReadApplicationText(Joined(lines), Application).Found());
    c.Spoil(lines);
    ApplicationRecord untouched;
    untouched.TextFields[Handle].Assign("kept");
    ApplicationRecord read = untouched;
    EXPECT_EQ(ProblemText(ReadApplicationText(Joined(lines), read)), c.Problem);
    EXPECT_EQ(RecordText(read), RecordText(untouched)) << "the record is left as it was";
  }
  // The last line without its CR LF.
  std::string text = Joined(FilledLines());
  text.resize(text.size() - 2);
  EXPECT_EQ(ProblemText(ReadApplicationText(text, Application)),
            "line 32 does not fit (expected a rule, the last line, ended by CR LF)");
}

TEST_F(ApplicationReader, ReadsOnlyARegularFileOfAtMost64KiB) {
  WorkingTempDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  const std::string good = ApplicationText(Passwords::Written);
  std::ofstream("good.app", std::ios::binary) << good;
  std::ofstream("large.app", std::ios::binary) << good << std::string(64 * 1024, 'x');
  std::ofstream("text.app", std::ios::binary) << "Handle: me\n";
  std::filesystem::create_directory("directory.app");
  ASSERT_EQ(mkfifo("fifo.app", 0600), 0);
  const struct {
    const char* File;
    std::string Note;
  } cases[] = {
      {"good.app", ""},
      {"missing.app", "cannot open missing.app: No such file or directory"},
      {"directory.app", "directory.app is not a regular file"},
      {"fifo.app", "fifo.app is not a regular file"},
      {"large.app", "large.app is not an application of this program: it is larger than 64 KiB"},
      {"text.app",
       "text.app is not an application of this program: line 1 does not fit (expected an empty "
       "line, ended by CR LF)"},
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
