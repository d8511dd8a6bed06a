// The baud rate picker of form row 10: the ten rates in a narrow box, a bar that stops at
// either end.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct BaudRate {
  std::string_view Text;  // as the picker lists it, five characters
  std::uint16_t Rate;
};

constexpr int BaudRateCount = 10;

// Lists the rates' texts and leaves only on Enter, storing the rate under the bar in
// maxBaud. The bar starts on the first rate whatever maxBaud holds; the screen is put back
// as it was.
void PickBaud(std::span<const BaudRate, BaudRateCount> rates, std::uint16_t& maxBaud);
