// The layout of the application file, which its writer and its reader both walk: one row
// for each kind of line, in the order of the file. A labelled text is one row with its
// label, its field and the rule by which the form takes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/typed_rows.h"
#include "dialogs/other_name_box.h"
#include "dialogs/password_form.h"
#include "screen/field_rule.h"

enum class LineKind : std::uint8_t {
  Empty,       // an empty line
  Logo,        // the six lines of the logo
  Rule,        // a line of rule characters
  Label,       // the label alone
  Text,        // the label and TextFields[Field]
  Password,    // the label and password Field of PasswordsOf; a draft keeps the label alone
  Baud,        // the label and the rate
  Mailer,      // the label and the mailer's name, of the list or typed
  SystemType,  // the label and the system type's name, of the list or typed
  Nets,        // a line for each net with both a name and an address, none to nine
  Reasons,     // each line of reasons that is not empty, none to 24
  Nodelist,    // the nodelist entry line of the answers
};

struct LayoutLine {
  LineKind Kind;
  std::string_view Label = {};
  int Field = 0;                    // of Text and Password
  const FieldRule* Rule = nullptr;  // of the labelled texts
};

inline constexpr auto ApplicationLayout = std::to_array<LayoutLine>({
    {LineKind::Empty},
    {LineKind::Logo},
    {LineKind::Rule},
    {LineKind::Text, "Handle: ", Handle, &TextFieldRules[Handle]},
    {LineKind::Text, "Name  : ", RealName, &TextFieldRules[RealName]},
    {LineKind::Text, "System: ", SystemName, &TextFieldRules[SystemName]},
    {LineKind::Text, "City  : ", CityState, &TextFieldRules[CityState]},
    {LineKind::Text, "D.O.B : ", BirthDate, &TextFieldRules[BirthDate]},
    {LineKind::Text, "Voice : ", VoicePhone, &TextFieldRules[VoicePhone]},
    {LineKind::Text, "Data  : ", SystemPhone, &TextFieldRules[SystemPhone]},
    {LineKind::Baud, "Baud  : "},
    {LineKind::Password, "Session password : ", 0, &PasswordRules[0]},
    {LineKind::Password, "Packet password  : ", 1, &PasswordRules[1]},
    {LineKind::Password, "Areafix password : ", 2, &PasswordRules[2]},
    {LineKind::Password, "Allfix password  : ", 3, &PasswordRules[3]},
    {LineKind::Password, "Filebone password: ", 4, &PasswordRules[4]},
    {LineKind::Mailer, "Mailer: ", 0, &OtherNameRule},
    {LineKind::SystemType, "System: ", 0, &OtherNameRule},
    {LineKind::Label, "Nets: "},
    {LineKind::Nets},
    {LineKind::Empty},
    {LineKind::Rule},
    {LineKind::Label, "Reasoning:"},
    {LineKind::Reasons},
    {LineKind::Rule},
    {LineKind::Nodelist},
    {LineKind::Rule},
});

// Each typed answer has one line of the file.
static_assert([] {
  std::array<int, TextFieldCount> lines{};
  for (const LayoutLine& line : ApplicationLayout)
    if (line.Kind == LineKind::Text) ++lines[std::size_t(line.Field)];
  for (int count : lines)
    if (count != 1) return false;
  return true;
}());

// The labels of the password lines, in the order of PasswordsOf.
inline constexpr auto PasswordLabels = [] {
  std::array<std::string_view, PasswordCount> labels{};
  for (const LayoutLine& line : ApplicationLayout)
    if (line.Kind == LineKind::Password) labels[std::size_t(line.Field)] = line.Label;
  return labels;
}();

constexpr int RuleLength = 79;
constexpr char RuleChar = '\xC4';
constexpr int LogoIndent = 30;
constexpr int FileLogoLines = 6;  // the tag line stays on the screen
constexpr std::string_view NetPrefix = " - ";
constexpr std::size_t FileAkaColumn = 28;  // where a net's address starts in its line, from 1

// A line of rule characters, without its line end.
inline std::string Rule() {
  return std::string(RuleLength, RuleChar);
}

// Line k (0 to 5) of the logo as the file holds it: indented, its pipe codes left out.
std::string FileLogoLine(int k);
