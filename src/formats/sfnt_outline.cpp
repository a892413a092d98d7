#include "formats/sfnt_outline.h"

namespace vz {
namespace {

// Directions in clockwise order, so that (d + 1) % 4 is a right turn.
enum Direction { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

// Whether the boundary edge leaving corner (x, y) in `direction` exists, with
// ink on its right. The four pixels around the corner: a (upper left),
// b (upper right), c (lower left), d (lower right).
bool EdgeLeaves(const PixelGrid& grid, int x, int y, int direction) {
  const bool a = grid.At(x - 1, y), b = grid.At(x, y);
  const bool c = grid.At(x - 1, y - 1), d = grid.At(x, y - 1);
  switch (direction) {
    case kUp:
      return b && !a;
    case kRight:
      return d && !b;
    case kDown:
      return c && !d;
    default:
      return a && !c;
  }
}

}  // namespace

std::vector<OutlineContour> TracePixelOutline(const PixelGrid& grid) {
  const int columns = grid.width() + 1;
  const int rows = grid.height() + 1;
  // Edges already taken, four bits a corner.
  std::vector<uint8_t> used(static_cast<size_t>(columns) * rows);
  const auto usedAt = [&](int x, int y) -> uint8_t& {
    return used[static_cast<size_t>(y) * columns + x];
  };

  std::vector<OutlineContour> contours;
  for (int startY = 0; startY < rows; ++startY) {
    for (int startX = 0; startX < columns; ++startX) {
      for (int startDir = 0; startDir < 4; ++startDir) {
        if ((usedAt(startX, startY) >> startDir & 1) ||
            !EdgeLeaves(grid, startX, startY, startDir)) {
          continue;
        }
        OutlineContour contour;
        int x = startX, y = startY, dir = startDir;
        while (true) {
          usedAt(x, y) |= static_cast<uint8_t>(1 << dir);
          x += kDx[dir];
          y += kDy[dir];
          // Where two pixels meet only at this corner, turning right keeps
          // to the pixel we came along, so each gets its own loop.
          int next = (dir + 1) % 4;
          if (!EdgeLeaves(grid, x, y, next)) next = dir;
          if (!EdgeLeaves(grid, x, y, next)) next = (dir + 3) % 4;
          if (next != dir) contour.push_back({x, y});
          if (x == startX && y == startY && next == startDir) break;
          dir = next;
        }
        contours.push_back(std::move(contour));
      }
    }
  }
  return contours;
}

}  // namespace vz
