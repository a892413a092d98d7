// Line: Bresenham's cells from the press to the release.
#include <cstdlib>

#include "editor/tools/tool_cells.h"

namespace vz {

// Bresenham's line with one combined error term and a negative dy. From (0,0) to (3,1): dx 3, dy
// -1, error 2, which gives the cells (0,0), (1,0), (2,1), (3,1). The loop ends when the release
// cell is reached; the grid and the ink flag are not used.
std::vector<Cell> LineCells(const CellGrid&, Cell from, Cell to, bool) {
  std::vector<Cell> cells;
  const int32_t dx = std::abs(to.column - from.column);
  const int32_t dy = -std::abs(to.row - from.row);
  const int32_t stepX = from.column < to.column ? 1 : -1;
  const int32_t stepY = from.row < to.row ? 1 : -1;
  int32_t error = dx + dy;
  Cell at = from;
  for (;;) {
    cells.push_back(at);
    if (at == to) break;
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.column += stepX;
    }
    if (twice <= dx) {
      error += dx;
      at.row += stepY;
    }
  }
  return cells;
}

}  // namespace vz
