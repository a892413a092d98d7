/*
 * Works out the packed row size for a glyph and copies a record's rows into a buffer in reverse
 * order, so they can be drawn as a mono bitmap placed from its lower-left pixel.
 */
#include <algorithm>
#include <cstring>

#include "editor/editor_internal.h"

namespace vz {

PackedSize PackedSizeOf(int32_t width, int32_t height) {
  constexpr int32_t kMaxRowBytes = kGlyphBitmapBytes / kMaxGridSize;  // 30
  PackedSize size;
  // Widths round up to whole bytes: width 9 gives 2, and zero or negative width still gives 1
  // after the clamp.
  const int64_t rowBytes = (static_cast<int64_t>(std::max(width, 0)) + 7) / 8;
  size.rowBytes = static_cast<int32_t>(std::clamp<int64_t>(rowBytes, 1, kMaxRowBytes));
  size.rows = std::clamp(height, 1, kMaxGridSize);
  return size;
}

void StageBottomFirst(const GlyphRecord& record, PackedSize size, uint8_t* out) {
  for (int32_t row = 0; row < size.rows; ++row) {
    const uint8_t* source = record.bitmap.data() + static_cast<size_t>(row) * size.rowBytes;
    // Record row 0 lands in the last staged row.
    uint8_t* target = out + static_cast<size_t>(size.rows - 1 - row) * size.rowBytes;
    std::memcpy(target, source, static_cast<size_t>(size.rowBytes));
  }
}

}  // namespace vz
