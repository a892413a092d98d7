#pragma once
// What the zvk commands print of a font read whole in its own format.
#include <cstddef>
#include <optional>
#include <string>

#include "model/bitmap_font.h"

namespace vz::tool {

// Glyph count, characters, line metrics, style, charset and every property.
std::string FontText(const BitmapFont& font);

// The glyph a --glyph argument names: U+XXXX, #N (its place), or a glyph name.
std::optional<size_t> FindGlyph(const BitmapFont& font, const std::string& wanted);

// The glyph's characters, encoding, name, metrics, and rows of '#' and '.'.
std::string GlyphText(const Glyph& glyph, size_t index);

}  // namespace vz::tool
