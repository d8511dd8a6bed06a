// The password sub-form of form row 14: five labelled passwords, a bar, Enter to type the
// one under it afresh, Escape to leave. Passwords show only as one full stop per character.
#pragma once

#include <array>

#include "runtime/short_string.h"

constexpr int PasswordCount = 5;
constexpr int PasswordCapacity = 16;
using Password = ShortString<PasswordCapacity>;

// The five fields in the sub-form's order: session, echomail packets, message area manager,
// file echo manager, filebone area manager.
using PasswordFields = std::array<Password*, PasswordCount>;

// Edits the passwords in place until Escape: upper case, no blank typed with the space bar.
// Expects TextAttribute 15; the screen is put back as it was.
void EditPasswords(const PasswordFields& passwords);
