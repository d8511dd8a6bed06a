#include "app/typed_rows.h"

#include <string>
#include <string_view>

#include "app/application.h"
#include "app/form.h"
#include "screen/input_line.h"
#include "screen/screen_output.h"

namespace {

constexpr std::uint8_t TypedAttr = 15;

}  // namespace

void EditTypedRow(int row) {
  if (row < 1 || row > TextFieldCount) return;
  const LineInput text = InputField(TextFieldRules[row - 1]);
  // After Escape the row keeps its text, and the input has put its cells back.
  if (text) Application.TextFields[row - 1].Assign(*text);
}

void ShowTypedRow(int row) {
  if (row < 1 || row > TextFieldCount) return;
  const std::string_view text = Application.TextFields[row - 1].View();
  if (text.empty()) return;
  const std::size_t width = MostCharacters(TextFieldRules[row - 1]);
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  FastWrite(ValueColumn, ScreenRowOfEntry(FormBar, row), TypedAttr, field);
}
