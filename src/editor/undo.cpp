// The undo and redo history: snapshots of the preview kept in the undo ring,
// and the Undo and Redo commands that walk them.
#include <memory>

#include "editor/editor_internal.h"

namespace vz {

void GlyphEditor::RebuildUndoRing(int32_t columns, int32_t rows) {
  undo_.Rebuild(columns, rows);
}

void GlyphEditor::ClearUndoHistory() {
  undo_.Clear();
}

void GlyphEditor::FreeUndoBuffers() {
  undo_.Free();
}

namespace {

// Copies the whole preview, with its uncommitted edits, into `snapshot` and
// notes the glyph it belongs to and that glyph's present size.
void TakeSnapshot(const Geometry& g, int32_t mainBuffer, int32_t code, const GlyphRecord& glyph,
                  UndoSnapshot& snapshot) {
  GxCopyBufferRegion(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom, 0,
                     g.GridRows - 1, mainBuffer, snapshot.buffer);
  snapshot.code = code;
  snapshot.width = glyph.width;
  snapshot.height = glyph.height;
}

}  // namespace

// Makes the state held in `snapshot` current: the glyph being left keeps its
// edits, the preview gets the snapshot's pixels, the record its size; a
// snapshot that holds the whole font gives every glyph back.
void GlyphEditor::RestoreSnapshot(const UndoSnapshot& snapshot) {
  const Geometry& g = layout_;
  if (snapshot.code != currentGlyph_) LeaveGlyph();
  GxCopyBufferRegion(0, g.GridColumns - 1, 0, g.GridRows - 1, g.PreviewLeft, g.PreviewBottom,
                     snapshot.buffer, mainBuffer_);
  currentGlyph_ = snapshot.code;
  doc_.font.GlyphTable[snapshot.code].width = snapshot.width;
  doc_.font.GlyphTable[snapshot.code].height = snapshot.height;
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  if (snapshot.font) RestoreWholeFont(*snapshot.font);
}

void GlyphEditor::PushUndoSnapshot() {
  UndoSnapshot* step = undo_.NextStep();
  if (step == nullptr) return;
  TakeSnapshot(layout_, mainBuffer_, currentGlyph_, Current(), *step);
}

void GlyphEditor::PushWholeFontSnapshot() {
  UndoSnapshot* step = undo_.NextStep();
  if (step == nullptr) return;
  TakeSnapshot(layout_, mainBuffer_, currentGlyph_, Current(), *step);
  step->font = std::make_shared<const BitmapFont>(FontNow());
}

void GlyphEditor::Undo() {
  if (!CanUndo()) return;

  if (!CanRedo()) {
    // The first Undo after a change keeps the present state for Redo.
    TakeSnapshot(layout_, mainBuffer_, currentGlyph_, Current(), undo_.KeepPresent());
  }
  const UndoSnapshot& back = undo_.StepBack();
  if (back.font) {
    // Going back over a whole-font change: the Redo that follows needs the
    // whole font as it is now, not the current glyph alone.
    if (UndoSnapshot* present = undo_.RedoTarget()) {
      present->font = std::make_shared<const BitmapFont>(FontNow());
    }
  }
  RestoreSnapshot(back);
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

void GlyphEditor::Redo() {
  if (!CanRedo()) return;
  bool atLimit = false;
  const UndoSnapshot* next = undo_.StepForward(atLimit);
  if (next == nullptr) return;

  RestoreSnapshot(*next);
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

}  // namespace vz
