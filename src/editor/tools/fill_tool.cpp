// Flood fill: the 4-connected region around the release cell that is not yet
// the button's colour.
#include "editor/tools/tool_cells.h"

namespace vz {

std::vector<Cell> FillCells(const CellGrid& grid, Cell, Cell to, bool ink) {
  std::vector<Cell> cells;
  if (!grid.Inside(to) || grid.Ink(to) == ink) return cells;
  std::vector<uint8_t> reached(grid.ink.size(), 0);
  std::vector<Cell> pending = {to};
  reached[static_cast<size_t>(to.row) * grid.columns + to.column] = 1;
  while (!pending.empty()) {
    const Cell at = pending.back();
    pending.pop_back();
    cells.push_back(at);
    for (const Cell next : {Cell{at.column - 1, at.row}, Cell{at.column + 1, at.row},
                            Cell{at.column, at.row - 1}, Cell{at.column, at.row + 1}}) {
      if (!grid.Inside(next) || grid.Ink(next) == ink) continue;
      uint8_t& seen = reached[static_cast<size_t>(next.row) * grid.columns + next.column];
      if (seen) continue;
      seen = 1;
      pending.push_back(next);
    }
  }
  return cells;
}

}  // namespace vz
