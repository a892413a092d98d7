#pragma once
// The font as the editor holds it in memory: 256 glyph records and the range
// of codes that belongs to the font.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vz {

constexpr int kGlyphBitmapBytes = 7200;  // 30 bytes a row x 240 rows
constexpr int kMaxGridSize = 240;

// One glyph: rows top to bottom, (width + 7) / 8 bytes a row without gaps,
// most significant bit leftmost, 1 = set.
struct GlyphRecord {
  int32_t width = 0;
  int32_t height = 0;
  std::array<uint8_t, kGlyphBitmapBytes> bitmap{};

  int RowBytes() const { return (width + 7) / 8; }
};

struct FontModel {
  // On the heap: a font is 1.8 MB, too large to pass around on a thread's stack.
  std::vector<GlyphRecord> GlyphTable = std::vector<GlyphRecord>(256);
  int32_t FontCharCount = 96;
  int32_t FirstChar = 32;
  int32_t LastChar = 127;

  // 96 -> 32..127, 256 -> 0..255.
  void SetRange(int charCount) {
    FontCharCount = charCount == 256 ? 256 : 96;
    FirstChar = FontCharCount == 256 ? 0 : 32;
    LastChar = FontCharCount == 256 ? 255 : 127;
  }
};

// What other formats need to know of a font beyond its glyphs. A ZVK glyph
// sits on the bottom-left corner of its cell; `baseline` says how many rows of
// the cell lie below the baseline (the descent).
struct FontProperties {
  std::string family;      // empty: not known
  int32_t baseline = 0;    // rows below the baseline, 0..kMaxGridSize
  int32_t pointSize = 0;   // the size it was made at, 0 when not known
  int32_t resolution = 0;  // dots per inch the point size refers to, 0 when not known
  int32_t pixelSize = 0;   // the pixel size (em height), 0 when not known

  bool operator==(const FontProperties&) const = default;
};

}  // namespace vz
