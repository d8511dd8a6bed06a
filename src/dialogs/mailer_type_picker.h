// The mailer picker of form row 8: every mailer at once in a box, a bar that wraps from the
// last row to the first, and a last row "Other..." that asks for the mailer's name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dialogs/other_name_box.h"
#include "runtime/short_string.h"

constexpr int MailerCount = 13;

// Lists names (code k is names[k - 1]) and "Other...", and leaves only on Enter: row k
// stores code k in mailerCode, "Other..." code 0 and the typed name in otherMailer, which
// otherwise keeps what it held. The screen is put back as it was.
void PickMailerType(std::span<const std::string_view, MailerCount> names, std::uint8_t& mailerCode,
                    ShortString<OtherNameLength>& otherMailer);
