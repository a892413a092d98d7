#pragma once
// What the OTB and pixel TTF writers share: the font's glyphs in sfnt order
// with their ink boxes on the baseline, the scale from pixels to font units,
// and the tables every sfnt needs (head, hhea, hmtx, maxp, OS/2, name, cmap,
// post) built from them.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/sfnt_file.h"
#include "model/font.h"
#include "model/result.h"

namespace vz {

// One glyph of the sfnt. Pixel coordinates: x from the origin rightwards, y
// upwards with y = 0 the first row above the baseline; boxes are half open.
struct SfntGlyph {
  int code = -1;           // our code; -1 for .notdef
  char32_t character = 0;  // its Unicode character (none for .notdef)
  int advance = 0;         // pixels
  bool hasInk = false;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // ink box, when hasInk
  // Bottom of the glyph's record: row r of its bitmap covers y = bottom + height - 1 - r.
  int bottom = 0;
};

struct SfntFont {
  std::vector<SfntGlyph> glyphs;  // glyph 0 is .notdef
  int pixelSize = 0;              // the em in pixels
  int unitsPerPixel = 1;          // a power of two
  int unitsPerEm = 0;             // pixelSize * unitsPerPixel
  int ascent = 0;                 // pixels above the baseline the cell reaches
  int descent = 0;                // pixels below it
  std::u32string family;          // never empty
  std::string postScriptName;     // printable ASCII without spaces
  bool fixedPitch = false;
};

// Glyph 0 is .notdef; then one glyph per code of FirstChar..LastChar that has
// a Unicode character and a width, in code order.
Result<SfntFont> DescribeSfntFont(const FontModel& font, const FontProperties& properties);

// Whether the pixel of glyph record `glyph` at column x, row r (0 = top) is set.
inline bool GlyphPixel(const GlyphRecord& glyph, int x, int row) {
  return (glyph.bitmap[static_cast<size_t>(row) * glyph.RowBytes() + x / 8] >> (7 - x % 8)) & 1;
}

// The tables both writers share. indexToLocFormat: 0 short, 1 long.
SfntTable BuildHead(const SfntFont& font, int indexToLocFormat);
SfntTable BuildHhea(const SfntFont& font);
SfntTable BuildHmtx(const SfntFont& font);
SfntTable BuildOs2(const SfntFont& font);
SfntTable BuildName(const SfntFont& font);
SfntTable BuildCmap(const SfntFont& font);
SfntTable BuildPost(const SfntFont& font);
// The tables every font we write has, in file order: head, hhea, hmtx, the
// given maxp, OS/2, name, cmap and post. The writer appends its glyph tables.
std::vector<SfntTable> BuildCommonTables(const SfntFont& font, int indexToLocFormat,
                                         SfntTable maxp);

}  // namespace vz
