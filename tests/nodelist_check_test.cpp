// The nodelist line's own rules: letters above 127 made plain ASCII, and the check at the
// save of the fields a reader needs, the system phone and the line's length.
#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/nodelist_ascii.h"
#include "app/nodelist_check.h"
#include "app/nodelist_line.h"
#include "host/cp437.h"

namespace {

// What glibc's transliteration makes of code page 437 code c in plain ASCII, in a UTF-8
// locale of this thread's own: a reader's own idea of the same letter.
std::string Transliterated(std::uint8_t c) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  EXPECT_NE(utf8, locale_t(0)) << "no C.UTF-8 locale";
  const locale_t before = uselocale(utf8);
  const iconv_t convert = iconv_open("ASCII//TRANSLIT", "CP437");
  std::string result;
  if (convert != iconv_t(-1)) {
    char in[1] = {char(c)}, out[16] = {};
    char *from = in, *to = out;
    std::size_t left = 1, room = sizeof out;
    if (iconv(convert, &from, &left, &to, &room) != std::size_t(-1)) result.assign(out, to);
    iconv_close(convert);
  }
  uselocale(before);
  freelocale(utf8);
  return result;
}

// A letter of a Latin alphabet: a letter, but none of the Greek ones, nor the micro sign.
bool LatinLetter(char32_t u) {
  const bool greek = u >= 0x370 && u < 0x400;
  return iswalpha(wint_t(u)) != 0 && !greek && u != 0xB5;
}

TEST(NodelistAscii, MakesEveryLatinLetterAboveCode127PlainAndDropsAllElse) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  ASSERT_NE(utf8, locale_t(0));
  const locale_t before = uselocale(utf8);
  int letters = 0;
  for (int c = 128; c < 256; ++c) {
    const char32_t u = zud::host::Cp437ToUnicode(std::uint8_t(c));
    const std::string_view plain = NodelistAsciiOf(std::uint8_t(c));
    SCOPED_TRACE("code " + std::to_string(c) + ", U+" + std::to_string(std::uint32_t(u)));
    for (char ch : plain)
      EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) << plain;
    if (LatinLetter(u)) {
      ++letters;
      uselocale(before);
      EXPECT_EQ(plain, Transliterated(std::uint8_t(c)));
      uselocale(utf8);
    } else {
      EXPECT_EQ(plain, "");
    }
  }
  uselocale(before);
  freelocale(utf8);
  // Ç to Ü, ƒ, á to Ñ, ª, º, ß and ⁿ.
  EXPECT_EQ(letters, 27 + 1 + 6 + 2 + 1 + 1);
}

ApplicationRecord Passing() {
  ApplicationRecord r;
  r.MaxBaud = 9600;
  r.TextFields[Handle].Assign("Coder");
  r.TextFields[RealName].Assign("Jane Doe");
  r.TextFields[SystemName].Assign("Code Cave");
  r.TextFields[CityState].Assign("Austin, TX");
  r.TextFields[SystemPhone].Assign("01-512-555-0100");
  r.ContinuousMail = true;
  r.MailerCode = 2;
  r.SystemCode = 14;
  return r;
}

// Full-length names, CM and four capabilities; the system name shortened until the line is
// length characters long.
ApplicationRecord LineOf(std::size_t length) {
  ApplicationRecord r = Passing();
  r.TextFields[Handle].Assign(std::string(35, 'h'));
  r.TextFields[CityState].Assign(std::string(35, 'c'));
  r.ModemFlags = 1u << 3 | 1u << 4 | 1u << 8 | 1u << 9;
  r.TextFields[SystemName].Assign(std::string(35, 's'));
  const std::size_t full = NodelistLine(r).size();
  EXPECT_GE(full, length);
  EXPECT_LE(full - length, 34u);
  r.TextFields[SystemName].Assign(std::string(35 - (full - length), 's'));
  return r;
}

using Problems = std::vector<std::pair<int, std::string>>;

Problems ProblemsOf(const ApplicationRecord& r) {
  Problems found;
  for (const LineProblem& p : NodelistProblems(r)) found.emplace_back(p.Row, p.Text);
  return found;
}

const std::string EmptySystem = "System name (row 3) is empty: the nodelist needs it";
const std::string EmptyPlace = "City, State (row 4) is empty: the nodelist needs it";
const std::string EmptyHandle = "Handle (row 1) is empty: the nodelist needs it, as you answered H";
const std::string EmptyReal =
    "Real name (row 2) is empty: the nodelist needs it, as you answered R";
const std::string EmptyPhone = "System phone (row 7) is empty: the nodelist needs it";
const std::string HalfPhone = "System phone (row 7) is incomplete";

