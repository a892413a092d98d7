// The glyphs a font of another format holds: adding and removing one, and
// changing one's advance and offsets.
#include <algorithm>
#include <utility>

#include "editor/editor_internal.h"
#include "model/glyph_cell.h"

namespace vz {

int32_t GlyphEditor::AddGlyph(Glyph glyph) {
  if (!doc_.model) return -1;
  tools_.DropSelection();
  PushUndoSnapshot();
  LeaveGlyph();
  const int32_t code = doc_.InsertModelGlyph(std::move(glyph));
  // The steps taken stay with their glyphs, which moved one code up from here.
  undo_.GlyphInserted(code);
  ClearPreviewArea();
  currentGlyph_ = code;
  ShowGlyph(code);
  UpdateNavigationItems();
  UpdateCharSizeItems();
  return code;
}

void GlyphEditor::RemoveGlyph() {
  if (!doc_.model || doc_.model->font.glyphs.size() < 2) return;
  tools_.DropSelection();
  // Steps of the glyph removed would land on another one.
  ClearUndoHistory();
  doc_.EraseModelGlyph(currentGlyph_);
  ClearPreviewArea();
  currentGlyph_ = std::min(currentGlyph_, LastTableCode());
  ShowGlyph(currentGlyph_);
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

bool GlyphEditor::CellsFitFrom(int32_t bottom) const {
  return !FirstGlyphBeyond(doc_.model->font, bottom, layout_.GridColumns, layout_.GridRows);
}

void GlyphEditor::ShowAfterModelChange() {
  ClearPreviewArea();
  ShowGlyph(currentGlyph_);
  UpdateCharSizeItems();
}

bool GlyphEditor::SetGlyphMetrics(const GlyphMetrics& metrics) {
  if (!doc_.model) return false;
  constexpr int32_t kLimit = kMaxBitmapSide;
  for (const int32_t value : {metrics.advance, metrics.xOffset, metrics.yOffset}) {
    if (value < -kLimit || value > kLimit) return false;
  }
  if (metrics.advance < 0) return false;
  tools_.DropSelection();
  CommitGlyph(currentGlyph_);
  doc_.SettleRecord(currentGlyph_);
  ModelFont& model = *doc_.model;
  Glyph& glyph = model.font.glyphs[static_cast<size_t>(currentGlyph_)];
  const GlyphMetrics before{glyph.advance, glyph.xOffset, glyph.yOffset};
  glyph.advance = metrics.advance;
  glyph.xOffset = metrics.xOffset;
  glyph.yOffset = metrics.yOffset;
  const int32_t bottom = FontCellBottom(model.font);
  bool fits = true;
  if (bottom != model.cellBottom) {
    // Every record's cell starts at the font's bottom row: all of them go
    // back into the model before it moves, and are drawn afresh from there.
    doc_.SettleRecords();
    fits = CellsFitFrom(bottom);
  } else {
    const GlyphCell cell = CellOf(glyph, bottom);
    fits = cell.width <= layout_.GridColumns && cell.height <= layout_.GridRows;
  }
  if (fits) {
    model.cellBottom = bottom;
    // The steps taken hold cells as they were.
    ClearUndoHistory();
  } else {
    glyph.advance = before.advance;
    glyph.xOffset = before.xOffset;
    glyph.yOffset = before.yOffset;
  }
  ShowAfterModelChange();
  return fits;
}

bool GlyphEditor::SetFontDescent(int32_t descent) {
  if (!doc_.model) return false;
  tools_.DropSelection();
  CommitGlyph(currentGlyph_);
  ModelFont& model = *doc_.model;
  const int32_t before = model.font.descent;
  model.font.descent = descent;
  const int32_t bottom = FontCellBottom(model.font);
  if (bottom == model.cellBottom) return true;
  doc_.SettleRecords();
  const bool fits = CellsFitFrom(bottom);
  if (fits) {
    model.cellBottom = bottom;
    ClearUndoHistory();
  } else {
    model.font.descent = before;
  }
  ShowAfterModelChange();
  return fits;
}

}  // namespace vz
