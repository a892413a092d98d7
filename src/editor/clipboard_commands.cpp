// Cut, Copy, Paste, Clear and Restore: commands on the current glyph's pixels
// as a whole, or on the selection when there is one (editor/tools). None of
// them changes the glyph's size.
#include "editor/editor_internal.h"

namespace vz {

void GlyphEditor::CopyToClipboard() {
  if (tools_.CopySelection()) return;
  // A clipboard that cannot be written is not reported; the command goes on.
  GxCopyToClipboard(layout_.PreviewLeft, layout_.PreviewRight, layout_.PreviewTop,
                    layout_.PreviewBottom);
}

// Empties the preview and stores the empty glyph at its present size.
void GlyphEditor::ClearCurrentGlyph() {
  ClearPreviewArea();
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  doc_.FontModified = true;
}

void GlyphEditor::Cut() {
  if (tools_.CutSelection()) return;
  PushUndoSnapshot();
  CopyToClipboard();
  ClearCurrentGlyph();
}

void GlyphEditor::Clear() {
  if (tools_.ClearSelection()) return;
  PushUndoSnapshot();
  ClearCurrentGlyph();
}

bool GlyphEditor::Paste() {
  if (tools_.PasteSelection()) return true;
  // Nothing changes, not even a pending edit, when there is nothing to paste.
  std::vector<uint8_t> picture;
  if (GxReadClipboardPicture(picture, InkColor, PaperColor) != 0) return false;
  PushUndoSnapshot();
  // Only ink-coloured pixels inside the glyph box survive the commit.
  GxPasteDib(picture, layout_.PreviewLeft, layout_.PreviewRight, layout_.PreviewTop,
             layout_.PreviewBottom);
  CommitGlyph(currentGlyph_);
  ShowGlyph(currentGlyph_);
  doc_.FontModified = true;
  return true;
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
