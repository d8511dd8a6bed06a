// Rows 1 to 7 of the form: typed text stored in the record's text fields.
#pragma once

#include <string_view>

// The mask of the two phone rows (6 and 7): a 0 takes a digit, the dashes are put in.
constexpr std::string_view PhoneMask = "00-000-000-0000";
constexpr char PhoneSeparator = '-';

// Runs row r's line input at the cursor and stores the text in TextFields of row r, unless
// Escape closed the input, which leaves the field and the row as they were.
void EditTypedRow(int row);

// Shows row r's stored text in its field as the row's input leaves it there: the field
// blanked in white on black and the text in it. Nothing for an empty text, so that a
// mask's placeholders stay.
void ShowTypedRow(int row);
