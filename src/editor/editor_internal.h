#pragma once
// Helpers shared by the editor's files; not part of its interface.
#include <cstdint>
#include <string>

#include "editor/glyph_editor.h"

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

// The glyph panel's text for `code`: " ASCII 65 (41 hex) ".
std::string GlyphCaption(int32_t code);

}  // namespace vz
