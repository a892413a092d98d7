#pragma once
// The cells a drawing tool paints, worked out on the grid's cells alone (no
// screen, no font): each tool is a function from the grid's pixels and the
// drag's two ends to a list of cells, tested on small pixel-art grids.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

struct Cell {
  int32_t column = 0;
  int32_t row = 0;  // from the top
  bool operator==(const Cell&) const = default;
};

// The grid's pixels, row by row from the top; true is ink.
struct CellGrid {
  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<uint8_t> ink;

  CellGrid() = default;
  CellGrid(int32_t c, int32_t r) : columns(c), rows(r), ink(static_cast<size_t>(c) * r, 0) {}
  bool Inside(Cell cell) const {
    return cell.column >= 0 && cell.row >= 0 && cell.column < columns && cell.row < rows;
  }
  bool Ink(Cell cell) const {
    return ink[static_cast<size_t>(cell.row) * columns + cell.column] != 0;
  }
};

// line_tool.cpp: Bresenham's line from `from` to `to`, both ends included.
std::vector<Cell> LineCells(const CellGrid& grid, Cell from, Cell to, bool ink);
// rectangle_tool.cpp: the rectangle with the two cells as opposite corners.
std::vector<Cell> RectangleCells(const CellGrid& grid, Cell from, Cell to, bool ink);
std::vector<Cell> FilledRectangleCells(const CellGrid& grid, Cell from, Cell to, bool ink);
// ellipse_tool.cpp: the ellipse inscribed in that rectangle.
std::vector<Cell> EllipseCells(const CellGrid& grid, Cell from, Cell to, bool ink);
// fill_tool.cpp: the 4-connected cells around `to` that are not yet `ink`
// (`from` is unused: a fill happens where the button is let go).
std::vector<Cell> FillCells(const CellGrid& grid, Cell from, Cell to, bool ink);

}  // namespace vz
