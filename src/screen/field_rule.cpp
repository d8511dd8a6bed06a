#include "screen/field_rule.h"

#include "screen/char_utils.h"
#include "screen/input_line.h"

namespace {

bool CaseFits(std::uint8_t options, char ch) {
  if (options & InputUpperCase) return UpperCase(ch) == ch;
  if (options & InputLowerCase) return LowerCase(ch) == ch;
  return true;
}

// A masked input puts the separator in after a typed character that comes before a "-" of
// the mask, so a value ends at a typed character only where the mask goes on with one.
bool FollowsMask(const FieldRule& rule, std::string_view text) {
  const std::string_view mask = rule.Mask;
  if (text.size() > mask.size()) return false;
  bool typedBefore = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = typedBefore && mask[i] == '-';
    if (separator ? text[i] != rule.Separator : !ListsTake(rule.Allowed, "", text[i])) return false;
    typedBefore = !separator;
  }
  if (typedBefore && text.size() < mask.size() && mask[text.size()] == '-') return false;
  return rule.Options != InputFullLength || text.size() == mask.size();
}

}  // namespace

bool IsTextCode(char ch) {
  return std::uint8_t(ch) >= 32 && std::uint8_t(ch) != 127;
}

bool ListsTake(std::string_view allowed, std::string_view denied, char ch) {
  return IsTextCode(ch) && (allowed.empty() || CharPos(allowed, ch) > 0) &&
         (denied.empty() || CharPos(denied, ch) == 0);
}

std::size_t MostCharacters(const FieldRule& rule) {
  return rule.Mask.empty() ? rule.MaxLen : rule.Mask.size();
}

bool FollowsRule(const FieldRule& rule, std::string_view text) {
  if (!rule.Mask.empty()) return FollowsMask(rule, text);
  if (text.size() > rule.MaxLen) return false;
  if ((rule.Options & InputFullLength) && text.size() != rule.MaxLen) return false;
  for (char ch : text)
    if (!ListsTake(rule.Allowed, rule.Denied, ch) || !CaseFits(rule.Options, ch)) return false;
  return true;
}

std::string RuleWords(const FieldRule& rule) {
  if (!rule.Mask.empty()) return std::string(rule.Words);
  std::string words = "at most " + std::to_string(rule.MaxLen) + " characters";
  if (!rule.Allowed.empty()) return words + " of \"" + std::string(rule.Allowed) + '"';
  if (rule.Options & InputUpperCase) words += ", no small letter";
  if (rule.Denied == " ")
    words += ", no blank";
  else if (!rule.Denied.empty())
    words += ", none of \"" + std::string(rule.Denied) + '"';
  return words + ", no control code";
}
