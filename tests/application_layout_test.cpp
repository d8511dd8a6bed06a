// The layout table that the file's writer and reader both walk: every row, whatever its
// kind, is written with an answer of its own and read back as that answer, so that a row
// added to the table is covered here as it stands.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/application_file.h"
#include "app/application_layout.h"
#include "app/application_reader.h"
#include "app/code_tables.h"
#include "dialogs/nets_editor.h"
#include "editor/reasons_editor.h"
#include "screen/field_rule.h"
#include "support/form_rules.h"
#include "support/record_print.h"

namespace {

// The longest text that the rule takes: a mask's digits with their separators, else as
// many characters as the rule allows.
std::string LongestText(const FieldRule& rule) {
  std::string text;
  if (rule.Mask.empty())
    return std::string(rule.MaxLen, rule.Allowed.empty() ? 'W' : rule.Allowed[0]);
  for (std::size_t i = 0; i < rule.Mask.size(); ++i)
    text += i > 0 && rule.Mask[i] == '-' && rule.Mask[i - 1] != '-' ? rule.Separator : '7';
  return text;
}

// Gives the row's part of the record an answer other than the start's; returns the line
// that the row then writes, or "" where the row's lines are not one answer's.
std::string Answer(const LayoutLine& row, ApplicationRecord& a) {
  switch (row.Kind) {
    case LineKind::Empty:
    case LineKind::Logo:
    case LineKind::Rule: return "";
    case LineKind::Label: return std::string(row.Label);
    case LineKind::Text: {
      const std::string text = LongestText(*row.Rule);
      a.TextFields[std::size_t(row.Field)].Assign(text);
      return std::string(row.Label) + text;
    }
    case LineKind::Password: {
      const std::string text = LongestText(*row.Rule);
      PasswordsOf(a)[std::size_t(row.Field)]->Assign(text);
      return std::string(row.Label) + text;
    }
    case LineKind::Baud: a.MaxBaud = BaudTable[0].Rate; return std::string(row.Label) + "300";
    case LineKind::Mailer:
      a.OtherMailer.Assign(LongestText(*row.Rule));
      return std::string(row.Label) + std::string(a.OtherMailer.View());
    case LineKind::SystemType:
      a.SystemCode = 5;
      return std::string(row.Label) + std::string(SystemTypeTable[4].Name);
    case LineKind::Nets:
      for (NetEntry& net : a.Nets) {
        net.NetName.Assign(LongestText(NetNameRule));
        net.Aka.Assign(LongestText(NetAddressRule));
      }
      return std::string(NetPrefix) + std::string(NetNameRule.MaxLen, 'W') +
             std::string(FileAkaColumn - 1 - NetPrefix.size() - NetNameRule.MaxLen, ' ') +
             std::string(a.Nets[0].Aka.View());
    case LineKind::Reasons:
      for (auto& line : a.Reasons) line.Assign(LongestText(ReasonLineRule));
      return std::string(a.Reasons[0].View());
    case LineKind::Nodelist:
      a.TextFields[Handle].Assign("Handle");
      a.TextFields[RealName].Assign("Real");
      a.ListRealName = true;
      a.ContinuousMail = true;
      a.ModemFlags = (1u << 20) - 1;
      a.MailerCode = 4;
      return "";
  }
  return "";
}

TEST(ApplicationLayout, EveryRowIsWrittenAndReadBackWithItsOwnAnswer) {
  for (std::size_t i = 0; i < ApplicationLayout.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const LayoutLine& row = ApplicationLayout[i];
    ApplicationRecord record;
    record.MaxBaud = 9600;
    const std::string line = Answer(row, record);
    ASSERT_EQ(BrokenFormRule(record), "");
    const std::string text = ApplicationText(record, Passwords::Written);
    if (!line.empty()) {
      EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
    ApplicationRecord read;
    const ReadProblem problem = ReadApplicationText(text, read);
    ASSERT_FALSE(problem.Found()) << ProblemText(problem);
    EXPECT_EQ(read, record);
    // A draft leaves the passwords out, and gives the rest back as well.
    ApplicationRecord draft;
    ASSERT_FALSE(ReadApplicationText(ApplicationText(record, Passwords::LeftOut), draft).Found());
    for (Password* password : PasswordsOf(record)) password->Clear();
    EXPECT_EQ(draft, record);
  }
}

}  // namespace
