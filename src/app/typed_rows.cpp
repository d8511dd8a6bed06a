#include "app/typed_rows.h"

#include <array>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/form.h"
#include "screen/input_line.h"
#include "screen/screen_output.h"

namespace {

// The line input of one typed row: a free line when Mask is empty, else a masked one.
struct TypedRowInput {
  std::string_view Mask;
  std::uint8_t MaxLen;  // of a free line
  std::string_view Allowed;
  char Separator;  // of a masked input
  std::uint8_t Options;
};

constexpr std::string_view Digits = "0123456789";
constexpr std::uint8_t TypedAttr = 15;

// By form row: index i is row i + 1, which fills TextFields[i].
constexpr std::array<TypedRowInput, TextFieldCount> TypedRowInputs = {{
    {"", 35, "", 0, InputCapitalise},           // Handle
    {"", 35, "", 0, InputCapitalise},           // RealName
    {"", 35, "", 0, InputCapitalise},           // SystemName
    {"", 35, "", 0, InputCapitalise},           // CityState
    {"00-00-00", 0, Digits, '/', 0},            // BirthDate
    {PhoneMask, 0, Digits, PhoneSeparator, 0},  // VoicePhone
    {PhoneMask, 0, Digits, PhoneSeparator, 0},  // SystemPhone
}};

}  // namespace

void EditTypedRow(int row) {
  if (row < 1 || row > TextFieldCount) return;
  const TypedRowInput& input = TypedRowInputs[row - 1];
  const LineInput text =
      input.Mask.empty() ? InputLine(input.MaxLen, input.Allowed, "", input.Options)
                         : InputMasked(input.Mask, input.Allowed, input.Separator, input.Options);
  // After Escape the row keeps its text, and the input has put its cells back.
  if (text) Application.TextFields[row - 1].Assign(*text);
}

void ShowTypedRow(int row) {
  if (row < 1 || row > TextFieldCount) return;
  const TypedRowInput& input = TypedRowInputs[row - 1];
  const std::string_view text = Application.TextFields[row - 1].View();
  if (text.empty()) return;
  const std::size_t width = input.Mask.empty() ? input.MaxLen : input.Mask.size();
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  FastWrite(ValueColumn, ScreenRowOfEntry(FormBar, row), TypedAttr, field);
}
