// Moving one glyph block between file bytes and the glyph records.
#include <algorithm>
#include <cstring>

#include "model/zvk_file.h"

namespace vz {

size_t ReadGlyphBlock(std::span<const uint8_t> block, int first, int last, int cellBytes,
                      FontModel& font) {
  const size_t n = static_cast<size_t>(last - first + 1);
  const uint8_t* widths = block.data();
  const uint8_t* heights = widths + n;
  const uint8_t* cells = heights + n;
  const size_t cell = static_cast<size_t>(std::clamp(cellBytes, 0, kMaxCellBytes));
  for (size_t i = 0; i < n; ++i) {
    GlyphRecord& glyph = font.GlyphTable[first + i];
    glyph.width = widths[i];
    glyph.height = heights[i];
    // Only the cell is copied: the rest of the storage keeps what it held.
    if (cell > 0) std::memcpy(glyph.bitmap.data(), cells + i * cell, cell);
  }
  return n * (2 + cell);
}

void WriteGlyphBlock(std::vector<uint8_t>& out, int first, int last, int cellBytes,
                     const FontModel& font) {
  const size_t cell = static_cast<size_t>(std::clamp(cellBytes, 0, kMaxCellBytes));
  for (int code = first; code <= last; ++code)
    out.push_back(static_cast<uint8_t>(font.GlyphTable[code].width & 0xFF));
  for (int code = first; code <= last; ++code)
    out.push_back(static_cast<uint8_t>(font.GlyphTable[code].height & 0xFF));
  for (int code = first; code <= last; ++code) {
    const GlyphRecord& glyph = font.GlyphTable[code];
    const size_t rowBytes = static_cast<size_t>((std::clamp(glyph.width, 0, kMaxGridSize) + 7) / 8);
    const size_t rows = static_cast<size_t>(std::clamp(glyph.height, 0, kMaxGridSize));
    const size_t image = std::min(cell, rowBytes * rows);
    out.insert(out.end(), glyph.bitmap.begin(), glyph.bitmap.begin() + image);
    // Filler after the image: whatever the storage holds there is stale, so store zeros.
    out.insert(out.end(), cell - image, uint8_t{0});
  }
}

int64_t FontFileSize(int charCount, int cellBytes) {
  return 2 + int64_t{charCount} * (2 + int64_t{cellBytes});
}

}  // namespace vz
