#include "runtime/decimal_text.h"

void AppendDecimal(std::string& out, std::uint64_t n, int minDigits) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0 || (count < minDigits && count < int(sizeof digits)));
  while (count > 0) out += digits[--count];
}
