// The application form: fourteen rows in a frame over the backdrop, a highlight bar, Enter
// to open a row, Escape for the save prompt.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/application.h"
#include "dialogs/list_bar.h"

constexpr int FormRows = 14;
constexpr std::uint8_t LabelColumn = 17;
constexpr std::uint8_t ValueColumn = 30;
constexpr std::uint8_t ValueLastColumn = 64;  // the form's inside ends here
constexpr std::uint8_t LabelAttr = 9;
constexpr std::uint8_t BarAttr = 31;

// The form's bar: the cell before the label, and the label; form row 1 stands on screen row 6.
inline constexpr ListBar FormBar{
    .Column = 16, .Width = 13, .FirstRow = 6, .TextAttr = LabelAttr, .BarAttr = BarAttr};

// The form's rows by number, 1 to 14, in the order of FormLabels. Rows 1 to 7 are typed, in
// the order of the record's TextFields.
enum FormRowNumber : std::uint8_t {
  HandleRow = 1,
  RealNameRow,
  SystemNameRow,
  CityStateRow,
  BirthDateRow,
  VoicePhoneRow,
  SystemPhoneRow,
  MailerRow,
  SystemTypeRow,
  MaxBaudRow,
  NetsRow,
  ReasonsRow,
  ModemRow,
  PasswordsRow,
};
static_assert(PasswordsRow == FormRows && SystemPhoneRow == TextFieldCount);

inline constexpr std::array<std::string_view, FormRows> FormLabels = {
    "Handle     :",
    "Real name  :",
    "System name:",
    "City, State:",
    "D.O.B      : ##/##/##",
    "Voice #    : ##-###-###-####",
    "System #   : ##-###-###-####",
    "Mailer type:",
    "System type:",
    "Max. Baud  :",
    "Any nets?  :",
    "Reasons    :",
    "Modem info :",
    "Passwords  :",
};
static_assert([] {
  for (std::string_view label : FormLabels)
    if (label.empty()) return false;  // each row has its label
  return true;
}());

// Draws the form and runs its key loop until the save prompt ends it. With showAnswers, for
// a run that starts from a draft or a saved file, the rows show what the record holds.
void RunForm(bool showAnswers = false);

// The save prompt's answers, numbered as AskSave returns them.
enum class SaveAnswer : std::uint8_t {
  Save = 0,      // both questions answered and stored
  Leave = 1,     // leave without saving
  Continue = 2,  // back to the form
};

// The save prompt and its two questions.
SaveAnswer AskSave();
