#include "editor/reasons_text.h"

void ClearReasons(ReasonLines& lines) {
  for (auto& line : lines) line.Clear();
}
