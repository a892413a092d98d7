#pragma once
// A ZVK font is a view of the general font model: the codes of its range in
// Windows-1252, each glyph on the bottom-left corner of its cell, its advance
// its width. These turn one into the other where nothing is lost; the other
// way, a font that ZVK cannot hold all of, is the formats library's assembly.
#include "model/bitmap_font.h"
#include "model/font.h"

namespace vz {

// The glyphs of the range FirstChar..LastChar, each encoded by its code, with
// its Windows-1252 character where the code page has one; the properties as
// line metrics (descent = baseline; ascent: the tallest record above it).
BitmapFont FontFromZvk(const FontModel& font, const FontProperties& properties);

// The properties a ZVK file keeps, from the model's (baseline = descent,
// point size rounded to whole points).
FontProperties ZvkPropertiesOf(const BitmapFont& font);

}  // namespace vz
