// Rectangle copy between two VirtualBuffers.
#include <cstring>

#include "gx/gx_state.h"

using gx::S;

namespace {

uint8_t* SlotPixel(gx::Slot& slot, int64_t x, int64_t y) {
  return slot.pixels.get() + int64_t{slot.stride} * (slot.height - 1 - y) + x;
}

}  // namespace

int32_t GxCopyBufferRegion(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t destx,
                           int32_t desty, int32_t source, int32_t destination) {
  auto& slots = S().slots;
  if (source < 0 || source >= gx::kSlotCount || destination < 0 || destination >= gx::kSlotCount) {
    return 0;
  }
  gx::Slot& from = slots[source];
  gx::Slot& to = slots[destination];
  if (!from.pixels || !to.pixels || minx > maxx) return 0;
  const size_t run = static_cast<size_t>(int64_t{maxx} - minx + 1);
  // Bottom row first; memmove keeps a row intact when both rectangles share a buffer.
  for (int64_t y = maxy; y >= miny; --y) {
    std::memmove(SlotPixel(to, destx, int64_t{desty} - maxy + y), SlotPixel(from, minx, y), run);
  }
  return 0;
}
