// A run of cells of one row, kept as they are so that they can be put back: what a line
// field covered before it was blanked, for when Escape closes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct KeptCells {
  std::uint8_t Column = 1;
  std::uint8_t Row = 1;
  std::string Bytes;  // character, attribute, character, ...
};

// The count cells from column on row, clipped to the row.
KeptCells KeepCells(std::uint8_t column, std::uint8_t row, std::size_t count);

// Writes the kept cells back where they were.
void PutBackCells(const KeptCells& cells);
