// The editor's screen buffers and the commands that fill the whole font.
#include "editor/glyph_editor.h"

#include <algorithm>

#include "editor/editor_internal.h"

namespace vz {

GlyphEditor::GlyphEditor(FontDocument& document) : doc_(document) {}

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
  const Geometry& g = layout_;
  // Text only adds ink, so once the preview is clear only what a glyph drew in
  // it is read and cleared again.
  ClearPreviewArea();
  const auto drawOne = [&](int32_t code) {
    GxMoveTo(g.PreviewLeft - leftOverhang, g.PreviewBottom);
    GxSetColor(InkColor);
    const uint8_t character = static_cast<uint8_t>(code);
    GxDrawText(&character, 1);
    int32_t minx = 0, maxx = -1, miny = 0, maxy = -1;
    if (GxGetTextInkBox(&minx, &maxx, &miny, &maxy) == 0) {
      minx = std::max(minx, g.PreviewLeft);
      maxx = std::min(maxx, g.PreviewRight);
      miny = std::max(miny, g.PreviewTop);
      maxy = std::min(maxy, g.PreviewBottom);
    }
    int32_t usedWidth = 0;
    int32_t usedHeight = 0;
    MeasureExtentWithin(minx, maxx, miny, maxy, usedWidth, usedHeight);
    FitAndCommitMeasured(code, usedWidth, usedHeight);
    if (minx <= maxx && miny <= maxy) {
      GxSetColor(PaperColor);
      GxFillRect(minx, maxx, miny, maxy);
    }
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
