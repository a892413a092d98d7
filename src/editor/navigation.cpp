// Stepping to the neighbouring glyph, jumping to one, and picking one.
#include "editor/editor_internal.h"

namespace vz {

void GlyphEditor::Next() {
  // An Undo may have made a code outside the range current; never step off the table.
  if (CurrentGlyph >= 255) return;
  PushUndoSnapshot();
  CommitGlyph(CurrentGlyph);
  ClearPreviewArea();
  CurrentGlyph += 1;
  ShowGlyph(CurrentGlyph);
  flags_.prev = true;
  if (CurrentGlyph >= doc_.Model.LastChar) flags_.next = false;
  UpdateCharSizeItems();
}

void GlyphEditor::Prev() {
  if (CurrentGlyph <= 0) return;
  PushUndoSnapshot();
  CommitGlyph(CurrentGlyph);
  ClearPreviewArea();
  CurrentGlyph -= 1;
  ShowGlyph(CurrentGlyph);
  flags_.next = true;
  if (CurrentGlyph <= doc_.Model.FirstChar) flags_.prev = false;
  UpdateCharSizeItems();
}

void GlyphEditor::JumpTo(int32_t code) {
  PushUndoSnapshot();
  CommitGlyph(CurrentGlyph);
  CurrentGlyph = code;
  ShowGlyph(CurrentGlyph);
}

bool GlyphEditor::Pick(int32_t code) {
  PushUndoSnapshot();
  if (code < doc_.Model.FirstChar || code > doc_.Model.LastChar) return false;
  CommitGlyph(CurrentGlyph);
  CurrentGlyph = code;
  ShowGlyph(code);
  UpdateNavigationItems();
  UpdateCharSizeItems();
  return true;
}

}  // namespace vz
