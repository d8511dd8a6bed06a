// Reading the page model in tests: cells, attributes and printable views of a region.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/frame.h"

std::uint8_t CharAt(int column, int row);
std::uint8_t AttrAt(int column, int row);

// The characters of columns first to last of a row, as stored (code page 437 bytes).
std::string PageText(int row, int first = 1, int last = PageColumns);

// The text of rows first to last between two columns, each row trimmed at its end.
std::vector<std::string> TextOf(int firstRow, int lastRow, int firstColumn, int lastColumn);

// A region as text lines followed by the attribute of each cell in hex, for failure output.
std::string DumpRegion(int firstColumn, int firstRow, int lastColumn, int lastRow);

// The same for a frame the host was given.
std::string FrameText(const Frame& frame, int row, int first = 1, int last = PageColumns);

// Puts the scripted host and every global of the program back to how a new process starts,
// with a state directory of its own and no draft in it.
void ResetProgramState();
