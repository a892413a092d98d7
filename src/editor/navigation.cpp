// Stepping to the neighbouring glyph, jumping to one, and picking one.
#include "editor/editor_internal.h"

namespace vz {

int32_t GlyphEditor::LastTableCode() const {
  return static_cast<int32_t>(doc_.font.GlyphTable.size()) - 1;
}

void GlyphEditor::LeaveGlyph() {
  CommitGlyph(currentGlyph_);
  doc_.SettleRecord(currentGlyph_);
}

void GlyphEditor::Next() {
  // An Undo may have made a code outside the range current; never step off the table.
  if (currentGlyph_ >= LastTableCode()) return;
  PushUndoSnapshot();
  LeaveGlyph();
  ClearPreviewArea();
  currentGlyph_ += 1;
  ShowGlyph(currentGlyph_);
  can_.prev = true;
  if (currentGlyph_ >= doc_.font.LastChar) can_.next = false;
  UpdateCharSizeItems();
}

void GlyphEditor::Prev() {
  if (currentGlyph_ <= 0) return;
  PushUndoSnapshot();
  LeaveGlyph();
  ClearPreviewArea();
  currentGlyph_ -= 1;
  ShowGlyph(currentGlyph_);
  can_.next = true;
  if (currentGlyph_ <= doc_.font.FirstChar) can_.prev = false;
  UpdateCharSizeItems();
}

void GlyphEditor::JumpTo(int32_t code) {
  PushUndoSnapshot();
  LeaveGlyph();
  currentGlyph_ = code;
  ShowGlyph(currentGlyph_);
}

void GlyphEditor::GoToFirst() {
  JumpTo(doc_.font.FirstChar);
  can_.prev = false;
  can_.next = true;
  UpdateCharSizeItems();
}

void GlyphEditor::GoToLast() {
  JumpTo(doc_.font.LastChar);
  can_.prev = true;
  can_.next = false;
  UpdateCharSizeItems();
}

bool GlyphEditor::Pick(int32_t code) {
  PushUndoSnapshot();
  if (code < doc_.font.FirstChar || code > doc_.font.LastChar) return false;
  LeaveGlyph();
  currentGlyph_ = code;
  ShowGlyph(code);
  UpdateNavigationItems();
  UpdateCharSizeItems();
  return true;
}

}  // namespace vz
