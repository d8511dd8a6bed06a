// The nets list editor of form row 11: nine entries of a net's name and the system's address
// in that net, a bar, Enter to retype the entry under it, Escape to leave.
#pragma once

#include <array>

#include "runtime/short_string.h"
#include "screen/field_rule.h"

struct NetEntry {
  ShortString<30> NetName;  // the editor stores at most 20 characters
  ShortString<30> Aka;      // at most 15: digits, slash, colon and full stop
  bool operator==(const NetEntry&) const = default;
};

// What the editor takes for a net's name and for the system's address in it.
inline constexpr FieldRule NetNameRule{.MaxLen = 20};
inline constexpr FieldRule NetAddressRule{.MaxLen = 15, .Allowed = "0123456789/:."};

constexpr int NetCount = 9;
using NetList = std::array<NetEntry, NetCount>;

// Edits nets in place until Escape. After every edit an entry has both fields or neither:
// a name without an address, or an empty name, empties the entry. The screen is put back as
// it was; TextAttribute is left at 1 when nothing was edited, else at 15.
void EditNets(NetList& nets);
