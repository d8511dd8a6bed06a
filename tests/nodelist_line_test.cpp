// The nodelist entry line and its field cleaner.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/application.h"
#include "app/nodelist_line.h"

namespace {

TEST(SpacesToUnderscores, MakesBlanksUnderscoresDropsCommasAndMakesLettersPlain) {
  const std::pair<std::string, std::string> cases[] = {
      {"New York, NY", "New_York_NY"},
      {"Bob's  BBS", "Bob's__BBS"},
      {"", ""},
      {",,,", ""},
      {" ", "_"},
      {", ,", "_"},
      {"01-512-555-0100", "01-512-555-0100"},
      {"Z\x81rich,\xC4 x", "Zurich_x"},  // the letter made plain, the frame dropped
      {"Jos\x82 \x9A\xE1"
       "e",
       "Jose_Usse"},
      {"\xC4\xCD\xB0\xE0", ""},
  };
  for (const auto& [text, field] : cases)
    EXPECT_EQ(SpacesToUnderscores(text), field) << '"' << text << '"';
}

ApplicationRecord Started() {
  ApplicationRecord record;
  record.MaxBaud = 9600;
  return record;
}

struct LineCase {
  const char* Name;
  std::function<void(ApplicationRecord&)> Fill;
  std::string Line;
};

void SetText(ApplicationRecord& r, TextField field, std::string_view text) {
  r.TextFields[field].Assign(text);
}

TEST(NodelistLine, FollowsTheRecord) {
  const LineCase cases[] = {
      {"nothing filled in", [](ApplicationRecord&) {}, "Hub,000,,,,,9600,XZ,UZZ"},
      {"the worked example",
       [](ApplicationRecord& r) {
         SetText(r, SystemName, "Code Cave");
         SetText(r, CityState, "Austin, TX");
         SetText(r, Handle, "Coder");
         SetText(r, RealName, "Jane Doe");
         SetText(r, SystemPhone, "01-512-555-0100");
         r.MaxBaud = 14400;
         r.ContinuousMail = true;
         r.ModemFlags = 1u << 3 | 1u << 4;
         r.MailerCode = 2;
         r.SystemCode = 14;
       },
       "Hub,000,Code_Cave,Austin_TX,Coder,01-512-555-0100,9600,CM,V32,V32b,XB,UMX"},
      {"the real name when asked for",
       [](ApplicationRecord& r) {
         SetText(r, Handle, "Coder");
         SetText(r, RealName, "Doe, Jane  Q");
         r.ListRealName = true;
       },
       "Hub,000,,,Doe_Jane__Q,,9600,XZ,UZZ"},
      {"the handle otherwise, cleaned",
       [](ApplicationRecord& r) {
         SetText(r, Handle, "The, Coder");
         SetText(r, RealName, "Jane");
       },
       "Hub,000,,,The_Coder,,9600,XZ,UZZ"},
      {"the voice phone is not used",
       [](ApplicationRecord& r) { SetText(r, VoicePhone, "01-212-555-0123"); },
       "Hub,000,,,,,9600,XZ,UZZ"},
      {"4800 stays", [](ApplicationRecord& r) { r.MaxBaud = 4800; }, "Hub,000,,,,,4800,XZ,UZZ"},
      {"300 stays", [](ApplicationRecord& r) { r.MaxBaud = 300; }, "Hub,000,,,,,300,XZ,UZZ"},
      {"33600 is capped", [](ApplicationRecord& r) { r.MaxBaud = 33600; },
       "Hub,000,,,,,9600,XZ,UZZ"},
      {"continuous mail", [](ApplicationRecord& r) { r.ContinuousMail = true; },
       "Hub,000,,,,,9600,CM,XZ,UZZ"},
      {"flags in ascending number order",
       [](ApplicationRecord& r) { r.ModemFlags = 1u << 19 | 1u << 8 | 1u << 7 | 1u << 0; },
       "Hub,000,,,,,9600,V21,V42,V42b,V32T,XZ,UZZ"},
      {"every capability",
       [](ApplicationRecord& r) {
         r.ModemFlags = (1u << 20) - 1;
         r.ContinuousMail = true;
       },
       "Hub,000,,,,,9600,CM,V21,V22,V29,V32,V32b,V33,V34,V42,V42b,MNP,H96,HST,H14,H16,MAX,PEP,"
       "CSP,ZYX,VFC,V32T,XZ,UZZ"},
      {"bits above 19 give no flag", [](ApplicationRecord& r) { r.ModemFlags = 0xF00000; },
       "Hub,000,,,,,9600,XZ,UZZ"},
      {"the first codes",
       [](ApplicationRecord& r) {
         r.MailerCode = 1;
         r.SystemCode = 1;
       },
       "Hub,000,,,,,9600,XA,UCN"},
      {"the last codes",
       [](ApplicationRecord& r) {
         r.MailerCode = 13;
         r.SystemCode = 45;
       },
       "Hub,000,,,,,9600,XX,UWW"},
      {"the two Opus codes",
       [](ApplicationRecord& r) {
         r.MailerCode = 3;
         r.SystemCode = 17;
       },
       "Hub,000,,,,,9600,XC,UOP"},
      {"codes outside the tables give no flag",
       [](ApplicationRecord& r) {
         r.MailerCode = 14;
         r.SystemCode = 46;
       },
       "Hub,000,,,,,9600"},
      {"code 255",
       [](ApplicationRecord& r) {
         r.MailerCode = 255;
         r.SystemCode = 255;
         r.ContinuousMail = true;
       },
       "Hub,000,,,,,9600,CM"},
      {"other-names do not reach the line",
       [](ApplicationRecord& r) {
         r.OtherMailer.Assign("My Mailer");
         r.OtherSystem.Assign("My BBS");
       },
       "Hub,000,,,,,9600,XZ,UZZ"},
  };
  for (const LineCase& c : cases) {
    ApplicationRecord record = Started();
    c.Fill(record);
    EXPECT_EQ(NodelistLine(record), c.Line) << c.Name;
  }
}

}  // namespace
