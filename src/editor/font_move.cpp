// Global Move: every glyph of the range shifted by one pixel. Only the current
// glyph is seen at the end, so the others are not drawn on the screen: each
// goes through a bit picture of the preview that takes the steps the drawn
// move takes (show, commit at the new size, draw one pixel over inside the
// preview, commit, show, commit at the shrunk size), so every record comes out
// byte for byte as it would from the screen.
#include <algorithm>
#include <array>
#include <cstring>

#include "editor/editor_internal.h"

namespace vz {
namespace {

// The preview's ink as bits: row 0 is the bottom row; byte 1 of a row holds
// columns 0-7, leftmost in bit 7, with a spare byte on either side.
class PreviewBits {
 public:
  PreviewBits(int32_t columns, int32_t rows)
      : columns_(std::clamp(columns, 0, kMaxGridSize)), rows_(std::clamp(rows, 0, kMaxGridSize)) {}

  void Clear() { bits_.fill(0); }

  // As GxDrawMonoBitmap of the staged record with its lower-left pixel at
  // (dx, dy) from the preview's, clipped to the preview's rows. |dx| < 8. Bits
  // that land left or right of the preview stay in the spare bytes and beyond
  // the columns Read takes, which is as good as clipped.
  void Draw(const GlyphRecord& record, PackedSize size, int32_t dx, int32_t dy) {
    for (int32_t j = 0; j < size.rows; ++j) {
      const int32_t y = j + dy;
      if (y < 0 || y >= rows_) continue;
      const uint8_t* source =
          record.bitmap.data() + static_cast<size_t>(size.rows - 1 - j) * size.rowBytes;
      uint8_t* line = Row(y);
      for (int32_t b = 0; b < size.rowBytes; ++b) {
        const int32_t at = 8 * b + dx + 8;  // bit offset from the left spare byte
        const int32_t shift = at % 8;
        line[at / 8] |= static_cast<uint8_t>(source[b] >> shift);
        if (shift != 0) line[at / 8 + 1] |= static_cast<uint8_t>(source[b] << (8 - shift));
      }
    }
  }

  // As CommitGlyph's read: the packed rows from the preview's lower-left,
  // clear beyond the preview's whole bytes and rows; the rest of the record stays.
  void Read(GlyphRecord& record, PackedSize size) const {
    const int32_t readBytes = std::min(size.rowBytes, columns_ / 8);
    const int32_t readRows = std::min(size.rows, rows_);
    for (int32_t j = 0; j < size.rows; ++j) {
      uint8_t* target =
          record.bitmap.data() + static_cast<size_t>(size.rows - 1 - j) * size.rowBytes;
      std::memset(target, 0, static_cast<size_t>(size.rowBytes));
      if (j < readRows && readBytes > 0) {
        std::memcpy(target, Row(j) + 1, static_cast<size_t>(readBytes));
      }
    }
  }

 private:
  static constexpr int32_t kStride = kMaxGridSize / 8 + 2;

  uint8_t* Row(int32_t y) { return bits_.data() + static_cast<size_t>(y) * kStride; }
  const uint8_t* Row(int32_t y) const { return bits_.data() + static_cast<size_t>(y) * kStride; }

  int32_t columns_;
  int32_t rows_;
  std::array<uint8_t, kStride * kMaxGridSize> bits_{};
};

}  // namespace

void GlyphEditor::MoveFont(Direction direction, const std::function<void()>& beforeEach) {
  ClearUndoHistory();
  // Pending edits of the current glyph take part in the move.
  CommitGlyph(currentGlyph_);
  const Geometry& g = layout_;
  // A commit with no buffer to read leaves the record as it was.
  const bool readable = GxGetActiveBuffer() >= 0;
  PreviewBits preview(g.GridColumns, g.GridRows);
  const auto commit = [&](GlyphRecord& glyph) {
    if (readable) preview.Read(glyph, PackedSizeOf(glyph.width, glyph.height));
  };
  const auto show = [&](const GlyphRecord& glyph, int32_t dx, int32_t dy) {
    preview.Clear();
    preview.Draw(glyph, PackedSizeOf(glyph.width, glyph.height), dx, dy);
  };
  for (int32_t code = doc_.font.FirstChar; code <= doc_.font.LastChar; ++code) {
    if (beforeEach) beforeEach();
    GlyphRecord& glyph = doc_.font.GlyphTable[code];
    show(glyph, 0, 0);
    glyphPanelText_ = CaptionOf(code);
    glyphDrawX_ = g.PreviewLeft;
    glyphDrawY_ = g.PreviewBottom;
    PrepareShift(code, direction);
    // The shift: the preview into the record at its new size, drawn again one
    // pixel over (pixels pushed out are lost), read back and shown.
    commit(glyph);
    show(glyph, glyphDrawX_ - g.PreviewLeft, g.PreviewBottom - glyphDrawY_);
    commit(glyph);
    show(glyph, 0, 0);
    doc_.FontModified = true;
    ShrinkAfterShift(code, direction);
    commit(glyph);
    if (code != currentGlyph_) doc_.SettleRecord(code);
  }
  ShowGlyph(currentGlyph_);
}

}  // namespace vz
