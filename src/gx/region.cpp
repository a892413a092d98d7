// Rectangle copy between two VirtualBuffers.
#include <cstring>

#include "gx/gx_state.h"

int32_t GxCopyBufferRegion(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t destx,
                           int32_t desty, int32_t source, int32_t destination) {
  auto& slots = gx::LayerState().slots;
  if (source < 0 || source >= gx::kSlotCount || destination < 0 || destination >= gx::kSlotCount) {
    return 0;
  }
  const gx::Slot& from = slots[source];
  const gx::Slot& to = slots[destination];
  if (!from.pixels || !to.pixels || minx > maxx) return 0;
  const size_t run = static_cast<size_t>(int64_t{maxx} - minx + 1);
  // Bottom row first; the row above lies one stride further on in the store.
  // The addresses are worked out once: around the memmove calls the compiler
  // would load the slots again for every row.
  const uint8_t* in = gx::PixelAddress(from, minx, maxy);
  uint8_t* out = gx::PixelAddress(to, destx, desty);
  const int64_t inStride = from.stride;
  const int64_t outStride = to.stride;
  const int64_t rows = int64_t{maxy} - miny + 1;
  // memmove keeps a row intact when both rectangles share a buffer.
  for (int64_t r = 0; r < rows; ++r) std::memmove(out + r * outStride, in + r * inStride, run);
  return 0;
}
