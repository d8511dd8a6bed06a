// The modem capability checklist of form row 13: twenty labelled rows with a check mark
// column, a bar, and Space or Enter to switch the capability under the bar.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct CapabilityRow {
  std::string_view Label;
  std::uint8_t Number;  // the capability's bit in the flags
};

constexpr int CapabilityRowCount = 20;

// Whether the capability of that number is set in the flags: its bit.
constexpr bool HasCapability(std::uint32_t flags, int number) {
  return (flags >> number) & 1u;
}

// Shows rows with a mark on each row whose number is set in modemFlags, switches the bit of
// the row under the bar at once on Space or Enter, and leaves on Escape. The screen is put
// back as it was.
void EditModemCapabilities(std::span<const CapabilityRow, CapabilityRowCount> rows,
                           std::uint32_t& modemFlags);
