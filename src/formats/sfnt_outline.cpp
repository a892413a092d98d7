#include "formats/sfnt_outline.h"

namespace vz {
namespace {

// Directions in clockwise order, so that (d + 1) % 4 is a right turn.
enum Direction { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

}  // namespace

std::vector<OutlineContour> TracePixelOutline(const PixelGrid& grid) {
  const int columns = grid.width() + 1;
  const int rows = grid.height() + 1;
  // The boundary edges leaving each corner, ink on their right, one bit a
  // direction. Around corner (x, y): a upper left, b upper right, c lower
  // left, d lower right.
  std::vector<uint8_t> leaving(static_cast<size_t>(columns) * rows);
  const std::vector<uint8_t>& cells = grid.Bordered();
  const size_t stride = static_cast<size_t>(grid.width()) + 2;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* above = &cells[(y + 1) * stride];  // a at [x], b at [x + 1]
    const uint8_t* below = above - stride;            // c at [x], d at [x + 1]
    uint8_t* out = &leaving[static_cast<size_t>(y) * columns];
    for (int x = 0; x < columns; ++x) {
      const int a = above[x], b = above[x + 1], c = below[x], d = below[x + 1];
      out[x] = static_cast<uint8_t>((b & ~a & 1) << kUp | (d & ~b & 1) << kRight |
                                    (c & ~d & 1) << kDown | (a & ~c & 1) << kLeft);
    }
  }
  std::vector<uint8_t> taken(leaving.size());
  const auto at = [&](int x, int y) { return static_cast<size_t>(y) * columns + x; };

  std::vector<OutlineContour> contours;
  for (int startY = 0; startY < rows; ++startY) {
    for (int startX = 0; startX < columns; ++startX) {
      const size_t start = at(startX, startY);
      while (const int free = leaving[start] & ~taken[start]) {
        int startDir = 0;
        while (!(free >> startDir & 1)) ++startDir;
        OutlineContour contour;
        int x = startX, y = startY, dir = startDir;
        while (true) {
          taken[at(x, y)] |= static_cast<uint8_t>(1 << dir);
          x += kDx[dir];
          y += kDy[dir];
          // Where two pixels meet only at this corner, turning right keeps
          // to the pixel we came along, so each gets its own loop.
          const int out = leaving[at(x, y)];
          int next = (dir + 1) % 4;
          if (!(out >> next & 1)) next = dir;
          if (!(out >> next & 1)) next = (dir + 3) % 4;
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
