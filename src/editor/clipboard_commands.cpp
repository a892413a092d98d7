// Cut, Copy, Paste, Clear and Restore: commands on the current glyph's pixels
// as a whole. None of them changes the glyph's size.
#include "editor/editor_internal.h"

namespace vz {

void GlyphEditor::CopyToClipboard() {
  // A clipboard that cannot be written is not reported; the command goes on.
  GxCopyToClipboard(layout_.PreviewLeft, layout_.PreviewRight, layout_.PreviewTop, layout_.PreviewBottom);
}

// Empties the preview and stores the empty glyph at its present size.
void GlyphEditor::ClearCurrentGlyph() {
  ClearPreviewArea();
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  doc_.FontModified = true;
}

void GlyphEditor::Cut() {
  PushUndoSnapshot();
  CopyToClipboard();
  ClearCurrentGlyph();
}

void GlyphEditor::Clear() {
  PushUndoSnapshot();
  ClearCurrentGlyph();
}

void GlyphEditor::Paste() {
  constexpr int32_t kKeepEditorPalette = 1;
  PushUndoSnapshot();
  // When nothing can be pasted the preview stays as it is and is committed
  // all the same. Only ink-coloured pixels inside the glyph box survive the commit.
  GxPasteFromClipboard(layout_.PreviewLeft, layout_.PreviewRight, layout_.PreviewTop, layout_.PreviewBottom,
                       kKeepEditorPalette);
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  doc_.FontModified = true;
}

void GlyphEditor::Restore() {
  // The edits thrown away here stay reachable through Undo.
  PushUndoSnapshot();
  // The record's bitmap is still packed for the size it was committed with;
  // the glyph keeps its present size.
  ShowGlyphPacked(currentGlyph_, committedWidth_, committedHeight_);
  doc_.FontModified = true;
}

}  // namespace vz
