#include "dialogs/other_name_box.h"

#include "screen/console.h"
#include "screen/input_line.h"
#include "screen/screen_output.h"

bool AskOtherName(std::string_view title, ShortString<OtherNameLength>& name) {
  DrawBox(10, 6, 70, 8, 1);
  FastWrite(12, 6, 15, title);
  SetCursor(12, 7);
  ShowCursor();
  // The earlier name is not offered for editing: the field starts empty.
  const LineInput typed = InputField(OtherNameRule);
  HideCursor();
  if (typed) name.Assign(*typed);
  return typed.has_value();
}
