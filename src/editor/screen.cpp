// The editor screen: layout, grid lines, glyph bounds and the glyph display.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/editor_internal.h"

namespace vz {

void GlyphEditor::LayoutScreen() {
  layout_ = LayoutFor(layout_.ScreenWidth, layout_.ScreenHeight, normalSpacing_);
  const Geometry& g = layout_;

  GxSetColor(BackgroundColor);
  GxEraseBuffer();
  // Creating the undo buffers makes each of them active in turn.
  RebuildUndoRing(g.GridColumns, g.GridRows);
  GxOpenBuffer(mainBuffer_);
  GxSelectTextDC(GxGetBufferDC());

  GxSetColor(PaperColor);
  GxFillRect(g.GridLeft, g.GridRight, g.GridTop, g.GridBottom);
  if (gridShown_) DrawGridLines(true);
  ClearPreviewArea();
  GxSetColor(GuideColor);
  GxDrawBox(g.PreviewLeft - 1, g.PreviewRight + 1, g.PreviewTop - 1, g.PreviewBottom + 1);
  GxCopyToWindow(0, g.ScreenWidth - 1, 0, g.ScreenHeight - 1, 0, g.ScreenHeight - 1);
}

void GlyphEditor::CopyGridToWindow() {
  GxCopyToWindow(layout_.GridLeft, layout_.ScreenWidth - 1, layout_.GridTop,
                 layout_.ScreenHeight - 1, layout_.GridLeft, layout_.ScreenHeight - 1);
}

namespace {

// Whether a drawing step copies the grid region to the window itself. ShowGlyph
// draws grid lines and bounds as steps of its own and copies the region once
// at its end, so the window gets the same picture with one transfer, not three.
enum class GridCopy { Now, Deferred };

// The vertical lines at every `every`-th cell edge from the left, over the
// grid's whole height, in the current colour. They are drawn as a mono
// pattern of the line columns, band after band: the same pixels as one line
// per column (the ClipRect cuts both alike), written row by row instead of
// one store per pixel down each column. The cursor ends where the last line's
// GxDrawRelative would leave it.
void DrawVerticalLines(const Geometry& g, int32_t every) {
  const int64_t pitch = int64_t{g.CellSize} * every;
  const int32_t gridWidth = g.GridColumns * g.CellSize;
  const int32_t gridHeight = g.GridRows * g.CellSize;
  if (pitch <= 0 || gridWidth < 0 || gridHeight < 0) return;

  constexpr int32_t kBandRows = 64;
  const int32_t bytesPerRow = gridWidth / 8 + 1;  // columns GridLeft .. GridLeft + gridWidth
  std::vector<uint8_t> band(static_cast<size_t>(bytesPerRow) * kBandRows, 0);
  for (int64_t column = 0; column <= gridWidth; column += pitch) {
    band[column / 8] |= static_cast<uint8_t>(0x80u >> (column % 8));
  }
  for (int32_t r = 1; r < kBandRows; ++r) {
    std::memcpy(band.data() + static_cast<size_t>(r) * bytesPerRow, band.data(),
                static_cast<size_t>(bytesPerRow));
  }
  // A mono bitmap is placed by its lower-left pixel.
  for (int32_t bottom = g.GridTop + gridHeight; bottom >= g.GridTop; bottom -= kBandRows) {
    GxMoveTo(g.GridLeft, bottom);
    GxDrawMonoBitmap(band.data(), bytesPerRow, std::min(kBandRows, bottom - g.GridTop + 1));
  }
  const int64_t lastColumn = gridWidth / pitch * pitch;
  GxMoveTo(static_cast<int32_t>(g.GridLeft + lastColumn), g.GridTop + gridHeight);
}

void DrawGridLinesOnly(const Geometry& g, bool withGuides) {
  const int32_t gridWidth = g.GridColumns * g.CellSize;

  GxSetColor(withGuides ? GridLineColor : PaperColor);
  for (int32_t k = 0; k <= g.GridRows; ++k) {
    GxMoveTo(g.GridLeft, g.GridTop + k * g.CellSize);
    GxDrawRelative(gridWidth, 0);
  }
  DrawVerticalLines(g, 1);
  if (withGuides) {
    // Guides every 8 cells, counted from the bottom-left corner where glyph boxes are anchored.
    GxSetColor(GuideColor);
    for (int32_t k = 0; k <= g.GridRows; k += 8) {
      GxMoveTo(g.GridLeft, g.GridBottom + 1 - k * g.CellSize);
      GxDrawRelative(gridWidth, 0);
    }
    DrawVerticalLines(g, 8);
  }
}

void DrawGlyphBoundsAndCopy(GlyphEditor& editor, const GlyphRecord& glyph, bool gridShown,
                            GridCopy copy) {
  const Geometry& g = editor.Layout();
  // Only a damaged record can be far outside the grid; bounding it keeps the sums in range.
  const int32_t w = std::clamp(glyph.width, -1, 1 << 16);
  const int32_t h = std::clamp(glyph.height, -1, 1 << 16);

  // Redrawing the lines also wipes the old bounds, which always lie on grid lines.
  DrawGridLinesOnly(g, gridShown);
  if (copy == GridCopy::Now) editor.CopyGridToWindow();
  GxSetColor(InkColor);
  GxMoveTo(g.GridLeft + 1, g.GridTop + (g.GridRows - h) * g.CellSize);
  GxDrawRelative(g.CellSize * g.GridColumns - 2, 0);
  GxMoveTo(g.GridLeft + w * g.CellSize, g.GridTop + 1);
  GxDrawRelative(0, g.CellSize * g.GridRows - 2);
  if (copy == GridCopy::Now) editor.CopyGridToWindow();
}

static_assert(std::endian::native == std::endian::little);

// The first index from `from` on whose value is not `value` (or `count`),
// eight values at a time while they all match.
int32_t EndOfRun(const uint8_t* values, int32_t from, int32_t count, uint8_t value) {
  const uint64_t eightOfValue = 0x0101010101010101ull * value;
  int32_t i = from;
  for (; i + 8 <= count; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, values + i, 8);
    if (const uint64_t differs = eight ^ eightOfValue; differs != 0) {
      return i + std::countr_zero(differs) / 8;  // byte k is value k: little-endian
    }
  }
  while (i < count && values[i] == value) ++i;
  return i;
}

}  // namespace

