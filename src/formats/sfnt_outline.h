#pragma once
// Outlines that trace the set pixels of a glyph: the edges between set and
// clear pixels joined into closed loops, ink always on the right, so outer
// loops run clockwise and holes counter-clockwise (the TrueType convention).
// Loops never overlap or cross; where two pixels touch only at a corner they
// belong to separate loops that meet at that point.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

struct OutlinePoint {
  int x = 0;
  int y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

// One closed loop by its corners only: no repeated point, no point in the
// middle of a straight run.
using OutlineContour = std::vector<OutlinePoint>;

// A grid of pixels, row 0 at the bottom, y upwards.
class PixelGrid {
 public:
  PixelGrid(int width, int height)
      : width_(width), height_(height), cells_(static_cast<size_t>(width + 2) * (height + 2)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  void Set(int x, int y) { cells_[Index(x, y)] = 1; }
  // Pixels outside the grid are clear.
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cells_[Index(x, y)];
  }
  // The cells with a clear border one pixel wide around them, rows of
  // width() + 2 from the border row below row 0.
  const std::vector<uint8_t>& Bordered() const { return cells_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y + 1) * (width_ + 2) + x + 1; }

  int width_, height_;
  std::vector<uint8_t> cells_;
};

// The loops around the set pixels of `grid`, in pixel units with (0, 0) the
// grid's bottom-left corner.
std::vector<OutlineContour> TracePixelOutline(const PixelGrid& grid);

}  // namespace vz
