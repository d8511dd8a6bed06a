#include "screen/kept_cells.h"

#include <algorithm>

#include "screen/video.h"

KeptCells KeepCells(std::uint8_t column, std::uint8_t row, std::size_t count) {
  KeptCells kept{column, row, {}};
  if (column < 1 || column > PageColumns || row < 1 || row > PageRows) return kept;
  const int offset = CellOffset(column, row);
  const std::size_t cells = std::min<std::size_t>(count, std::size_t(PageColumns - column + 1));
  kept.Bytes.assign(reinterpret_cast<const char*>(&VideoMemory[std::size_t(offset)]), cells * 2);
  return kept;
}

void PutBackCells(const KeptCells& cells) {
  if (cells.Bytes.empty()) return;
  const int offset = CellOffset(cells.Column, cells.Row);
  for (std::size_t i = 0; i < cells.Bytes.size(); ++i)
    PokeVideo(offset + long(i), std::uint8_t(cells.Bytes[i]));
}
