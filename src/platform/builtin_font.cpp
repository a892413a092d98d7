/*
 * Draws and measures the built-in font. Glyph produces each code's 16-row mark, the metric calls
 * report the fixed 8-pixel cell, and DrawText paints glyphs into an 8-bit target whose rows are
 * stored bottom-up.
 */
#include "platform/builtin_font.h"

#include <algorithm>

namespace vz {

std::array<uint8_t, BuiltinFont::kCellHeight> BuiltinFont::Glyph(uint8_t code) {
  std::array<uint8_t, kCellHeight> rows{};
  if (code <= 32 || code == 127) return rows;
  // Rows 2 and 11 draw the frame's top and bottom. Rows 3 to 10 each show one bit of the code:
  // 0x5C when the bit is set, 0x40 (the left side alone) when it is clear, so 'A' (65) fills rows
  // 3 and 9.
  rows[2] = 0x7E;
  rows[11] = 0x7E;
  for (int bit = 0; bit < 8; ++bit) rows[3 + bit] = (code >> bit & 1) ? 0x5C : 0x40;
  return rows;
}

TextMetric BuiltinFont::Metrics() const {
  TextMetric metric;
  metric.height = kCellHeight;
  metric.ascent = kAscent;
  metric.descent = kCellHeight - kAscent;
  metric.aveCharWidth = kCellWidth;
  metric.maxCharWidth = kCellWidth;
  return metric;
}

bool BuiltinFont::AbcWidths(int first, int last, AbcWidth* out) const {
  // `out` must hold last - first + 1 entries; when last < first nothing is written.
  for (int code = first; code <= last; ++code) out[code - first] = {0, kCellWidth, 0};
  return true;
}

int BuiltinFont::TextExtent(const uint8_t*, int count) const {
  return std::max(count, 0) * kCellWidth;
}

void BuiltinFont::DrawText(const PixelTarget& target, int x, int y, const uint8_t* text, int count,
                           uint8_t color) const {
  if (!target.bits || !text) return;
  for (int i = 0; i < count; ++i) {
    const auto glyph = Glyph(text[i]);
    // Computed in 64 bits, so a large x or count cannot overflow the pixel position.
    const int64_t left = int64_t{x} + int64_t{i} * kCellWidth;
    for (int row = 0; row < kCellHeight; ++row) {
      const int64_t py = int64_t{y} + row;
      if (py < 0 || py >= target.height || glyph[row] == 0) continue;
      // Target rows lie bottom-up: with height 100, py 0 is the last row in memory.
      uint8_t* line = target.bits + (target.height - 1 - py) * int64_t{target.stride};
      for (int col = 0; col < kCellWidth; ++col) {
        const int64_t px = left + col;
        // Only set bits are painted; clear bits leave the target as it was.
        if (px >= 0 && px < target.width && (glyph[row] & (0x80 >> col))) line[px] = color;
      }
    }
  }
}

}  // namespace vz
