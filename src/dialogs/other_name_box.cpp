#include "dialogs/other_name_box.h"

#include "screen/console.h"
#include "screen/input_line.h"
#include "screen/screen_output.h"

void AskOtherName(std::string_view title, ShortString<OtherNameLength>& name) {
  DrawBox(10, 6, 70, 8, 1);
  FastWrite(12, 6, 15, title);
  SetCursor(12, 7);
  // The earlier name is not offered for editing: the field starts empty.
  name.Clear();
  ShowCursor();
  name.Assign(InputLine(OtherNameLength, "", "", 0));
  HideCursor();
}
