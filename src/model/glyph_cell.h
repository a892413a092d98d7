#pragma once
// Where the editor puts a glyph of any font on its grid. The editor edits
// records that sit on the grid's bottom-left corner; a glyph of the font model
// has a bitmap box, offsets from its origin and an advance. Its cell is the
// record: from the left of the origin or of the box, whichever lies further
// left, to the advance or the box's right; from the font's bottom row to the
// top of the box. Every glyph of a font shares that bottom row, so the
// baseline lies on one grid row for all of them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/bitmap_font.h"
#include "model/font.h"

namespace vz {

struct GlyphCell {
  int32_t left = 0;    // the record's first column from the origin
  int32_t bottom = 0;  // the record's bottom row from the baseline (the font's)
  int32_t width = 1;
  int32_t height = 1;
};

// The row every glyph's cell starts at: the font's descent, or the lowest
// bottom of any glyph's box when one reaches further down (never above the baseline).
int32_t FontCellBottom(const BitmapFont& font);

GlyphCell CellOf(const Glyph& glyph, int32_t fontBottom);

// The first glyph whose cell, its cells starting at `fontBottom`, is wider
// than `columns` or taller than `rows`; nullopt when every one fits.
std::optional<size_t> FirstGlyphBeyond(const BitmapFont& font, int32_t fontBottom, int32_t columns,
                                       int32_t rows);

// The record of the glyph's cell with its pixels. False, writing nothing, when
// the cell is larger than the record can hold.
bool DrawGlyphRecord(const Glyph& glyph, const GlyphCell& cell, GlyphRecord& record);

// The glyph takes the record's pixels back. Its box stays where it was as far
// as the record still covers it and grows to hold any ink beyond; a record
// made wider or narrower than the cell moves the advance as much. A record
// drawn from the glyph and not changed gives the glyph back as it was.
void StoreGlyphRecord(const GlyphRecord& record, const GlyphCell& cell, Glyph& glyph);

}  // namespace vz
