#pragma once
// Screen geometry of the editor for one resolution and grid spacing.
#include <cstdint>

namespace vz {

struct Geometry {
  int32_t ScreenWidth = 640;
  int32_t ScreenHeight = 480;
  int32_t CellSize = 5;
  int32_t GridColumns = 80;
  int32_t GridRows = 80;
  int32_t GridLeft = 200;
  int32_t GridTop = 4;
  int32_t GridRight = 599;
  int32_t GridBottom = 403;
  int32_t PreviewLeft = 28;
  int32_t PreviewTop = 100;
  int32_t PreviewRight = 107;
  int32_t PreviewBottom = 179;
  int32_t NormalGridColumns = 80;
  int32_t NormalGridRows = 80;
};

// The layout table: the geometry for a screen width (640, 800, 1024, 1280) and spacing.
Geometry LayoutFor(int32_t screenWidth, int32_t screenHeight, bool normalSpacing);

}  // namespace vz
