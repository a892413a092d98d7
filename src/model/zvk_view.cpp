/*
 * Converts between the ZVK font model and the general bitmap font. FontFromZvk builds one glyph
 * for each code of the range, copies each record's bitmap into a cell clamped to the grid limit,
 * and derives the ascent from the tallest glyph. ZvkPropertiesOf goes the other way for the
 * properties only, undoing the scaling FontFromZvk applies.
 */
#include "model/zvk_view.h"

#include <algorithm>
#include <cstring>

#include "model/cp1252.h"

namespace vz {

BitmapFont FontFromZvk(const FontModel& font, const FontProperties& properties) {
  BitmapFont out;
  out.source.format = "zvk";
  out.charsetRegistry = "microsoft";
  out.charsetEncoding = "cp1252";
  out.family = properties.family;
  out.descent = properties.baseline;
  out.pixelSize = properties.pixelSize;
  // The model counts tenths of a point: 12 points become 120.
  out.pointSize = properties.pointSize * 10;
  out.resolutionX = properties.resolution;
  out.resolutionY = properties.resolution;
  int tallest = 0;
  out.glyphs.reserve(static_cast<size_t>(font.LastChar - font.FirstChar + 1));
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[static_cast<size_t>(code)];
    Glyph glyph;
    const int32_t width = std::clamp(record.width, 0, kMaxGridSize);
    const int32_t height = std::clamp(record.height, 0, kMaxGridSize);
    glyph.bitmap = Bitmap(width, height);
    if (!glyph.bitmap.rows.empty())
      std::memcpy(glyph.bitmap.rows.data(), record.bitmap.data(), glyph.bitmap.rows.size());
    glyph.bitmap.ClearPadding();
    // The glyph's bottom lies `baseline` pixels below the line: a baseline of 3 gives yOffset -3.
    glyph.yOffset = -properties.baseline;
    glyph.advance = width;
    glyph.encoding = code;
    if (std::optional<char32_t> ch = Cp1252Character(static_cast<uint8_t>(code)))
      glyph.codePoints.push_back(*ch);
    tallest = std::max(tallest, height);
    out.glyphs.push_back(std::move(glyph));
  }
  // Floored at 0: tallest 16 with baseline 4 gives ascent 12, and a baseline of 20 gives 0.
  out.ascent = std::max(0, tallest - properties.baseline);
  return out;
}

FontProperties ZvkPropertiesOf(const BitmapFont& font) {
  FontProperties properties;
  properties.family = font.family;
  properties.baseline = std::clamp(font.descent, 0, kMaxGridSize);
  // Rounded to the nearest point: 125 tenths give 13 and 124 give 12; zero or negative gives 0.
  properties.pointSize = font.pointSize > 0 ? (font.pointSize + 5) / 10 : 0;
  // The vertical resolution is preferred; the horizontal one is used when it is not positive.
  properties.resolution = font.resolutionY > 0 ? font.resolutionY : font.resolutionX;
  properties.pixelSize = font.pixelSize;
  return properties;
}

}  // namespace vz
