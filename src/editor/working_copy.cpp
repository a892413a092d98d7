// The working copy: moving the current glyph between the preview and its
// record, measuring what the preview holds, and the menu items that follow it.
#include <algorithm>
#include <array>
#include <cstring>

#include "editor/editor_internal.h"
#include "model/glyph_cell.h"

namespace vz {

void GlyphEditor::CommitGlyph(int32_t code) {
  const Geometry& g = layout_;
  GlyphRecord& glyph = doc_.font.GlyphTable[code];
  const PackedSize size = PackedSizeOf(glyph.width, glyph.height);

  GxSetColor(InkColor);
  GxMoveTo(g.PreviewLeft, g.PreviewBottom);
  committedWidth_ = glyph.width;
  committedHeight_ = glyph.height;
  if (GxGetActiveBuffer() < 0) return;  // nothing to read the glyph from

  // Read only what lies inside the preview; a record larger than the preview
  // (which the size checks normally prevent) gets clear pixels beyond it.
  const int32_t readBytes = std::min(size.rowBytes, g.GridColumns / 8);
  const int32_t readRows = std::min(size.rows, g.GridRows);
  if (readBytes == size.rowBytes && readRows == size.rows) {
    // All of the record lies in the preview: read into it and turn it top first.
    GxReadMonoBitmap(glyph.bitmap.data(), size.rowBytes, size.rows);
    GxFlipMonoRows(glyph.bitmap.data(), size.rowBytes, size.rows);
    return;
  }
  std::array<uint8_t, kGlyphBitmapBytes> bottomFirst{};
  if (readBytes > 0 && readRows > 0) {
    std::array<uint8_t, kGlyphBitmapBytes> read;
    GxReadMonoBitmap(read.data(), readBytes, readRows);
    for (int32_t row = 0; row < readRows; ++row) {
      std::memcpy(bottomFirst.data() + static_cast<size_t>(row) * size.rowBytes,
                  read.data() + static_cast<size_t>(row) * readBytes,
                  static_cast<size_t>(readBytes));
    }
  }
  // The record keeps its rows top first.
  for (int32_t row = 0; row < size.rows; ++row) {
    std::memcpy(glyph.bitmap.data() + static_cast<size_t>(size.rows - 1 - row) * size.rowBytes,
                bottomFirst.data() + static_cast<size_t>(row) * size.rowBytes,
                static_cast<size_t>(size.rowBytes));
  }
}

PreviewRow PreviewRowOf(const GxBufferView& buffer, const Geometry& g, int32_t y) {
  if (!buffer.pixels || y < 0 || y >= buffer.height || g.PreviewLeft < 0) return {};
  const int32_t end = std::min(g.PreviewRight + 1, buffer.width);
  if (end <= g.PreviewLeft) return {};
  // The store is bottom-up: row 0 is the last one.
  const uint8_t* row =
      buffer.pixels + static_cast<int64_t>(buffer.stride) * (buffer.height - 1 - y);
  return {row + g.PreviewLeft, end - g.PreviewLeft};
}

namespace {

// One past the last non-zero value of values[0, count), eight at a time where all are 0.
int32_t EndOfNonZero(const uint8_t* values, int32_t count) {
  int32_t end = count;
  while (end >= 8) {
    uint64_t eight;
    std::memcpy(&eight, values + end - 8, 8);
    if (eight != 0) break;
    end -= 8;
  }
  while (end > 0 && values[end - 1] == 0) --end;
  return end;
}

}  // namespace

void GlyphEditor::MeasureGlyphExtent(int32_t& usedWidth, int32_t& usedHeight) {
  const Geometry& g = layout_;
  MeasureExtentWithin(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom, usedWidth,
                      usedHeight);
}

void GlyphEditor::MeasureExtentWithin(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy,
                                      int32_t& usedWidth, int32_t& usedHeight) {
  const Geometry& g = layout_;
  const GxBufferView buffer = GxGetBufferView(GxGetActiveBuffer());
  int32_t right = g.PreviewLeft;
  int32_t top = g.PreviewBottom;
  const int32_t from = std::max(minx - g.PreviewLeft, 0);
  // Any colour but paper counts, so a pasted foreign colour is measured too.
  for (int32_t y = std::max(miny, g.PreviewTop); y <= std::min(maxy, g.PreviewBottom); ++y) {
    const PreviewRow row = PreviewRowOf(buffer, g, y);
    const int32_t to = std::min(row.count, maxx - g.PreviewLeft + 1);
    if (to <= from) continue;
    const int32_t end = EndOfNonZero(row.values + from, to - from);
    if (end == 0) continue;
    right = std::max(right, g.PreviewLeft + from + end - 1);
    top = std::min(top, y);
  }
  usedWidth = right - g.PreviewLeft + 1;
  usedHeight = g.PreviewBottom - top + 1;
}

GlyphRecord GlyphEditor::GlyphNow(int32_t code) const {
  if (code < 0 || code >= static_cast<int32_t>(doc_.font.GlyphTable.size())) return {};
  // A view reads every glyph of a large font: the records it has not reached stay unreached.
  GlyphRecord glyph = doc_.font.GlyphTable.Copy(static_cast<size_t>(code));
  if (code != currentGlyph_ || mainBuffer_ < 0) return glyph;
  // A commit rewrites only the packed rows; the bytes beyond them stay as they are.
  const PackedSize size = PackedSizeOf(glyph.width, glyph.height);
  std::fill_n(glyph.bitmap.begin(), static_cast<size_t>(size.rowBytes) * size.rows, uint8_t{0});
  const Geometry& g = layout_;
  const GxBufferView buffer = GxGetBufferView(mainBuffer_);
  const int32_t columns = std::min(size.rowBytes * 8, g.GridColumns);
  // The glyph sits on the preview's bottom-left corner; record rows are top first.
  for (int32_t row = 0; row < size.rows && row < g.GridRows; ++row) {
    const PreviewRow pixels = PreviewRowOf(buffer, g, g.PreviewBottom - row);
    uint8_t* out = glyph.bitmap.data() + static_cast<size_t>(size.rows - 1 - row) * size.rowBytes;
    for (int32_t x = 0; x < std::min(columns, pixels.count); ++x) {
      if (pixels.values[x] == InkColor) out[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return glyph;
}

std::optional<Glyph> GlyphEditor::ModelGlyphNow(int32_t code) const {
  if (!doc_.model || code < 0 || static_cast<size_t>(code) >= doc_.model->font.glyphs.size())
    return std::nullopt;
  Glyph glyph = doc_.model->font.glyphs[static_cast<size_t>(code)];
  if (!doc_.font.GlyphTable.Reached(static_cast<size_t>(code)) && code != currentGlyph_)
    return glyph;
  StoreGlyphRecord(GlyphNow(code), CellOf(glyph, doc_.model->cellBottom), glyph);
  return glyph;
}

void GlyphEditor::FitAndCommitGlyph(int32_t code) {
  int32_t w = 0;
  int32_t h = 0;
  MeasureGlyphExtent(w, h);
  FitAndCommitMeasured(code, w, h);
}

void GlyphEditor::FitAndCommitMeasured(int32_t code, int32_t w, int32_t h) {
  if (w < layout_.GridColumns) w += 1;  // one empty spacing column on the right
  FontModel& model = doc_.font;
  model.GlyphTable[code].width = w;
  model.GlyphTable[code].height = h;
  if (code == 32 || code == 95) {
    // The space is kept half as wide as the underscore.
    model.GlyphTable[32].width = model.GlyphTable[95].width / 2;
  }
  CommitGlyph(code);
}

void GlyphEditor::UpdateNavigationItems() {
  can_.prev = !AtFirst(currentGlyph_);
  can_.next = !AtLast(currentGlyph_);
}

void GlyphEditor::UpdateCharSizeItems() {
  int32_t usedWidth = 0;
  int32_t usedHeight = 0;
  MeasureGlyphExtent(usedWidth, usedHeight);
  const GlyphRecord& glyph = Current();
  can_.decreaseWidth = glyph.width > usedWidth;
  can_.decreaseHeight = glyph.height > usedHeight;
  can_.increaseWidth = glyph.width < layout_.GridColumns;
  can_.increaseHeight = glyph.height < layout_.GridRows;
}

}  // namespace vz
