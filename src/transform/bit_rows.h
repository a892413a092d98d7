#pragma once
// Bit-row primitives the transforms are built from: they move whole bytes
// where they can, so a transform over a large font costs little more than
// copying its bitmaps.
#include <array>
#include <cstdint>

#include "model/bitmap_font.h"

namespace vz {

// ORs `count` bits of `src`, starting at bit `srcX`, into `dst` from bit
// `dstX` (bit 0 is the most significant bit of byte 0). Touches no byte of
// `dst` outside the bits written and reads no byte of `src` past the last bit.
void OrBits(const uint8_t* src, int srcX, uint8_t* dst, int dstX, int count);

// A `width` x `height` bitmap holding `src` with its top-left pixel at
// (`left`, `top`); what falls outside is dropped.
Bitmap PlaceBitmap(const Bitmap& src, int width, int height, int left, int top);

namespace detail {
constexpr std::array<uint8_t, 256> MakeReversedBytes() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    int reversed = 0;
    for (int b = 0; b < 8; ++b) reversed |= ((i >> b) & 1) << (7 - b);
    table[static_cast<size_t>(i)] = static_cast<uint8_t>(reversed);
  }
  return table;
}
inline constexpr std::array<uint8_t, 256> kReversedBytes = MakeReversedBytes();
}  // namespace detail

// The byte with its bits in the opposite order.
inline uint8_t ReverseByte(uint8_t byte) {
  return detail::kReversedBytes[byte];
}

}  // namespace vz
