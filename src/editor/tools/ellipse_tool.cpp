// Ellipse: the ellipse inscribed in the rectangle between the press and the
// release. Each column gets the rows where the curve crosses it and each row
// the columns, so steep and flat parts both come out without gaps; offsets
// are measured from the rectangle's sides, so the shape is symmetric.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "editor/tools/tool_cells.h"

namespace vz {
namespace {

// How far in from the rectangle's side the curve is at `along` (0 at one
// end of the other axis, `length` at the other).
int32_t Inset(double along, double length, double depth) {
  if (length <= 0) return 0;
  const double t = (along - length / 2) / (length / 2);
  const double reach = depth / 2 * std::sqrt(std::max(0.0, 1 - t * t));
  return static_cast<int32_t>(std::lround(depth / 2 - reach));
}

}  // namespace

std::vector<Cell> EllipseCells(const CellGrid&, Cell from, Cell to, bool) {
  const int32_t left = std::min(from.column, to.column);
  const int32_t right = std::max(from.column, to.column);
  const int32_t top = std::min(from.row, to.row);
  const int32_t bottom = std::max(from.row, to.row);
  const int32_t width = right - left;
  const int32_t height = bottom - top;
  std::set<std::pair<int32_t, int32_t>> seen;
  std::vector<Cell> cells;
  const auto add = [&](int32_t column, int32_t row) {
    if (seen.insert({row, column}).second) cells.push_back({column, row});
  };
  for (int32_t x = 0; x <= width; ++x) {
    const int32_t in = Inset(x, width, height);
    add(left + x, top + in);
    add(left + x, bottom - in);
  }
  for (int32_t y = 0; y <= height; ++y) {
    const int32_t in = Inset(y, height, width);
    add(left + in, top + y);
    add(right - in, top + y);
  }
  return cells;
}

}  // namespace vz
