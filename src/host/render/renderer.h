// Turns frames of the PC text page into terminal output. Pure: frames and capabilities in,
// bytes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/frame.h"
#include "host/render/render_moves.h"
#include "host/render/render_pen.h"
#include "host/terminal_caps.h"

namespace zud::host {

enum class CursorShape : std::uint8_t { Unknown, Block, Underline };

// What the renderer knows of the terminal from one frame to the next, as the last frame left
// it. The renderer is the only writer while the page is shown; whoever writes anything else
// to the terminal, or finds it changed behind the program's back (a resize, a stop), starts
// again from TerminalState{}, which knows nothing.
struct TerminalState {
  PenState Pen;
  CursorPos At;  // where the cursor is, visible or not
  bool VisibilityKnown = false;
  bool CursorShown = false;
  CursorShape Shape = CursorShape::Unknown;
};

// A frame that writes more bytes than this can reach the terminal in two pieces and be seen
// half drawn, so it is wrapped in synchronized output and a shown cursor is hidden while it is
// drawn. Smaller ones arrive whole: a pseudo-terminal passes a write of up to 2 KiB on in one
// read (make bench measures it), and 1 KiB fits one TCP segment over ssh on any path (the
// least IPv6 MTU, 1280 bytes, less the headers). A bar move (about 50 bytes), a typed
// character or a scrolled list (about 350) stay below it; a dialog opening (over 1.2 KiB) and
// a full frame are above.
inline constexpr std::size_t SyncThreshold = 1024;

// The bytes that change the terminal from showing previous to showing next: only cells
// that differ, the cursor, its shape and visibility; empty when the terminal shows next
// already. Blanks are erased rather than written where that is shorter and an erase leaves
// them right (coloured ones other than PC black, and plain ones without colours), the whole
// screen at once where most of the page becomes one such blank. With previous null the page on the
// terminal is unknown and everything is drawn after a clear. The terminal must have autowrap off,
// so that the bottom-right cell can be written, and previous must be exactly what it shows now.
// terminal is what is known of it before, and is left as the bytes leave it.
std::string RenderFrame(const Frame* previous, const Frame& next, const TerminalCaps& caps,
                        TerminalState& terminal);

// The notice shown instead of the page while the terminal is smaller than 80 x 25: its lines
// broken at blanks to the terminal's width, so that all of it reads down to 20 x 5, centred,
// and clipped to what fits below that; empty for a terminal of no size. The next frame after
// it is drawn whole (previous null) on a terminal known to be in no particular state.
std::string RenderSizeNotice(int columns, int rows, const TerminalCaps& caps);

// How the final screen ends. At the cursor, as a normal end leaves it: the rows from the top
// down to the cursor's row (to the last row that shows something, when the cursor is
// hidden), leaving the terminal's cursor at the frame cursor's column of its row (at the
// start of the next row, when hidden). After a signal the cursor may stand anywhere (in an
// open row): the rows run down to the last one that shows something, and the terminal's
// cursor goes to the start of the next row, so that the shell's prompt has a line of its own.
enum class FinalScreenEnd : std::uint8_t { AtCursor, AfterSignal };

// The final screen for the normal screen after the run: the rows that end says, trailing
// blanks trimmed, with their colours (the default attribute as the terminal's own colours).
// Where the terminal may lack an alternate screen, the screen is erased first and the rows
// are written from its top, so that nothing of the page is left.
std::string RenderFinalScreen(const Frame& frame, const TerminalCaps& caps,
                              FinalScreenEnd end = FinalScreenEnd::AtCursor);

// More than any frame's final screen takes: 2000 cells of a three-byte glyph, each after a
// change of every colour in 24 bits, and the row ends.
constexpr std::size_t MaxFinalScreenBytes = 128 * 1024;

// The same written into out, which holds capacity bytes, without allocating, so that a
// signal handler may call it; returns the count. What passes capacity is cut, which
// MaxFinalScreenBytes never is.
std::size_t WriteFinalScreen(char* out, std::size_t capacity, const Frame& frame,
                             const TerminalCaps& caps, FinalScreenEnd end);

}  // namespace zud::host
