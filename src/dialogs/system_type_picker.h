// The system type picker of form row 9: a list box of 19 rows that scrolls one row at a
// time over every system type and a last entry "Other...", which asks for the name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dialogs/other_name_box.h"
#include "runtime/short_string.h"

constexpr int SystemTypeCount = 45;

// Lists names (code k is names[k - 1]) and "Other...", and leaves only on Enter: entry k
// stores code k in systemCode, "Other..." code 0 and the typed name in otherSystem, which
// otherwise keeps what it held. The screen is put back as it was.
void PickSystemType(std::span<const std::string_view, SystemTypeCount> names,
                    std::uint8_t& systemCode, ShortString<OtherNameLength>& otherSystem);
