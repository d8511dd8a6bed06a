// The one decimal writer of the program and the host.
#include <gtest/gtest.h>

#include "runtime/decimal_text.h"

TEST(DecimalText, WritesTheShortestDigitsOrPadsWithZeros) {
  struct Case {
    std::uint64_t Value;
    int MinDigits;
    const char* Text;
  };
  constexpr Case cases[] = {
      {0, 1, "0"},
      {7, 1, "7"},
      {33600, 1, "33600"},
      {21, 3, "021"},
      {203, 3, "203"},
      {1234, 3, "1234"},
      {0, 0, "0"},
      {5, 25, "00000000000000000005"},  // no more digits than a number has
      {18446744073709551615u, 1, "18446744073709551615"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecimalText(c.Value, c.MinDigits), c.Text) << c.Value << " min " << c.MinDigits;
  std::string out = "frame ";
  AppendDecimal(out, 42);
  EXPECT_EQ(out, "frame 42");
}