TEST(NodelistProblems, NameEachBrokenRuleWithItsRow) {
  const struct {
    const char* Name;
    void (*Change)(ApplicationRecord&);
    std::string Line;
    Problems Expected;
  } cases[] = {
      {"every rule holds",
       [](ApplicationRecord&) {},
       "Hub,000,Code_Cave,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {}},
      {"no system name",
       [](ApplicationRecord& r) { r.TextFields[SystemName].Clear(); },
       "Hub,000,,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {{3, EmptySystem}}},
      {"a system name of commas",
       [](ApplicationRecord& r) { r.TextFields[SystemName].Assign(",,,"); },
       "Hub,000,,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {{3, EmptySystem}}},
      {"a system name of frames",
       [](ApplicationRecord& r) { r.TextFields[SystemName].Assign("\xC9\xCD\xBB"); },
       "Hub,000,,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {{3, EmptySystem}}},
      {"a blank is a field",
       [](ApplicationRecord& r) { r.TextFields[SystemName].Assign(" "); },
       "Hub,000,_,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {}},
      {"no place",
       [](ApplicationRecord& r) { r.TextFields[CityState].Assign(", "); },
       "Hub,000,Code_Cave,_,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {}},
      {"no place at all",
       [](ApplicationRecord& r) { r.TextFields[CityState].Clear(); },
       "Hub,000,Code_Cave,,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {{4, EmptyPlace}}},
      {"no handle after H",
       [](ApplicationRecord& r) { r.TextFields[Handle].Clear(); },
       "Hub,000,Code_Cave,Austin_TX,,01-512-555-0100,9600,CM,XB,UMX",
       {{1, EmptyHandle}}},
      {"no real name after H",
       [](ApplicationRecord& r) { r.TextFields[RealName].Clear(); },
       "Hub,000,Code_Cave,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {}},
      {"no real name after R",
       [](ApplicationRecord& r) {
         r.TextFields[RealName].Clear();
         r.ListRealName = true;
       },
       "Hub,000,Code_Cave,Austin_TX,,01-512-555-0100,9600,CM,XB,UMX",
       {{2, EmptyReal}}},
      {"no handle after R",
       [](ApplicationRecord& r) {
         r.TextFields[Handle].Clear();
         r.ListRealName = true;
       },
       "Hub,000,Code_Cave,Austin_TX,Jane_Doe,01-512-555-0100,9600,CM,XB,UMX",
       {}},
      {"no system phone",
       [](ApplicationRecord& r) { r.TextFields[SystemPhone].Clear(); },
       "Hub,000,Code_Cave,Austin_TX,Coder,,9600,CM,XB,UMX",
       {{7, EmptyPhone}}},
      {"a system phone half typed",
       [](ApplicationRecord& r) { r.TextFields[SystemPhone].Assign("01-512-5"); },
       "Hub,000,Code_Cave,Austin_TX,Coder,01-512-5,9600,CM,XB,UMX",
       {{7, HalfPhone}}},
      {"a system phone one digit short",
       [](ApplicationRecord& r) { r.TextFields[SystemPhone].Assign("01-512-555-010"); },
       "Hub,000,Code_Cave,Austin_TX,Coder,01-512-555-010,9600,CM,XB,UMX",
       {{7, HalfPhone}}},
      {"a system phone of other characters",
       [](ApplicationRecord& r) { r.TextFields[SystemPhone].Assign("01 512 555 0100"); },
       "Hub,000,Code_Cave,Austin_TX,Coder,01_512_555_0100,9600,CM,XB,UMX",
       {{7, HalfPhone}}},
      {"the voice phone does not count",
       [](ApplicationRecord& r) { r.TextFields[VoicePhone].Assign("01"); },
       "Hub,000,Code_Cave,Austin_TX,Coder,01-512-555-0100,9600,CM,XB,UMX",
       {}},
      {"nothing at all",
       [](ApplicationRecord& r) {
         r = ApplicationRecord{};
         r.MaxBaud = 9600;
       },
       "Hub,000,,,,,9600,XZ,UZZ",
       {{3, EmptySystem}, {4, EmptyPlace}, {1, EmptyHandle}, {7, EmptyPhone}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ApplicationRecord record = Passing();
    c.Change(record);
    const ApplicationRecord before = record;
    EXPECT_EQ(NodelistLine(record), c.Line);
    EXPECT_EQ(ProblemsOf(record), c.Expected);
    EXPECT_EQ(NodelistLine(record), NodelistLine(before)) << "the check changes nothing";
  }
}

TEST(NodelistProblems, ALineOf157CharactersPassesAndOneOf158DoesNot) {
  EXPECT_EQ(NodelistLine(LineOf(157)).size(), 157u);
  EXPECT_EQ(ProblemsOf(LineOf(157)), Problems{});
  EXPECT_EQ(ProblemsOf(LineOf(158)),
            (Problems{{3,
                       "The line is 158 characters; a nodelist line holds at most 157: shorten "
                       "the system name, the place or the name"}}));
  // Every answer at its longest, every capability: the length, and the field it shortens.
  ApplicationRecord longest = LineOf(157);
  for (TextField f : {Handle, SystemName, CityState})
    longest.TextFields[f].Assign(std::string(35, 'x'));
  longest.ModemFlags = (1u << 20) - 1;
  longest.OtherMailer.Assign("x");
  longest.MailerCode = 0;
  longest.SystemCode = 0;
  const std::size_t length = NodelistLine(longest).size();
  EXPECT_GT(length, 157u);
  EXPECT_EQ(ProblemsOf(longest),
            (Problems{{3, "The line is " + std::to_string(length) +
                              " characters; a nodelist line holds at most 157: shorten the "
                              "system name, the place or the name"}}));
}

TEST(NodelistProblems, AnAccentedLetterInAnyFieldGivesItsPlainLetter) {
  for (int c = 128; c < 256; ++c) {
    const std::string_view plain = NodelistAsciiOf(std::uint8_t(c));
    if (plain.empty()) continue;
    for (TextField field : {SystemName, CityState, Handle}) {
      SCOPED_TRACE("code " + std::to_string(c) + " in field " + std::to_string(field));
      ApplicationRecord record = Passing();
      record.TextFields[field].Assign(std::string(1, char(c)));  // the letter alone still counts
      const std::string line = NodelistLine(record);
      EXPECT_NE(line.find(',' + std::string(plain) + ','), std::string::npos) << line;
      for (char ch : line) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << line;
      EXPECT_EQ(ProblemsOf(record), Problems{});
    }
  }
}

}  // namespace
