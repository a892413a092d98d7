// The editor's screen buffers and the commands that fill the whole font.
#include "editor/glyph_editor.h"

#include "editor/editor_internal.h"

namespace vz {

GlyphEditor::GlyphEditor(FontDocument& document, const EditorBindings& bindings)
    : doc_(document), flags_(bindings) {}

void GlyphEditor::CreateScreen() {
  MainBuffer = GxCreateBuffer(Geo.ScreenWidth, Geo.ScreenHeight);
  GxOpenBuffer(MainBuffer);
  GxSyncColorTable();
  LayoutScreen();
}

void GlyphEditor::FreeScreen() {
  GxCloseBuffer();
  GxFreeBuffer(MainBuffer);
  MainBuffer = -1;
  FreeUndoBuffers();
}

void GlyphEditor::CopyScreenToWindow() {
  GxCopyToWindow(0, Geo.ScreenWidth - 1, 0, Geo.ScreenHeight - 1, 0, Geo.ScreenHeight - 1);
}

void GlyphEditor::BlankFont() {
  // Every glyph of a new font is the empty glyph the cleared preview fits to.
  ClearPreviewArea();
  FitAndCommitGlyph(0);
  for (int code = 1; code < 256; ++code) doc_.Model.GlyphTable[code] = doc_.Model.GlyphTable[0];
  CurrentGlyph = 65;
  ShowGlyph(65);
}

void GlyphEditor::DrawFontGlyphs(int32_t leftOverhang) {
  const auto drawOne = [&](int32_t code) {
    ClearPreviewArea();
    GxMoveTo(Geo.PreviewLeft - leftOverhang, Geo.PreviewBottom);
    GxSetColor(InkColor);
    const uint8_t character = static_cast<uint8_t>(code);
    GxDrawText(&character, 1);
    FitAndCommitGlyph(code);
  };
  // The space is fitted to half the underscore: the new font's underscore
  // first, not the one record 95 holds from the font before.
  drawOne(95);
  for (int32_t code = 0; code <= 255; ++code) drawOne(code);
}

void GlyphEditor::RestorePreviewSurroundings() {
  GxSetColor(BackgroundColor);
  GxFillRect(0, Geo.GridLeft - 2, 0, Geo.PreviewTop - 2);
  GxFillRect(Geo.PreviewRight + 2, Geo.GridLeft - 2, 0, Geo.PreviewBottom + 1);
  GxSetColor(GuideColor);
  GxDrawBox(Geo.PreviewLeft - 1, Geo.PreviewRight + 1, Geo.PreviewTop - 1, Geo.PreviewBottom + 1);
}

}  // namespace vz
