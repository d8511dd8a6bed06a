// Rows 1 to 7 of the form: typed text stored in the record's text fields.
#pragma once

#include <array>
#include <string_view>

#include "app/application.h"
#include "screen/field_rule.h"
#include "screen/input_line.h"

inline constexpr std::string_view DigitChars = "0123456789";

// What each typed row takes, by form row: index i is row i + 1, which fills TextFields[i].
// The file's reader holds a file's fields to the same rules.
inline constexpr std::array<FieldRule, TextFieldCount> TextFieldRules = {{
    {.MaxLen = 35, .Options = InputCapitalise},  // Handle
    {.MaxLen = 35, .Options = InputCapitalise},  // RealName
    {.MaxLen = 35, .Options = InputCapitalise},  // SystemName
    {.MaxLen = 35, .Options = InputCapitalise},  // CityState
    {.Allowed = DigitChars,
     .Mask = "00-00-00",
     .Separator = '/',
     .Words = "a date MM/DD/YY, or nothing"},
    {.Allowed = DigitChars,
     .Mask = "00-000-000-0000",
     .Separator = '-',
     .Words = "a phone number 00-000-000-0000, or nothing"},
    {.Allowed = DigitChars,
     .Mask = "00-000-000-0000",
     .Separator = '-',
     .Words = "a phone number 00-000-000-0000, or nothing"},
}};

// What a message calls each typed row, in the same order.
inline constexpr std::array<std::string_view, TextFieldCount> TypedRowNames = {
    "Handle", "Real name", "System name", "City, State", "D.O.B", "Voice phone", "System phone",
};
// Each typed row has its rule and its name.
static_assert([] {
  for (const FieldRule& rule : TextFieldRules)
    if (rule.MaxLen == 0 && rule.Mask.empty()) return false;
  for (std::string_view name : TypedRowNames)
    if (name.empty()) return false;
  return true;
}());

// Runs row r's line input at the cursor and stores the text in TextFields of row r, unless
// Escape closed the input, which leaves the field and the row as they were.
void EditTypedRow(int row);

// Shows row r's stored text in its field as the row's input leaves it there: the field
// blanked in white on black and the text in it. Nothing for an empty text, so that a
// mask's placeholders stay.
void ShowTypedRow(int row);
