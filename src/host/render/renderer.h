// Turns frames of the PC text page into terminal output. Pure: frames and capabilities in,
// bytes out.
#pragma once

#include <string>

#include "host/frame.h"
#include "host/terminal_caps.h"

namespace zud::host {

// The bytes that change the terminal from showing previous to showing next: only cells
// that differ, the cursor, its shape and visibility, wrapped in synchronized output; empty
// when the terminal shows next already. With previous null the terminal's state is unknown
// and everything is drawn after a clear. The terminal must have autowrap off, so that the
// bottom-right cell can be written, and previous must be exactly what it shows now.
std::string RenderFrame(const Frame* previous, const Frame& next, const TerminalCaps& caps);

// The notice shown instead of the page while the terminal is smaller than 80 x 25, centred
// and clipped to that size; empty for a terminal of no size. The next frame after it is
// drawn whole (previous null).
std::string RenderSizeNotice(int columns, int rows, const TerminalCaps& caps);

// The final screen for the normal screen after the run: the rows from the top down to the
// cursor's row, trailing blanks trimmed, with their colours (the default attribute as the
// terminal's own colours), leaving the terminal's cursor at the frame cursor's column of
// its row.
std::string RenderFinalScreen(const Frame& frame, const TerminalCaps& caps);

}  // namespace zud::host
