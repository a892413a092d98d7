/*
 * Converts glyphs between the font model's placement, a bitmap box at offsets from the origin plus
 * an advance, and the editor's fixed-size records. FontCellBottom picks one bottom row per font
 * and CellOf derives each glyph's cell from it. FirstGlyphBeyond checks a grid size against every
 * cell. DrawGlyphRecord copies the glyph's pixels into a record, and StoreGlyphRecord reads them
 * back into a rebuilt box. Record rows count down from the top and font rows count up from the
 * baseline, so each pass flips y.
 */
#include "model/glyph_cell.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace vz {
namespace {

// Rows run top to bottom, RowBytes bytes each, with the leftmost pixel in the high bit: x 10, y 2
// with 2 row bytes reads byte 5, bit 5. An index past the bitmap's storage reads as no ink.
bool RecordInk(const GlyphRecord& record, int32_t x, int32_t y) {
  const size_t at = static_cast<size_t>(y) * record.RowBytes() + static_cast<size_t>(x / 8);
  return at < record.bitmap.size() && ((record.bitmap[at] >> (7 - x % 8)) & 1) != 0;
}

// A box in font coordinates: columns from the origin, rows from the baseline
// upward; right and top exclusive.
struct Box {
  int32_t left = 0, bottom = 0, right = 0, top = 0;
  bool Empty() const { return right <= left || top <= bottom; }
};

// An empty side adds nothing, so joining boxes onto Box{} yields the bounding box of what was
// joined.
Box Union(const Box& a, const Box& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
          std::max(a.top, b.top)};
}

Box Intersection(const Box& a, const Box& b) {
  const Box box{std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
                std::min(a.top, b.top)};
  return box.Empty() ? Box{} : box;
}

}  // namespace

int32_t FontCellBottom(const BitmapFont& font) {
  // Descent 2 gives row -2, and a negative descent counts as 0. A glyph with yOffset -3 then
  // lowers the bottom to -3.
  int32_t bottom = -std::max(font.descent, 0);
  for (const Glyph& glyph : font.glyphs) {
    if (glyph.bitmap.height > 0 && glyph.bitmap.width > 0) bottom = std::min(bottom, glyph.yOffset);
  }
  return bottom;
}

GlyphCell CellOf(const Glyph& glyph, int32_t fontBottom) {
  const Bitmap& b = glyph.bitmap;
  const bool hasBox = b.width > 0 && b.height > 0;
  GlyphCell cell;
  cell.left = hasBox ? std::min(0, glyph.xOffset) : 0;
  cell.bottom = fontBottom;
  // A file may give any offsets: sizes are reckoned wide and kept in range, so
  // a cell out of all reason reads as too large rather than wrapping round.
  const auto size = [](int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 1, INT32_MAX / 2));
  };
  // Reckoned in 64 bits: advance 8, xOffset -1 and width 10 give right 9, left -1 and width 10.
  const int64_t right =
      std::max<int64_t>(glyph.advance, hasBox ? int64_t{glyph.xOffset} + b.width : 0);
  cell.width = size(right - cell.left);
  // yOffset -2, height 12 and font bottom -3 give 13 rows; a glyph with no box takes one row.
  cell.height = hasBox ? size(int64_t{glyph.yOffset} + b.height - fontBottom) : 1;
  return cell;
}

std::optional<size_t> FirstGlyphBeyond(const BitmapFont& font, int32_t fontBottom, int32_t columns,
                                       int32_t rows) {
  for (size_t index = 0; index < font.glyphs.size(); ++index) {
    const GlyphCell cell = CellOf(font.glyphs[index], fontBottom);
    if (cell.width > columns || cell.height > rows) return index;
  }
  return std::nullopt;
}

bool DrawGlyphRecord(const Glyph& glyph, const GlyphCell& cell, GlyphRecord& record) {
  if (cell.width > kMaxGridSize || cell.height > kMaxGridSize) return false;
  record.width = cell.width;
  record.height = cell.height;
  const int32_t rowBytes = record.RowBytes();
  // Cleared first because pixels are only ORed in below.
  std::fill_n(record.bitmap.begin(), static_cast<size_t>(rowBytes) * cell.height, uint8_t{0});
  const Bitmap& b = glyph.bitmap;
  for (int32_t y = 0; y < b.height; ++y) {
    // Bitmap row y counts from the box's top; this turns it into a row above the cell's bottom.
    // Rows outside the cell are skipped, as happens when CellOf clamped the cell.
    const int32_t fromBottom = glyph.yOffset + (b.height - 1 - y) - cell.bottom;
    if (fromBottom < 0 || fromBottom >= cell.height) continue;
    uint8_t* row =
        record.bitmap.data() + static_cast<size_t>(cell.height - 1 - fromBottom) * rowBytes;
    for (int32_t x = 0; x < b.width; ++x) {
      const int32_t column = glyph.xOffset + x - cell.left;
      if (column < 0 || column >= cell.width || !b.Ink(x, y)) continue;
      row[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
  return true;
}

void StoreGlyphRecord(const GlyphRecord& record, const GlyphCell& cell, Glyph& glyph) {
  const Bitmap& old = glyph.bitmap;
  const Box recordBox{cell.left, cell.bottom, cell.left + record.width,
                      cell.bottom + record.height};
  Box ink;
  for (int32_t y = 0; y < record.height; ++y) {
    for (int32_t x = 0; x < record.width; ++x) {
      if (!RecordInk(record, x, y)) continue;
      const int32_t fx = cell.left + x;
      const int32_t fy = cell.bottom + (record.height - 1 - y);
      ink = Union(ink, Box{fx, fy, fx + 1, fy + 1});
    }
  }
  const Box oldBox{glyph.xOffset, glyph.yOffset, glyph.xOffset + old.width,
                   glyph.yOffset + old.height};
  // The part of the old box that the record still covers is kept even where it is blank, so a
  // record drawn and left alone rebuilds the same box.
  const Box box = Union(Intersection(oldBox, recordBox), ink);
  // A record widened from 8 to 10 columns adds 2 to the advance.
  glyph.advance += record.width - cell.width;
  if (box.Empty()) {
    // Nothing of the box is left and nothing was drawn: a box of no ink stays as it was.
    if (old.HasInk()) glyph.bitmap = Bitmap(0, 0);
    return;
  }
  Bitmap bitmap(box.right - box.left, box.top - box.bottom);
  for (int32_t y = 0; y < bitmap.height; ++y) {
    const int32_t fy = box.top - 1 - y;
    const int32_t recordY = record.height - 1 - (fy - cell.bottom);
    if (recordY < 0 || recordY >= record.height) continue;
    for (int32_t x = 0; x < bitmap.width; ++x) {
      const int32_t recordX = box.left + x - cell.left;
      if (recordX >= 0 && recordX < record.width && RecordInk(record, recordX, recordY))
        bitmap.SetInk(x, y, true);
    }
  }
  glyph.bitmap = std::move(bitmap);
  glyph.xOffset = box.left;
  glyph.yOffset = box.bottom;
}

}  // namespace vz
