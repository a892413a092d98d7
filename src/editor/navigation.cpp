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

// The glyph `step` from `code`: the table's next code in a ZVK font, the next
// in code order in a font of another format; -1 past the end.
int32_t GlyphEditor::Neighbour(int32_t code, int32_t step) const {
  if (doc_.model) return doc_.WalkFrom(code, step);
  const int32_t next = code + step;
  return next >= 0 && next <= LastTableCode() ? next : -1;
}

bool GlyphEditor::AtFirst(int32_t code) const {
  return doc_.model ? doc_.WalkFrom(code, -1) < 0 : code <= doc_.font.FirstChar;
}

bool GlyphEditor::AtLast(int32_t code) const {
  return doc_.model ? doc_.WalkFrom(code, 1) < 0 : code >= doc_.font.LastChar;
}

void GlyphEditor::Next() {
  // An Undo may have made a code outside the range current; never step off the table.
  const int32_t next = Neighbour(currentGlyph_, 1);
  if (next < 0) return;
  PushUndoSnapshot();
  LeaveGlyph();
  ClearPreviewArea();
  currentGlyph_ = next;
  ShowGlyph(currentGlyph_);
  can_.prev = true;
  if (AtLast(currentGlyph_)) can_.next = false;
  UpdateCharSizeItems();
}

void GlyphEditor::Prev() {
  const int32_t previous = Neighbour(currentGlyph_, -1);
  if (previous < 0) return;
  PushUndoSnapshot();
  LeaveGlyph();
  ClearPreviewArea();
  currentGlyph_ = previous;
  ShowGlyph(currentGlyph_);
  can_.next = true;
  if (AtFirst(currentGlyph_)) can_.prev = false;
  UpdateCharSizeItems();
}

void GlyphEditor::JumpTo(int32_t code) {
  PushUndoSnapshot();
  LeaveGlyph();
  currentGlyph_ = code;
  ShowGlyph(currentGlyph_);
}

void GlyphEditor::GoToFirst() {
  JumpTo(doc_.WalkFirst());
  can_.prev = false;
  can_.next = true;
  UpdateCharSizeItems();
}

void GlyphEditor::GoToLast() {
  JumpTo(doc_.WalkLast());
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
