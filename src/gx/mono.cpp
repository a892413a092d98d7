// Mono bitmaps: bottom row first, most significant bit leftmost, placed by
// the lower-left pixel at the GraphicsCursor.
#include <algorithm>
#include <bit>

#include "gx/gx_state.h"
#include "gx/mono_rows.h"

using gx::LayerState;
using gx::State;

namespace {

// One partly visible byte, pixel by pixel: its hidden columns may lie outside the buffer.
void DrawMaskedByte(unsigned bits, uint8_t* row, int64_t x, uint8_t value) {
  while (bits) {
    const int k = std::countl_zero(static_cast<uint8_t>(bits));
    row[x + k] = value;
    bits &= ~(0x80u >> k);
  }
}

}  // namespace

int32_t GxDrawMonoBitmap(const uint8_t* bitmap, int32_t bytesPerRow, int32_t rows) {
  State& s = LayerState();
  if (!s.open || !bitmap || bytesPerRow < 1 || rows < 1) return 0;
  const gx::Slot& slot = *s.open;
  const gx::ClipRect& c = slot.clip;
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
  unsigned leftMask = 0xFFu >> (firstCol % 8);
  unsigned rightMask = (0xFFu << (7 - lastCol % 8)) & 0xFFu;
  if (firstByte == lastByte) {  // one visible byte: both masks on it, as its left edge
    leftMask &= rightMask;
    rightMask = 0xFF;
  }
  const bool leftEdge = leftMask != 0xFF;
  const bool rightEdge = rightMask != 0xFF;
  // Whole bytes between the partly visible ends go through the row kernel.
  const int64_t wholeFirst = firstByte + (leftEdge ? 1 : 0);
  const int64_t wholeLast = lastByte - (rightEdge ? 1 : 0);
  const uint8_t value = s.color;
  // Memory row r + 1 lies one buffer row up: one stride further on in the store.
  const int64_t stride = slot.stride;
  uint8_t* const firstLine = gx::PixelAddress(slot, 0, cy - firstRow);
  const uint8_t* const firstBits = bitmap + firstRow * bytesPerRow;
  const int64_t rowCount = lastRow - firstRow + 1;
  if (wholeFirst <= wholeLast) {
    const gx::MonoRows shape{wholeLast - wholeFirst + 1, rowCount, bytesPerRow, stride};
    gx::DrawMonoRows(firstBits + wholeFirst, firstLine + cx + 8 * wholeFirst, shape, value);
  }
  if (!leftEdge && !rightEdge) return 0;
  for (int64_t r = 0; r < rowCount; ++r) {
    const uint8_t* src = firstBits + r * bytesPerRow;
    uint8_t* row = firstLine + r * stride;
    if (leftEdge) DrawMaskedByte(src[firstByte] & leftMask, row, cx + 8 * firstByte, value);
    if (rightEdge) DrawMaskedByte(src[lastByte] & rightMask, row, cx + 8 * lastByte, value);
  }
  return 0;
}

int32_t GxReadMonoBitmap(uint8_t* bitmap, int32_t bytesPerRow, int32_t rows) {
  State& s = LayerState();
  if (!s.open || !bitmap || bytesPerRow < 1 || rows < 1) return 0;
  const gx::MonoRows shape{bytesPerRow, rows, bytesPerRow, s.open->stride};
  gx::ReadMonoRows(gx::PixelAddress(*s.open, s.cursorX, s.cursorY), bitmap, shape, s.color);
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
