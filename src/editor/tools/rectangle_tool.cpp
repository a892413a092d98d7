// Rectangle and filled rectangle between the press and the release.
#include <algorithm>

#include "editor/tools/tool_cells.h"

namespace vz {

// Lists each outline cell once: the top and bottom rows including the corners, then the side
// columns between them. The two guards stop a one-row or one-column rectangle from listing its
// cells twice.
std::vector<Cell> RectangleCells(const CellGrid&, Cell from, Cell to, bool) {
  const int32_t left = std::min(from.column, to.column);
  const int32_t right = std::max(from.column, to.column);
  const int32_t top = std::min(from.row, to.row);
  const int32_t bottom = std::max(from.row, to.row);
  std::vector<Cell> cells;
  for (int32_t column = left; column <= right; ++column) {
    cells.push_back({column, top});
    if (bottom != top) cells.push_back({column, bottom});
  }
  for (int32_t row = top + 1; row < bottom; ++row) {
    cells.push_back({left, row});
    if (right != left) cells.push_back({right, row});
  }
  return cells;
}

// Every cell in the rectangle, row by row, with the corners taken in either order; a press and
// release on the same cell gives that one cell.
std::vector<Cell> FilledRectangleCells(const CellGrid&, Cell from, Cell to, bool) {
  std::vector<Cell> cells;
  for (int32_t row = std::min(from.row, to.row); row <= std::max(from.row, to.row); ++row) {
    for (int32_t column = std::min(from.column, to.column);
         column <= std::max(from.column, to.column); ++column) {
      cells.push_back({column, row});
    }
  }
  return cells;
}

}  // namespace vz
