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

void TForm1::DrawGridLines(bool withGuides) {
  const Geometry& g = Geo;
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
  CopyGridToWindow();
}

void TForm1::DrawGlyphBounds(int32_t code) {
  const Geometry& g = Geo;
  const GlyphRecord& glyph = Model.GlyphTable[code];
  // Only a damaged record can be far outside the grid; bounding it keeps the sums in range.
  const int32_t w = std::clamp(glyph.width, -1, 1 << 16);
  const int32_t h = std::clamp(glyph.height, -1, 1 << 16);

  // Redrawing the lines also wipes the old bounds, which always lie on grid lines.
  DrawGridLines(Grid1.Checked);
  GxSetColor(InkColor);
  GxMoveTo(g.GridLeft + 1, g.GridTop + (g.GridRows - h) * g.CellSize);
  GxDrawRelative(g.CellSize * g.GridColumns - 2, 0);
  GxMoveTo(g.GridLeft + w * g.CellSize, g.GridTop + 1);
  GxDrawRelative(0, g.CellSize * g.GridRows - 2);
  CopyGridToWindow();
}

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

  // The grid mirrors the preview cell for cell, whatever colours it holds.
  for (int32_t y = g.PreviewTop; y <= g.PreviewBottom; ++y) {
    const int32_t cellTop = g.GridTop + (y - g.PreviewTop) * g.CellSize + 1;
    for (int32_t x = g.PreviewLeft; x <= g.PreviewRight; ++x) {
      const int32_t cellLeft = g.GridLeft + (x - g.PreviewLeft) * g.CellSize + 1;
      GxSetColor(GxGetPixel(x, y));
      GxFillRect(cellLeft, cellLeft + g.CellSize - 2, cellTop, cellTop + g.CellSize - 2);
    }
  }
  form.DrawGlyphBounds(code);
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
