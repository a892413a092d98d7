// The editor screen: layout, grid lines, glyph bounds and the glyph display.
#include <algorithm>
#include <array>
#include <cstdio>

#include "editor/editor_internal.h"

namespace vz {

void TForm1::LayoutScreen() {
  Geo = LayoutFor(Geo.ScreenWidth, Geo.ScreenHeight, Normal1.Checked);
  const Geometry& g = Geo;

  GxSetColor(BackgroundColor);
  GxEraseBuffer();
  // Creating the undo buffers makes each of them active in turn.
  RebuildUndoRing(g.GridColumns, g.GridRows);
  GxOpenBuffer(MainBuffer);
  GxSelectTextDC(GxGetBufferDC());

  GxSetColor(PaperColor);
  GxFillRect(g.GridLeft, g.GridRight, g.GridTop, g.GridBottom);
  if (Grid1.Checked) DrawGridLines(true);
  ClearPreviewArea();
  GxSetColor(GuideColor);
  GxDrawBox(g.PreviewLeft - 1, g.PreviewRight + 1, g.PreviewTop - 1, g.PreviewBottom + 1);
  GxCopyToWindow(0, g.ScreenWidth - 1, 0, g.ScreenHeight - 1, 0, g.ScreenHeight - 1);
}

void TForm1::CopyGridToWindow() {
  GxCopyToWindow(Geo.GridLeft, Geo.ScreenWidth - 1, Geo.GridTop, Geo.ScreenHeight - 1,
                 Geo.GridLeft, Geo.ScreenHeight - 1);
}

namespace {

// Whether a drawing step copies the grid region to the window itself. ShowGlyph
// draws grid lines and bounds as steps of its own and copies the region once
// at its end, so the window gets the same picture with one transfer, not three.
enum class GridCopy { Now, Deferred };

void DrawGridLinesOnly(TForm1& form, bool withGuides) {
  const Geometry& g = form.Geo;
  const int32_t gridWidth = g.GridColumns * g.CellSize;
  const int32_t gridHeight = g.GridRows * g.CellSize;

  GxSetColor(withGuides ? GridLineColor : PaperColor);
  for (int32_t k = 0; k <= g.GridRows; ++k) {
    GxMoveTo(g.GridLeft, g.GridTop + k * g.CellSize);
    GxDrawRelative(gridWidth, 0);
  }
  for (int32_t k = 0; k <= g.GridColumns; ++k) {
    GxMoveTo(g.GridLeft + k * g.CellSize, g.GridTop);
    GxDrawRelative(0, gridHeight);
  }
  if (withGuides) {
    // Guides every 8 cells, counted from the bottom-left corner where glyph boxes are anchored.
    GxSetColor(GuideColor);
    for (int32_t k = 0; k <= g.GridRows; k += 8) {
      GxMoveTo(g.GridLeft, g.GridBottom + 1 - k * g.CellSize);
      GxDrawRelative(gridWidth, 0);
    }
    for (int32_t k = 0; k <= g.GridColumns; k += 8) {
      GxMoveTo(g.GridLeft + k * g.CellSize, g.GridTop);
      GxDrawRelative(0, gridHeight);
    }
  }
}

void DrawGlyphBoundsAndCopy(TForm1& form, int32_t code, GridCopy copy) {
  const Geometry& g = form.Geo;
  const GlyphRecord& glyph = form.Model.GlyphTable[code];
  // Only a damaged record can be far outside the grid; bounding it keeps the sums in range.
  const int32_t w = std::clamp(glyph.width, -1, 1 << 16);
  const int32_t h = std::clamp(glyph.height, -1, 1 << 16);

  // Redrawing the lines also wipes the old bounds, which always lie on grid lines.
  DrawGridLinesOnly(form, form.Grid1.Checked);
  if (copy == GridCopy::Now) form.CopyGridToWindow();
  GxSetColor(InkColor);
  GxMoveTo(g.GridLeft + 1, g.GridTop + (g.GridRows - h) * g.CellSize);
  GxDrawRelative(g.CellSize * g.GridColumns - 2, 0);
  GxMoveTo(g.GridLeft + w * g.CellSize, g.GridTop + 1);
  GxDrawRelative(0, g.CellSize * g.GridRows - 2);
  if (copy == GridCopy::Now) form.CopyGridToWindow();
}

}  // namespace

void TForm1::DrawGridLines(bool withGuides) {
  DrawGridLinesOnly(*this, withGuides);
  CopyGridToWindow();
}

void TForm1::DrawGlyphBounds(int32_t code) { DrawGlyphBoundsAndCopy(*this, code, GridCopy::Now); }

void TForm1::ClearPreviewArea() {
  GxSetColor(PaperColor);
  GxFillRect(Geo.PreviewLeft, Geo.PreviewRight, Geo.PreviewTop, Geo.PreviewBottom);
}

void ShowGlyphPacked(TForm1& form, int32_t code, int32_t packedWidth, int32_t packedHeight) {
  const Geometry& g = form.Geo;
  const PackedSize size = PackedSizeOf(packedWidth, packedHeight);
  std::array<uint8_t, kGlyphBitmapBytes> staged;
  StageBottomFirst(form.Model.GlyphTable[code], size, staged.data());

  form.ClearPreviewArea();
  // A record may be larger than the preview; clipping keeps it inside.
  GxSetClip(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom);
  GxSetColor(InkColor);
  GxMoveTo(g.PreviewLeft, g.PreviewBottom);
  GxDrawMonoBitmap(staged.data(), size.rowBytes, size.rows);
  GxSetClip(0, g.ScreenWidth - 1, 0, g.ScreenHeight - 1);

  // The grid mirrors the preview cell for cell, whatever colours it holds. A
  // run of equal cells in a row is filled as one rectangle: the vertical lines
  // it paints over are all drawn again with the bounds just below.
  for (int32_t y = g.PreviewTop; y <= g.PreviewBottom; ++y) {
    const int32_t cellTop = g.GridTop + (y - g.PreviewTop) * g.CellSize + 1;
    int32_t x = g.PreviewLeft;
    int32_t color = GxGetPixel(x, y);
    while (x <= g.PreviewRight) {
      int32_t runEnd = x;
      int32_t next = color;
      while (runEnd < g.PreviewRight) {
        next = GxGetPixel(runEnd + 1, y);
        if (next != color) break;
        ++runEnd;
      }
      const int32_t runLeft = g.GridLeft + (x - g.PreviewLeft) * g.CellSize + 1;
      const int32_t runRight = g.GridLeft + (runEnd - g.PreviewLeft) * g.CellSize + g.CellSize - 1;
      GxSetColor(color);
      GxFillRect(runLeft, runRight, cellTop, cellTop + g.CellSize - 2);
      x = runEnd + 1;
      color = next;
    }
  }
  DrawGlyphBoundsAndCopy(form, code, GridCopy::Deferred);
  GxCopyToWindow(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom, g.PreviewLeft,
                 g.PreviewBottom);
  form.CopyGridToWindow();

  char caption[40];
  std::snprintf(caption, sizeof caption, " ASCII %d (%02X hex) ", static_cast<int>(code),
                static_cast<unsigned>(code));
  form.Panel1.Caption = caption;
  form.GlyphDrawX = g.PreviewLeft;
  form.GlyphDrawY = g.PreviewBottom;
}

void TForm1::ShowGlyph(int32_t code) {
  const GlyphRecord& glyph = Model.GlyphTable[code];
  ShowGlyphPacked(*this, code, glyph.width, glyph.height);
  CommittedWidth = glyph.width;
  CommittedHeight = glyph.height;
}

}  // namespace vz
