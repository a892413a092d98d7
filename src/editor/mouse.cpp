// Painting and erasing with the mouse on the magnified grid.
#include <algorithm>
#include <cstdlib>

#include "editor/editor_internal.h"

namespace vz {

namespace {

// A pointer far off the screen (a stray event, a script's number) is pulled in
// before any arithmetic: cell indexes, the walk between two positions and its
// error term then stay far inside 32 bits.
constexpr int kPointerLimit = 1 << 16;

int PointerCoordinate(int value) {
  return std::clamp(value, -kPointerLimit, kPointerLimit);
}

}  // namespace

void GlyphEditor::MouseDown(bool ink, int x, int y) {
  x = PointerCoordinate(x);
  y = PointerCoordinate(y);
  if (tools_.Press(ink, x, y)) return;  // a tool other than the pen
  const int32_t color = ink ? InkColor : PaperColor;
  // One press and the moves that follow it make a single undo step.
  PushUndoSnapshot();
  GxSetColor(color);
  PlotCell(x, y);
  dragActive_ = true;
  dragColor_ = color;
  dragX_ = x;
  dragY_ = y;
}

namespace {

int32_t CellIndex(int32_t pixel, int32_t origin, int32_t cellSize) {
  const int32_t offset = pixel - origin;
  return offset >= 0 ? offset / cellSize : -((-offset + cellSize - 1) / cellSize);
}

}  // namespace

void GlyphEditor::MouseMove(int x, int y) {
  if (tools_.Move(x, y)) return;
  if (!dragActive_) return;
  x = PointerCoordinate(x);
  y = PointerCoordinate(y);
  GxSetColor(dragColor_);
  // A fast pointer skips cells between two moves: every cell on the straight
  // line from the last position is painted, so a stroke has no gaps. The
  // cells between are painted through their centres (the grid clips them);
  // the last one through the pointer itself, which may lie on a border.
  const Geometry& g = layout_;
  int32_t i = CellIndex(dragX_, g.GridLeft, g.CellSize);
  int32_t j = CellIndex(dragY_, g.GridTop, g.CellSize);
  const int32_t endI = CellIndex(x, g.GridLeft, g.CellSize);
  const int32_t endJ = CellIndex(y, g.GridTop, g.CellSize);
  const int32_t di = std::abs(endI - i);
  const int32_t dj = -std::abs(endJ - j);
  const int32_t stepI = i < endI ? 1 : -1;
  const int32_t stepJ = j < endJ ? 1 : -1;
  int32_t error = di + dj;
  while (i != endI || j != endJ) {
    const int32_t twice = 2 * error;
    if (twice >= dj) {
      error += dj;
      i += stepI;
    }
    if (twice <= di) {
      error += di;
      j += stepJ;
    }
    if (i == endI && j == endJ) break;
    PlotCell(g.GridLeft + i * g.CellSize + g.CellSize / 2,
             g.GridTop + j * g.CellSize + g.CellSize / 2);
  }
  PlotCell(x, y);
  dragX_ = x;
  dragY_ = y;
}

void GlyphEditor::MouseUp() {
  if (tools_.Release()) return;
  dragActive_ = false;
}

void GlyphEditor::PlotCell(int32_t x, int32_t y) {
  const Geometry& g = layout_;
  // The grid's left and top outer lines belong to no cell; a line between two
  // cells belongs to the cell right of it or below it.
  if (!(g.GridLeft < x && x < g.GridLeft + g.GridColumns * g.CellSize && g.GridTop < y &&
        y < g.GridTop + g.GridRows * g.CellSize)) {
    return;
  }
  const int32_t i = (x - g.GridLeft) / g.CellSize;
  const int32_t j = (y - g.GridTop) / g.CellSize;

  const int32_t cx = g.GridLeft + i * g.CellSize + 1;
  const int32_t cy = g.GridTop + j * g.CellSize + 1;
  GxFillRect(cx, cx + g.CellSize - 2, cy, cy + g.CellSize - 2);
  GxCopyToWindow(cx, cx + g.CellSize - 2, cy, cy + g.CellSize - 2, cx, cy + g.CellSize - 2);

  const int32_t px = g.PreviewLeft + i;
  const int32_t py = g.PreviewTop + j;
  GxDrawPoint(px, py);
  GxCopyToWindow(px, px, py, py, px, py);

  GlyphRecord& glyph = Current();
  if (GxGetColor() != PaperColor) {
    // A set pixel grows the box from its bottom-left anchor to take it in.
    if (i + 1 > glyph.width) {
      glyph.width = i + 1;
      DrawGlyphBounds(currentGlyph_);
      can_.decreaseWidth = false;
      if (i + 1 == g.GridColumns) can_.increaseWidth = false;
    }
    if (g.GridRows - j > glyph.height) {
      glyph.height = g.GridRows - j;
      DrawGlyphBounds(currentGlyph_);
      can_.decreaseHeight = false;
      if (g.GridRows - j == g.GridRows) can_.increaseHeight = false;
    }
  } else {
    // Clearing never shrinks the box; it only makes shrinking possible.
    int32_t usedWidth = 0;
    int32_t usedHeight = 0;
    MeasureGlyphExtent(usedWidth, usedHeight);
    if (glyph.width > usedWidth) can_.decreaseWidth = true;
    if (glyph.height > usedHeight) can_.decreaseHeight = true;
  }
  doc_.FontModified = true;
}

}  // namespace vz
