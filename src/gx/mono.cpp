// Mono bitmaps: bottom row first, most significant bit leftmost, placed by
// the lower-left pixel at the GraphicsCursor.
#include <algorithm>
#include <bit>

#include "gx/gx_state.h"

using gx::S;
using gx::State;

int32_t GxDrawMonoBitmap(const uint8_t* bitmap, int32_t bytesPerRow, int32_t rows) {
  State& s = S();
  if (s.active < 0 || !bitmap || bytesPerRow < 1 || rows < 1) return 0;
  const gx::ClipRect& c = s.clip;
  const int64_t cx = s.cursorX;
  const int64_t cy = s.cursorY;
  // Memory row r lies on buffer row cy - r; column j on cx + j.
  const int64_t firstRow = std::max<int64_t>(0, cy - c.maxy);
  const int64_t lastRow = std::min<int64_t>(int64_t{rows} - 1, cy - c.miny);
  const int64_t firstCol = std::max<int64_t>(0, c.minx - cx);
  const int64_t lastCol = std::min<int64_t>(int64_t{bytesPerRow} * 8 - 1, c.maxx - cx);
  if (firstRow > lastRow || firstCol > lastCol) return 0;

  const int64_t firstByte = firstCol / 8;
  const int64_t lastByte = lastCol / 8;
  const uint8_t leftMask = static_cast<uint8_t>(0xFF >> (firstCol % 8));
  const uint8_t rightMask = static_cast<uint8_t>(0xFF << (7 - lastCol % 8));
  const uint8_t value = s.color;
  for (int64_t r = firstRow; r <= lastRow; ++r) {
    const uint8_t* src = bitmap + r * bytesPerRow;
    uint8_t* line = gx::PixelAddress(s, cx, cy - r);
    for (int64_t b = firstByte; b <= lastByte; ++b) {
      unsigned bits = src[b];
      if (b == firstByte) bits &= leftMask;
      if (b == lastByte) bits &= rightMask;
      uint8_t* at = line + 8 * b;
      while (bits) {
        const int k = std::countl_zero(static_cast<uint8_t>(bits));
        at[k] = value;
        bits &= ~(0x80u >> k);
      }
    }
  }
  return 0;
}

int32_t GxReadMonoBitmap(uint8_t* bitmap, int32_t bytesPerRow, int32_t rows) {
  State& s = S();
  if (s.active < 0 || !bitmap || bytesPerRow < 1 || rows < 1) return 0;
  const uint8_t value = s.color;
  for (int64_t r = 0; r < rows; ++r) {
    const uint8_t* line = gx::PixelAddress(s, s.cursorX, int64_t{s.cursorY} - r);
    uint8_t* out = bitmap + r * bytesPerRow;
    for (int64_t b = 0; b < bytesPerRow; ++b) {
      const uint8_t* px = line + 8 * b;
      unsigned bits = 0;
      for (int k = 0; k < 8; ++k) bits = bits << 1 | (px[k] == value ? 1u : 0u);
      out[b] = static_cast<uint8_t>(bits);
    }
  }
  return 0;
}

int32_t GxFlipMonoRows(uint8_t* bitmap, int32_t bytesPerRow, int32_t rows) {
  if (!bitmap || bytesPerRow < 1) return 0;
  for (int64_t i = 0; i < rows / 2; ++i) {
    std::swap_ranges(bitmap + i * bytesPerRow, bitmap + (i + 1) * bytesPerRow,
                     bitmap + (int64_t{rows} - 1 - i) * bytesPerRow);
  }
  return 0;
}
