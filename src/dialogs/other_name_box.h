// The small box in which the mailer and system type pickers ask for the name of an
// "Other..." choice.
#pragma once

#include <string_view>

#include "runtime/short_string.h"
#include "screen/field_rule.h"

constexpr int OtherNameLength = 40;
// What the box takes: any characters, as typed.
inline constexpr FieldRule OtherNameRule{.MaxLen = OtherNameLength};
inline constexpr std::string_view OtherEntry = "Other...";

// Draws the box over the picker with title on its top line and stores the line typed there
// in name (any characters, as typed, empty included). Returns whether Enter stored it:
// after Escape, name is as it was.
bool AskOtherName(std::string_view title, ShortString<OtherNameLength>& name);
