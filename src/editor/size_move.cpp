// Changing the glyph box one column or row at a time, fitting it to the
// pixels, and shifting one glyph or the whole font by one pixel.
#include <array>

#include "editor/editor_internal.h"

namespace vz {

// Before the shift: move the drawing point, and widen or heighten the box when
// the pixels move towards its open side.
void GlyphEditor::PrepareShift(int32_t code, Direction direction) {
  GlyphRecord& glyph = doc_.font.GlyphTable[code];
  switch (direction) {
    case Direction::Left:
      glyphDrawX_ -= 1;
      break;
    case Direction::Right:
      glyphDrawX_ += 1;
      if (glyph.width < layout_.GridColumns) glyph.width += 1;
      break;
    case Direction::Up:
      glyphDrawY_ -= 1;
      if (glyph.height < layout_.GridRows) glyph.height += 1;
      break;
    case Direction::Down:
      glyphDrawY_ += 1;
      break;
  }
}

// After the shift: narrow or lower the box by the column or row that left it.
// True when the size changed.
bool GlyphEditor::ShrinkAfterShift(int32_t code, Direction direction) {
  GlyphRecord& glyph = doc_.font.GlyphTable[code];
  if (direction == Direction::Left && glyph.width > 1) {
    glyph.width -= 1;
    return true;
  }
  if (direction == Direction::Down && glyph.height > 1) {
    glyph.height -= 1;
    return true;
  }
  return false;
}

void GlyphEditor::MoveGlyph(Direction direction) {
  PushUndoSnapshot();
  PrepareShift(currentGlyph_, direction);
  ShiftGlyph(currentGlyph_);
  if (ShrinkAfterShift(currentGlyph_, direction)) DrawGlyphBounds(currentGlyph_);
  UpdateCharSizeItems();
}

// Grows the box by one column at its right edge or one row at its top; the
// new column or row comes from the preview.
void GlyphEditor::IncreaseBox(bool width) {
  int32_t& size = width ? Current().width : Current().height;
  const int32_t gridLimit = width ? layout_.GridColumns : layout_.GridRows;
  if (size >= gridLimit) return;
  PushUndoSnapshot();
  size += 1;
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  doc_.FontModified = true;
  (width ? can_.decreaseWidth : can_.decreaseHeight) = true;
  if (size == gridLimit) (width ? can_.increaseWidth : can_.increaseHeight) = false;
}

// Shrinks the box by one column or row; the item stays enabled until the box
// equals the extent the pixels use in that direction (a box already inside
// the ink keeps shrinking), and never goes below one.
void GlyphEditor::DecreaseBox(bool width) {
  int32_t& size = width ? Current().width : Current().height;
  if (size <= 1) return;
  PushUndoSnapshot();
  size -= 1;
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  int32_t usedWidth = 0;
  int32_t usedHeight = 0;
  MeasureGlyphExtent(usedWidth, usedHeight);
  const int32_t used = width ? usedWidth : usedHeight;
  doc_.FontModified = true;
  (width ? can_.increaseWidth : can_.increaseHeight) = true;
  if (size == used || size <= 1) (width ? can_.decreaseWidth : can_.decreaseHeight) = false;
}

void GlyphEditor::IncreaseWidth() {
  IncreaseBox(true);
}
void GlyphEditor::DecreaseWidth() {
  DecreaseBox(true);
}
void GlyphEditor::IncreaseHeight() {
  IncreaseBox(false);
}
void GlyphEditor::DecreaseHeight() {
  DecreaseBox(false);
}

void GlyphEditor::Resize() {
  int32_t usedWidth = 0;
  int32_t usedHeight = 0;
  MeasureGlyphExtent(usedWidth, usedHeight);
  GlyphRecord& glyph = Current();
  // One clear spacing column on the right, as a new glyph gets.
  glyph.width = usedWidth < layout_.GridColumns ? usedWidth + 1 : layout_.GridColumns;
  glyph.height = usedHeight;
  DrawGlyphBounds(currentGlyph_);
  UpdateCharSizeItems();
}

void GlyphEditor::ShiftGlyph(int32_t code) {
  const Geometry& g = layout_;
  // The preview, with its pending edits, goes into the record at its present size.
  CommitGlyph(code);
  ClearPreviewArea();

  const GlyphRecord& glyph = doc_.font.GlyphTable[code];
  const PackedSize size = PackedSizeOf(glyph.width, glyph.height);
  std::array<uint8_t, kGlyphBitmapBytes> staged;
  StageBottomFirst(glyph, size, staged.data());
  GxSetColor(InkColor);
  GxMoveTo(glyphDrawX_, glyphDrawY_);
  // Pixels pushed out of the preview are lost: there is no wrap-around.
  GxSetClip(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom);
  GxDrawMonoBitmap(staged.data(), size.rowBytes, size.rows);

  CommitGlyph(code);
  ShowGlyph(code);
  doc_.FontModified = true;
}

}  // namespace vz
