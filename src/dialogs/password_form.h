// The password sub-form of form row 14: five labelled passwords, a bar, Enter to type the
// one under it afresh, Escape to leave. Passwords show only as one full stop per character.
#pragma once

#include <array>

#include "runtime/short_string.h"
#include "screen/field_rule.h"
#include "screen/input_line.h"

constexpr int PasswordCount = 5;
constexpr int PasswordCapacity = 16;
using Password = ShortString<PasswordCapacity>;

// The five fields in the sub-form's order: session, echomail packets, message area manager,
// file echo manager, filebone area manager.
using PasswordFields = std::array<Password*, PasswordCount>;

// What each field takes, in that order: upper case, no blank typed with the space bar, one
// full stop shown for each character.
inline constexpr FieldRule SessionRule{
    .MaxLen = 8, .Denied = " ", .Options = InputUpperCase | InputDotEcho};
inline constexpr FieldRule AreaManagerRule{
    .MaxLen = 16, .Denied = " ", .Options = InputUpperCase | InputDotEcho};
inline constexpr std::array<FieldRule, PasswordCount> PasswordRules = {
    SessionRule, SessionRule, AreaManagerRule, AreaManagerRule, AreaManagerRule};

// Edits the passwords in place until Escape: upper case, no blank typed with the space bar.
// Expects TextAttribute 15; the screen is put back as it was.
void EditPasswords(const PasswordFields& passwords);
