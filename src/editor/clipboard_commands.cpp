// Cut, Copy, Paste, Clear and Restore: commands on the current glyph's pixels
// as a whole. None of them changes the glyph's size.
#include "editor/editor_internal.h"

namespace vz {

namespace {

void CopyPreviewToClipboard(const Geometry& g) {
  // A clipboard that cannot be written is not reported; the command goes on.
  GxCopyToClipboard(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom);
}

// Empties the preview and stores the empty glyph at its present size.
void ClearCurrentGlyph(TForm1& form) {
  form.ClearPreviewArea();
  form.CommitGlyph(form.CurrentGlyph);
  form.ShowGlyph(form.CurrentGlyph);
  form.FontModified = true;
}

}  // namespace

void TForm1::Copy1Click() { CopyPreviewToClipboard(Geo); }

void TForm1::Cut1Click() {
  PushUndoSnapshot();
  CopyPreviewToClipboard(Geo);
  ClearCurrentGlyph(*this);
}

void TForm1::Clear1Click() {
  PushUndoSnapshot();
  ClearCurrentGlyph(*this);
}

void TForm1::Paste1Click() {
  constexpr int32_t kKeepEditorPalette = 1;
  PushUndoSnapshot();
  // When nothing can be pasted the preview stays as it is and is committed
  // all the same. Only ink-coloured pixels inside the glyph box survive the commit.
  GxPasteFromClipboard(Geo.PreviewLeft, Geo.PreviewRight, Geo.PreviewTop, Geo.PreviewBottom,
                       kKeepEditorPalette);
  CommitGlyph(CurrentGlyph);
  ShowGlyph(CurrentGlyph);
  FontModified = true;
}

void TForm1::Restore1Click() {
  // The edits thrown away here stay reachable through Undo.
  PushUndoSnapshot();
  // The record's bitmap is still packed for the size it was committed with;
  // the glyph keeps its present size.
  ShowGlyphPacked(*this, CurrentGlyph, CommittedWidth, CommittedHeight);
  FontModified = true;
}

}  // namespace vz
