// The full-screen editor of the reasons text: line n on screen row n from column 1, a
// footer on row 25, insert and overwrite typing, a word wrap down to line 24 and no
// scrolling. The console's cursor is the editor's only cursor.
#pragma once

#include "editor/reasons_text.h"
#include "host/frame.h"
#include "screen/field_rule.h"

// What the editor lets a line hold: codes from 32 up but 127, and no more than the screen's
// width, since the word wrap carries on what would pass it.
inline constexpr FieldRule ReasonLineRule{.MaxLen = std::uint8_t(PageColumns)};
static_assert(ReasonLineRule.MaxLen <= ReasonLineCapacity);

// Edits the lines in place until F10 (the text stays as edited) or Escape (the text goes
// back to how it stood at the opening). Clears and writes in TextAttribute, which the caller
// sets to 15; leaves the screen as drawn and the cursor in its last shape.
void EditReasons(ReasonLines& lines);

// Puts the editor's state back to how a new process starts.
void ResetReasonsEditor();
