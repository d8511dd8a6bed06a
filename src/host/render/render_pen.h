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

// Appends the shortest SGR that makes the pen fit look (nothing when it fits already).
void SetPen(std::string& out, PenState& pen, const CellLook& look, ColorMode mode);

}  // namespace zud::host
