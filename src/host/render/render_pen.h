// The terminal's current colours and attributes while a frame is written, and the SGR
// sequences that change them, as short as they can be.
#pragma once

#include <string>

#include "host/render/render_look.h"

namespace zud::host {

struct PenState {
  bool Known = false;  // false: anything may be set, so the next change starts from a reset
  Pen Current;
};

// Whether a cell of that look can be written with the pen as it is.
bool PenFits(const PenState& pen, const CellLook& look);

// The shortest SGR that makes the pen fit look (nothing when it fits already), in a buffer of
// its own, so that a signal handler can take it without allocating.
struct PenSequence {
  char Bytes[56];
  int Size = 0;
};
PenSequence ChangePen(PenState& pen, const CellLook& look, ColorMode mode);

// The same appended to out.
inline void SetPen(std::string& out, PenState& pen, const CellLook& look, ColorMode mode) {
  const PenSequence sequence = ChangePen(pen, look, mode);
  out.append(sequence.Bytes, std::size_t(sequence.Size));
}

}  // namespace zud::host
