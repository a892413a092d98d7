#include "editor/geometry.h"

namespace vz {

namespace {

struct LayoutRow {
  int32_t screenWidth;
  int32_t screenHeight;
  int32_t normalColumns;      // grid size with Normal spacing (cell pitch 5)
  int32_t compressedColumns;  // grid size with Compressed spacing (cell pitch 4)
  int32_t gridLeft;
};

// Every grid is square and a multiple of 8 cells; the grid always starts at y = 4
// and the actual-size preview at (28, 100).
constexpr LayoutRow kLayouts[] = {
    {640, 480, 80, 104, 200},
    {800, 600, 104, 136, 200},
    {1024, 768, 136, 176, 224},
    {1280, 1024, 192, 240, 280},
};

}  // namespace

Geometry LayoutFor(int32_t screenWidth, int32_t screenHeight, bool normalSpacing) {
  // The settings only ever give one of the four sizes; anything else gets the
  // largest layout that still fits, so no drawing can leave the screen buffer.
  const LayoutRow* row = &kLayouts[0];
  for (const LayoutRow& candidate : kLayouts) {
    if (candidate.screenWidth <= screenWidth && candidate.screenHeight <= screenHeight) {
      row = &candidate;
    }
  }

  Geometry g;
  g.ScreenWidth = screenWidth;
  g.ScreenHeight = screenHeight;
  g.CellSize = normalSpacing ? 5 : 4;
  g.GridColumns = normalSpacing ? row->normalColumns : row->compressedColumns;
  g.GridRows = g.GridColumns;
  g.NormalGridColumns = row->normalColumns;
  g.NormalGridRows = row->normalColumns;
  g.GridLeft = row->gridLeft;
  g.GridTop = 4;
  g.PreviewLeft = 28;
  g.PreviewTop = 100;
  g.GridRight = g.GridLeft + g.GridColumns * g.CellSize - 1;
  g.GridBottom = g.GridTop + g.GridRows * g.CellSize - 1;
  g.PreviewRight = g.PreviewLeft + g.GridColumns - 1;
  g.PreviewBottom = g.PreviewTop + g.GridRows - 1;
  return g;
}

}  // namespace vz