void GlyphEditor::DrawGridLines(bool withGuides) {
  DrawGridLinesOnly(layout_, withGuides);
  CopyGridToWindow();
}

void GlyphEditor::DrawGlyphBounds(int32_t code) {
  DrawGlyphBoundsAndCopy(*this, doc_.font.GlyphTable[code], gridShown_, GridCopy::Now);
}

void GlyphEditor::ClearPreviewArea() {
  GxSetColor(PaperColor);
  GxFillRect(layout_.PreviewLeft, layout_.PreviewRight, layout_.PreviewTop, layout_.PreviewBottom);
}

void GlyphEditor::ShowGlyphPacked(int32_t code, int32_t packedWidth, int32_t packedHeight) {
  const Geometry& g = layout_;
  const PackedSize size = PackedSizeOf(packedWidth, packedHeight);
  std::array<uint8_t, kGlyphBitmapBytes> staged;
  StageBottomFirst(doc_.font.GlyphTable[code], size, staged.data());

  ClearPreviewArea();
  // A record may be larger than the preview; clipping keeps it inside.
  GxSetClip(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom);
  GxSetColor(InkColor);
  GxMoveTo(g.PreviewLeft, g.PreviewBottom);
  GxDrawMonoBitmap(staged.data(), size.rowBytes, size.rows);
  GxSetClip(0, g.ScreenWidth - 1, 0, g.ScreenHeight - 1);

  // The grid mirrors the preview cell for cell, whatever colours it holds. A
  // run of equal cells in a row is filled as one rectangle: the vertical lines
  // it paints over are all drawn again with the bounds just below. Without an
  // ActiveBuffer there is nothing to read or fill.
  const GxBufferView buffer = GxGetBufferView(GxGetActiveBuffer());
  const int32_t previewWidth = std::max(g.PreviewRight - g.PreviewLeft + 1, 0);
  std::vector<uint8_t> values(static_cast<size_t>(previewWidth));
  for (int32_t y = g.PreviewTop; buffer.pixels && y <= g.PreviewBottom; ++y) {
    const PreviewRow row = PreviewRowOf(buffer, g, y);
    if (row.count > 0) std::memcpy(values.data(), row.values, static_cast<size_t>(row.count));
    std::fill(values.begin() + row.count, values.end(), 0);
    const int32_t cellTop = g.GridTop + (y - g.PreviewTop) * g.CellSize + 1;
    for (int32_t i = 0; i < previewWidth;) {
      const uint8_t color = values[i];
      const int32_t runEnd = EndOfRun(values.data(), i, previewWidth, color) - 1;
      const int32_t runLeft = g.GridLeft + i * g.CellSize + 1;
      const int32_t runRight = g.GridLeft + runEnd * g.CellSize + g.CellSize - 1;
      GxSetColor(color);
      GxFillRect(runLeft, runRight, cellTop, cellTop + g.CellSize - 2);
      i = runEnd + 1;
    }
  }
  DrawGlyphBoundsAndCopy(*this, doc_.font.GlyphTable[code], gridShown_, GridCopy::Deferred);
  GxCopyToWindow(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom, g.PreviewLeft,
                 g.PreviewBottom);
  CopyGridToWindow();

  glyphPanelText_ = CaptionOf(code);
  glyphDrawX_ = g.PreviewLeft;
  glyphDrawY_ = g.PreviewBottom;
}

std::string GlyphCaption(int32_t code) {
  char caption[40];
  std::snprintf(caption, sizeof caption, " ASCII %d (%02X hex) ", static_cast<int>(code),
                static_cast<unsigned>(code));
  return caption;
}

std::string GlyphEditor::CaptionOf(int32_t code) const {
  return doc_.model ? doc_.ModelCaption(code) : GlyphCaption(code);
}

void GlyphEditor::ShowGlyph(int32_t code) {
  const GlyphRecord& glyph = doc_.font.GlyphTable[code];
  ShowGlyphPacked(code, glyph.width, glyph.height);
  committedWidth_ = glyph.width;
  committedHeight_ = glyph.height;
}

}  // namespace vz
