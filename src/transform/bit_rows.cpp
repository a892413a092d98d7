/*
 * Copies runs of bits between packed rows, up to eight bits at a time. OrBits gathers source bits
 * left-aligned and ORs them into one or two destination bytes. PlaceBitmap clips a source to the
 * target size and ORs each surviving row into a fresh blank bitmap.
 */
#include "transform/bit_rows.h"

#include <algorithm>

namespace vz {

void OrBits(const uint8_t* src, int srcX, uint8_t* dst, int dstX, int count) {
  while (count > 0) {
    const int take = std::min(count, 8);
    // Up to eight source bits, left-aligned in `bits`.
    const int srcByte = srcX / 8;
    const int srcShift = srcX % 8;
    unsigned bits = static_cast<unsigned>(src[srcByte]) << srcShift;
    if (srcShift + take > 8) bits |= static_cast<unsigned>(src[srcByte + 1]) >> (8 - srcShift);
    // Keeps only the first `take` bits (take 3 keeps 0xE0), so a short last run leaves the
    // destination's neighbouring bits as they were.
    bits &= (0xFF00u >> take) & 0xFFu;
    const int dstByte = dstX / 8;
    const int dstShift = dstX % 8;
    dst[dstByte] |= static_cast<uint8_t>(bits >> dstShift);
    if (dstShift + take > 8) dst[dstByte + 1] |= static_cast<uint8_t>(bits << (8 - dstShift));
    srcX += take;
    dstX += take;
    count -= take;
  }
}

Bitmap PlaceBitmap(const Bitmap& src, int width, int height, int left, int top) {
  Bitmap out(width, height);
  const int fromX = std::max(0, -left);
  const int toX = std::min(src.width, width - left);
  if (fromX >= toX) return out;
  const int fromY = std::max(0, -top);
  const int toY = std::min(src.height, height - top);
  for (int y = fromY; y < toY; ++y) {
    OrBits(src.Row(y), fromX, out.Row(y + top), fromX + left, toX - fromX);
  }
  return out;
}

}  // namespace vz
