#include "dialogs/list_bar.h"

#include "screen/screen_output.h"

void PaintBar(const ListBar& bar, int entry) {
  PaintAttr(bar.Column, ScreenRowOfEntry(bar, entry), bar.Width, bar.BarAttr);
}

int MoveBar(const ListBar& bar, int from, int to) {
  PaintAttr(bar.Column, ScreenRowOfEntry(bar, from), bar.Width, bar.TextAttr);
  PaintBar(bar, to);
  return to;
}
