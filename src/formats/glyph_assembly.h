#pragma once
// Puts glyphs read from another format onto our cells. Every reader turns its
// glyphs into SourceGlyphs and hands them here, so all formats agree on where
// a glyph lands, which code it takes and what is left out or cut.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/font_formats.h"

namespace vz {

// One glyph as a format describes it, relative to its origin on the baseline.
struct SourceGlyph {
  // Our code (0..255) when known, else -1 and `character` decides it.
  int code = -1;
  // Its Unicode character, or -1 when the font does not say.
  int32_t character = -1;
  int32_t width = 0;  // bitmap size in pixels
  int32_t height = 0;
  int32_t xOffset = 0;        // left edge of the bitmap from the origin
  int32_t yOffset = 0;        // bottom row of the bitmap from the baseline (negative below it)
  int32_t advance = 0;        // pen advance in pixels
  std::vector<uint8_t> rows;  // height rows, (width + 7) / 8 bytes each, MSB leftmost
};

struct SourceFont {
  std::vector<SourceGlyph> glyphs;
  FontProperties properties;  // baseline: the font's descent in rows
  int32_t ascent = 0;         // rows above the baseline the font claims
};

// Places the glyphs on cells: a glyph's record is its advance wide (at least
// its ink) and reaches from the cell's bottom, `baseline` rows below the
// baseline, to its topmost ink row. Refuses glyphs beyond maxColumns x maxRows
// with the ZVK reader's "does not fit" message for `path`.
Result<ImportedFont> AssembleFont(SourceFont source, const std::string& path, int maxColumns,
                                  int maxRows);

}  // namespace vz
