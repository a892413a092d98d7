#pragma once
// Helpers shared by the editor's handler files; not part of the form's contract.
#include <cstdint>
#include <string>

#include "app/form1.h"

namespace vz {

// How many bytes a row and how many rows a record's bitmap takes for a given
// size. A size of 0 (only a damaged file brings one in) counts as 1, and the
// result never reaches past the record's 30 x 240 bytes.
struct PackedSize {
  int32_t rowBytes = 1;
  int32_t rows = 1;
};
PackedSize PackedSizeOf(int32_t width, int32_t height);

// The record's first rowBytes x rows bytes with the rows turned over, bottom
// row first, as the mono bitmap calls take them. The record is not touched.
void StageBottomFirst(const GlyphRecord& record, PackedSize size, uint8_t* out);

// Preview row y as it lies in a buffer's store, PreviewLeft first: `count`
// columns are in the buffer, the rest of the row (all of it for a row outside
// the buffer, or no buffer) reads as 0. Reading the store directly spares a
// call per pixel on screens of up to 240 x 240 cells.
struct PreviewRow {
  const uint8_t* values = nullptr;
  int32_t count = 0;
};
PreviewRow PreviewRowOf(const GxBufferView& buffer, const Geometry& g, int32_t y);

// Draws the record of `code` into the preview and the grid as a bitmap packed
// for packedWidth x packedHeight, with the bound lines of the record's present
// size; everything ShowGlyph does except noting the committed size.
void ShowGlyphPacked(TForm1& form, int32_t code, int32_t packedWidth, int32_t packedHeight);

// The platform's dialogs and pointer, tolerating a form made without a Ui (then
// a question counts as answered Yes: nobody is there to say No).
inline bool AskYesNo(const TForm1& form, const std::string& text) {
  if (form.platform().ui == nullptr) return true;
  return form.ui().MessageBox(MessageKind::Confirm, text) != MessageAnswer::No;
}
inline void SetPointer(const TForm1& form, CursorShape shape) {
  if (form.platform().ui != nullptr) form.ui().SetCursor(shape);
}
inline void RepaintPanelNow(const TForm1& form, const Panel& panel) {
  if (form.platform().ui != nullptr) form.ui().RepaintPanel(panel);
}

}  // namespace vz
