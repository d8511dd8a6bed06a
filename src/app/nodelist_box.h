// The box at the save that shows what the nodelist line breaks, and asks whether to go
// back to the form or to save the file as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/nodelist_check.h"

// The box's lines: the problems, each broken to the box's width, the line as it will be
// written over as many lines as it needs, and the question.
std::vector<std::string> NodelistBoxLines(const std::vector<LineProblem>& problems,
                                          std::string_view line);

// Draws the box over the screen and reads F or Escape (false: back to the form) or S (true:
// save as it is), in either case.
bool AskSaveAsItIs(const std::vector<LineProblem>& problems, std::string_view line);
