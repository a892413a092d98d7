// The editor's screen buffers and the commands that fill the whole font.
#include "editor/glyph_editor.h"

#include "editor/editor_internal.h"

namespace vz {

GlyphEditor::GlyphEditor(FontDocument& document, const EditorBindings& bindings)
    : doc_(document), flags_(bindings) {}

void GlyphEditor::SetScreenSize(int32_t width, int32_t height) {
  layout_.ScreenWidth = width;
  layout_.ScreenHeight = height;
}

void GlyphEditor::MakeCurrent(int32_t code) {
  currentGlyph_ = code;
  ShowGlyph(code);
}

GxBufferView GlyphEditor::Picture() const {
  return mainBuffer_ >= 0 ? GxGetBufferView(mainBuffer_) : GxBufferView{};
}

void GlyphEditor::CreateScreen() {
  mainBuffer_ = GxCreateBuffer(layout_.ScreenWidth, layout_.ScreenHeight);
  GxOpenBuffer(mainBuffer_);
  GxSyncColorTable();
  LayoutScreen();
}

void GlyphEditor::FreeScreen() {
  GxCloseBuffer();
  GxFreeBuffer(mainBuffer_);
  mainBuffer_ = -1;
  FreeUndoBuffers();
}

void GlyphEditor::CopyScreenToWindow() {
  GxCopyToWindow(0, layout_.ScreenWidth - 1, 0, layout_.ScreenHeight - 1, 0,
                 layout_.ScreenHeight - 1);
}

void GlyphEditor::BlankFont() {
  // Every glyph of a new font is the empty glyph the cleared preview fits to.
  ClearPreviewArea();
  FitAndCommitGlyph(0);
  doc_.font.GlyphTable.Fill(doc_.font.GlyphTable[0]);
  MakeCurrent(65);
}

void GlyphEditor::DrawFontGlyphs(int32_t leftOverhang) {
  const auto drawOne = [&](int32_t code) {
    ClearPreviewArea();
    GxMoveTo(layout_.PreviewLeft - leftOverhang, layout_.PreviewBottom);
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
  GxFillRect(0, layout_.GridLeft - 2, 0, layout_.PreviewTop - 2);
  GxFillRect(layout_.PreviewRight + 2, layout_.GridLeft - 2, 0, layout_.PreviewBottom + 1);
  GxSetColor(GuideColor);
  GxDrawBox(layout_.PreviewLeft - 1, layout_.PreviewRight + 1, layout_.PreviewTop - 1,
            layout_.PreviewBottom + 1);
}

}  // namespace vz
