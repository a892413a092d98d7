// Scale by two and by a half, nearest pixel, about the origin.
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "transform/glyph_box.h"
#include "transform/glyph_transforms.h"

namespace vz {
namespace {

int FloorDiv(int a, int b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
int CeilDiv(int a, int b) {
  return -FloorDiv(-a, b);
}
// A length or position halved the way the glyphs' pixels are: pixel 2X is kept.
int HalfUp(int value) {
  return CeilDiv(value, 2);
}

// Each bit of a byte doubled: the sixteen bits of the doubled byte.
uint16_t DoubledBits(uint8_t byte) {
  static const std::array<uint16_t, 256> table = [] {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned wide = 0;
      for (int b = 0; b < 8; ++b) {
        if ((i >> b) & 1) wide |= 3u << (2 * b);
      }
      t[i] = static_cast<uint16_t>(wide);
    }
    return t;
  }();
  return table[byte];
}

Status Double(Glyph& glyph) {
  const Bitmap& src = glyph.bitmap;
  if (Status size = CheckSize(glyph, 2L * src.width, 2L * src.height); !size) return size;
  Bitmap out(2 * src.width, 2 * src.height);
  const int outBytes = out.RowBytes();
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* in = src.Row(y);
    uint8_t* row = out.Row(2 * y);
    for (int i = 0; i < src.RowBytes(); ++i) {
      const uint16_t wide = DoubledBits(in[i]);
      row[2 * i] = static_cast<uint8_t>(wide >> 8);
      if (2 * i + 1 < outBytes) row[2 * i + 1] = static_cast<uint8_t>(wide);
    }
    std::copy(row, row + outBytes, out.Row(2 * y + 1));
  }
  glyph.bitmap = std::move(out);
  glyph.xOffset *= 2;
  glyph.yOffset *= 2;
  glyph.advance *= 2;  // the em doubles too: the scalable width stays
  return {};
}

// The pixel at (X, Y) is the one that was at (2X, 2Y), so halving a doubled
// glyph gives it back.
Status Halve(Glyph& glyph) {
  const Bitmap& src = glyph.bitmap;
  const int left = CeilDiv(glyph.xOffset, 2);
  const int right = FloorDiv(glyph.xOffset + src.width - 1, 2) + 1;
  const int bottom = CeilDiv(glyph.yOffset, 2);
  const int top = FloorDiv(glyph.yOffset + src.height - 1, 2) + 1;
  Bitmap out(std::max(0, right - left), std::max(0, top - bottom));
  const int srcTop = glyph.yOffset + src.height - 1;  // the top row's y
  for (int row = 0; row < out.height; ++row) {
    const uint8_t* in = src.Row(srcTop - 2 * (top - 1 - row));
    for (int x = 0; x < out.width; ++x) {
      const int column = 2 * (left + x) - glyph.xOffset;
      if ((in[column / 8] >> (7 - column % 8)) & 1) {
        out.Row(row)[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  glyph.bitmap = std::move(out);
  glyph.xOffset = left;
  glyph.yOffset = bottom;
  glyph.advance = HalfUp(glyph.advance);
  return {};
}

// The numeric properties that are lengths in pixels (or in tenths of them).
constexpr std::array<const char*, 19> kLengthProperties = {
    "PIXEL_SIZE",     "POINT_SIZE",       "AVERAGE_WIDTH",      "QUAD_WIDTH",
    "X_HEIGHT",       "CAP_HEIGHT",       "UNDERLINE_POSITION", "UNDERLINE_THICKNESS",
    "FONT_ASCENT",    "FONT_DESCENT",     "MIN_SPACE",          "NORM_SPACE",
    "MAX_SPACE",      "END_SPACE",        "FIGURE_WIDTH",       "SUPERSCRIPT_SIZE",
    "SUBSCRIPT_SIZE", "STRIKEOUT_ASCENT", "STRIKEOUT_DESCENT"};

int ScaleLength(int value, int parameter) {
  return parameter == kScaleDouble ? 2 * value : HalfUp(value);
}

// A decimal word scaled; anything else is left as it was.
std::string ScaleWord(const std::string& word, int parameter) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [next, error] = std::from_chars(word.data(), end, value);
  if (word.empty() || error != std::errc() || next != end) return word;
  return std::to_string(ScaleLength(value, parameter));
}

// The pixel size, point size and average width fields of an XLFD name.
std::string ScaleXlfd(const std::string& name, int parameter) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t dash = name.find('-'); dash != std::string::npos; dash = name.find('-', start)) {
    fields.push_back(name.substr(start, dash - start));
    start = dash + 1;
  }
  fields.push_back(name.substr(start));
  if (fields.size() != 15 || !fields[0].empty()) return name;
  for (const size_t field : {7u, 8u, 12u}) fields[field] = ScaleWord(fields[field], parameter);
  std::string scaled;
  for (size_t i = 0; i < fields.size(); ++i) scaled += (i ? "-" : "") + fields[i];
  return scaled;
}

}  // namespace

Status Scale(Glyph& glyph, const TransformContext& context) {
  return context.parameter == kScaleDouble ? Double(glyph) : Halve(glyph);
}

void ScaleFontMetrics(BitmapFont& font, int parameter) {
  if (parameter == kScaleDouble) {
    font.ascent *= 2;
    font.descent *= 2;
  } else {
    // The rows the halved glyphs keep: pixel 2Y of each.
    font.ascent = HalfUp(font.ascent);
    font.descent = FloorDiv(font.descent, 2);
  }
  font.pixelSize = ScaleLength(font.pixelSize, parameter);
  font.pointSize = ScaleLength(font.pointSize, parameter);
  for (FontProperty& property : font.properties) {
    if (property.isString) continue;
    for (const char* name : kLengthProperties) {
      if (property.name == name) property.value = ScaleWord(property.value, parameter);
    }
  }
  font.fontName = ScaleXlfd(font.fontName, parameter);
}

}  // namespace vz
