// Painting and erasing with the mouse on the magnified grid, and the
// coordinates panel that follows the pointer.
#include <string>

#include "editor/editor_internal.h"

namespace vz {

void TForm1::FormMouseDown(MouseButton button, unsigned shift, int x, int y) {
  if (button == MouseButton::Middle) return;
  const int32_t color = button == MouseButton::Left ? InkColor : PaperColor;
  // One press and the moves that follow it make a single undo step.
  PushUndoSnapshot();
  GxSetColor(color);
  PlotCell(x, y);
  DragActive = true;
  DragColor = color;
}

void TForm1::FormMouseMove(unsigned shift, int x, int y) {
  if (DragActive) {
    GxSetColor(DragColor);
    PlotCell(x, y);
  }
  if (Coordinates1.Checked) {
    const Geometry& g = Geo;
    if (g.GridLeft < x && x <= g.GridRight && g.GridTop < y && y <= g.GridBottom) {
      const int32_t column = (x - g.GridLeft) / g.CellSize;
      const int32_t rowFromTop = (y - g.GridTop) / g.CellSize;
      Panel2.Caption = "x = " + std::to_string(column) +
                       ", y = " + std::to_string(g.GridRows - 1 - rowFromTop);
      Panel2.Visible = true;
    } else {
      Panel2.Visible = false;
    }
  }
}

void TForm1::FormMouseUp(MouseButton button, unsigned shift, int x, int y) { DragActive = false; }

void TForm1::PlotCell(int32_t x, int32_t y) {
  const Geometry& g = Geo;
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

  GlyphRecord& glyph = Model.GlyphTable[CurrentGlyph];
  if (GxGetColor() != PaperColor) {
    // A set pixel grows the box from its bottom-left anchor to take it in.
    if (i + 1 > glyph.width) {
      glyph.width = i + 1;
      DrawGlyphBounds(CurrentGlyph);
      DecreaseWidth1.Enabled = false;
      if (i + 1 == g.GridColumns) IncreaseWidth1.Enabled = false;
    }
    if (g.GridRows - j > glyph.height) {
      glyph.height = g.GridRows - j;
      DrawGlyphBounds(CurrentGlyph);
      DecreaseHeight1.Enabled = false;
      if (g.GridRows - j == g.GridRows) IncreaseHeight1.Enabled = false;
    }
  } else {
    // Clearing never shrinks the box; it only makes shrinking possible.
    int32_t usedWidth = 0;
    int32_t usedHeight = 0;
    MeasureGlyphExtent(usedWidth, usedHeight);
    if (glyph.width > usedWidth) DecreaseWidth1.Enabled = true;
    if (glyph.height > usedHeight) DecreaseHeight1.Enabled = true;
  }
  FontModified = true;
}

}  // namespace vz
