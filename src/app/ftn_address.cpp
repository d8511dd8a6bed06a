#include "app/ftn_address.h"

#include <cctype>
#include <charconv>

#include "runtime/decimal_text.h"

namespace {

constexpr std::size_t MaxDomainLength = 32;

// Reads the number at the start of text up to the first of its characters that is not a
// digit, into value; false when there is none or it exceeds 65535.
bool TakeNumber(std::string_view& text, std::uint16_t& value) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 5) return false;
  unsigned number = 0;
  std::from_chars(text.data(), text.data() + digits, number);
  if (number > 0xFFFF) return false;
  value = std::uint16_t(number);
  text.remove_prefix(digits);
  return true;
}

// Takes the separator at the start of text.
bool TakeChar(std::string_view& text, char separator) {
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

bool IsDomainChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

bool IsNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The next letter or digit of name from position i on, lower case; 0 at its end.
char NextNameChar(std::string_view name, std::size_t& i) {
  while (i < name.size() && !IsNameChar(name[i])) ++i;
  return i < name.size() ? Lower(name[i++]) : '\0';
}

}  // namespace

bool ParseFtnAddress(std::string_view text, FtnAddress& address) {
  FtnAddress read;
  if (!TakeNumber(text, read.Zone) || read.Zone == 0 || !TakeChar(text, ':') ||
      !TakeNumber(text, read.Net) || !TakeChar(text, '/') || !TakeNumber(text, read.Node))
    return false;
  if (TakeChar(text, '.') && !TakeNumber(text, read.Point)) return false;
  if (TakeChar(text, '@')) {
    if (text.empty() || text.size() > MaxDomainLength) return false;
    for (char c : text)
      if (!IsDomainChar(c)) return false;
    read.Domain = std::string(text);
    text = {};
  }
  if (!text.empty()) return false;
  address = std::move(read);
  return true;
}

std::string FtnNodeText(const FtnAddress& address) {
  return DecimalText(address.Zone) + ':' + DecimalText(address.Net) + '/' +
         DecimalText(address.Node);
}

std::string FtnAddressText(const FtnAddress& address) {
  std::string text = FtnNodeText(address);
  if (address.Point != 0) text += '.' + DecimalText(address.Point);
  if (!address.Domain.empty()) text += '@' + address.Domain;
  return text;
}

bool SameNetName(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  for (;;) {
    const char x = NextNameChar(a, i), y = NextNameChar(b, j);
    if (x != y) return false;
    if (x == '\0') return true;
  }
}
