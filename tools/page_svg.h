// One picture of the PC text page as an SVG image: the cells in their colours, frames and
// blocks drawn as lines and rectangles so that they join, and the cursor when it shows.
#pragma once

#include <string>
#include <string_view>

#include "host/frame.h"

std::string PageSvg(const Frame& frame, std::string_view title);
