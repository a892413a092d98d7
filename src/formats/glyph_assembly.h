#pragma once
// Puts glyphs read from another format onto our cells. Every reader turns its
// glyphs into the font model and hands them here, so all formats agree on where
// a glyph lands, which code it takes and what is left out or cut.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/font_formats.h"
#include "model/bitmap_font.h"

namespace vz {

// Places the glyphs on cells, the ZVK view of a font: each glyph takes the
// Windows-1252 code of its character (or its position, in a font whose
// encoding is Windows-1252 or unknown); its record is its advance wide (at
// least its ink) and reaches from the cell's bottom, the font's descent below
// the baseline, to its topmost ink row. Refuses glyphs beyond maxColumns x maxRows
// with the ZVK reader's "does not fit" message for `path`.
Result<ImportedFont> AssembleFont(const BitmapFont& source, const std::string& path, int maxColumns,
                                  int maxRows);

}  // namespace vz
