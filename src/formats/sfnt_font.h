#pragma once
// What the OTB and pixel TTF writers share: the font's glyphs in sfnt order
// with their ink boxes on the baseline, the characters the cmap gives them,
// the scale from pixels to font units, and the tables every sfnt needs (head,
// hhea, hmtx, maxp, OS/2, name, cmap, post) built from them.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/sfnt_file.h"
#include "model/bitmap_font.h"
#include "model/font.h"
#include "model/result.h"

namespace vz {

// The most glyphs an sfnt holds, .notdef included.
constexpr size_t kMaxSfntGlyphs = 0xFFFF;

// One glyph of the sfnt. Pixel coordinates: x from the origin rightwards, y
// upwards with y = 0 the first row above the baseline; boxes are half open.
struct SfntGlyph {
  const Glyph* source = nullptr;     // null for the .notdef we add
  std::vector<char32_t> characters;  // what the cmap maps to it
  std::string name;                  // a valid PostScript glyph name
  int advance = 0;                   // pixels
  bool hasInk = false;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // ink box, when hasInk

  // Whether the pixel at (x, y) from the origin is ink.
  bool Ink(int x, int y) const;
};

struct SfntFont {
  std::vector<SfntGlyph> glyphs;  // glyph 0 is .notdef
  int pixelSize = 0;              // the em in pixels
  int unitsPerPixel = 1;          // a power of two
  int unitsPerEm = 0;             // pixelSize * unitsPerPixel
  int ascent = 0;                 // the font's line: pixels above the baseline
  int descent = 0;                // pixels below it
  std::u32string family;          // never empty
  std::u32string style;           // "Regular", "Bold", "Light Italic"...
  std::u32string ribbiStyle;      // the style within Regular/Bold/Italic/Bold Italic
  std::string postScriptName;     // printable ASCII without spaces
  std::u32string copyright;
  int weightClass = 400;  // OS/2 usWeightClass
  bool italic = false;
  bool oblique = false;
  bool fixedPitch = false;
  bool glyphNames = false;  // the post table names every glyph
};

// Glyph 0 is .notdef (the font's own when its first glyph is an unmapped
// ".notdef", else a blank one no character reaches); then every glyph of
// the font in its own order. Refuses what no sfnt can hold (more glyphs than
// 65,535, sizes beyond 16-bit units).
Result<SfntFont> DescribeSfntFont(const BitmapFont& font);

// The ZVK font as the model, its empty zero-width records (absent codes) left out.
BitmapFont ZvkFontForSfnt(const FontModel& font, const FontProperties& properties);

// What an sfnt written from `font` cannot hold, one line each.
std::vector<std::string> SfntLosses(const BitmapFont& font);

// The tables both writers share. indexToLocFormat: 0 short, 1 long.
SfntTable BuildHead(const SfntFont& font, int indexToLocFormat);
SfntTable BuildHhea(const SfntFont& font);
SfntTable BuildHmtx(const SfntFont& font);
SfntTable BuildOs2(const SfntFont& font);
SfntTable BuildName(const SfntFont& font);
SfntTable BuildCmap(const SfntFont& font);
SfntTable BuildPost(const SfntFont& font);
// The tables every font we write has: head, hhea, hmtx, the given maxp,
// OS/2, name, cmap and post. The writer appends its glyph tables.
std::vector<SfntTable> BuildCommonTables(const SfntFont& font, int indexToLocFormat,
                                         SfntTable maxp);

}  // namespace vz
