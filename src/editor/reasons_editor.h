// The full-screen editor of the reasons text: line n on screen row n from column 1, a
// footer on row 25, insert and overwrite typing, a word wrap down to line 24 and no
// scrolling. The console's cursor is the editor's only cursor.
#pragma once

#include "editor/reasons_text.h"

// Edits the lines in place until F10 (the text stays as edited) or Escape (the text goes
// back to how it stood at the opening). Clears and writes in TextAttribute, which the caller
// sets to 15; leaves the screen as drawn and the cursor in its last shape.
void EditReasons(ReasonLines& lines);
