#include "app/nodelist_check.h"

#include <array>
#include <cctype>
#include <string_view>

#include "app/nodelist_line.h"
#include "app/typed_rows.h"

namespace {

// The row that a field shows on, as a problem names it: "System name (row 3)".
std::string RowOf(TextField field) {
  return std::string(TypedRowNames[field]) + " (row " + std::to_string(field + 1) + ")";
}

// Every digit of the row's mask typed, and the separators where the mask has them.
bool WholeMaskedValue(TextField field, std::string_view text) {
  const FieldRule& rule = TextFieldRules[field];
  if (text.size() != rule.Mask.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (rule.Mask[i] == '0' ? !digit : text[i] != rule.Separator) return false;
  }
  return true;
}

// The row the length problem sends the user to: the first of the long fields.
constexpr int LengthRow = SystemName + 1;

}  // namespace

std::vector<LineProblem> NodelistProblems(const ApplicationRecord& application) {
  std::vector<LineProblem> problems;
  const auto& fields = application.TextFields;
  const TextField listed = application.ListRealName ? RealName : Handle;
  // The three names of the line, in its order; each must leave a field once cleaned.
  for (const TextField field : {SystemName, CityState, listed}) {
    if (!SpacesToUnderscores(fields[field].View()).empty()) continue;
    std::string text = RowOf(field) + " is empty: the nodelist needs it";
    if (field == listed)
      text += application.ListRealName ? ", as you answered R" : ", as you answered H";
    problems.push_back({field + 1, std::move(text)});
  }
  const std::string_view phone = fields[SystemPhone].View();
  if (phone.empty())
    problems.push_back({SystemPhone + 1, RowOf(SystemPhone) + " is empty: the nodelist needs it"});
  else if (!WholeMaskedValue(SystemPhone, phone))
    problems.push_back({SystemPhone + 1, RowOf(SystemPhone) + " is incomplete"});
  const std::size_t length = NodelistLine(application).size();
  if (length > NodelistLineLimit)
    problems.push_back({LengthRow, "The line is " + std::to_string(length) +
                                       " characters; a nodelist line holds at most " +
                                       std::to_string(NodelistLineLimit) +
                                       ": shorten the system name, the place or the name"});
  return problems;
}
