// Display mode requests through the display-settings call.
#include <array>

#include "gx/gx_state.h"
#include "platform/display.h"

namespace {

constexpr uint32_t kSettleMs = 200;
constexpr int32_t kFieldsSizeAndDepth = 0x40000 | 0x80000 | 0x100000;  // BITSPERPEL, PELSWIDTH, PELSHEIGHT

// Busy-waits on the tick count so a real monitor settles after a mode change.
// Elapsed time is measured by subtraction so a wrap of the counter cannot
// stretch the wait to a full cycle. A virtual screen has nothing to settle.
void Settle(vz::Display& display) {
  if (!display.ChangesRealMode()) return;
  const uint32_t start = display.TickCount();
  while (display.TickCount() - start < kSettleMs) {
  }
}

}  // namespace

int32_t GxSetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel, int32_t flags) {
  vz::Display* display = gx::S().platform.display;
  if (!display) return 0;
  if (bitsPerPixel == 0) {
    const int32_t result = display->ChangeDisplaySettings(nullptr, 0);
    Settle(*display);
    return result;
  }
  std::array<uint8_t, vz::kDevModeRequestSize> request{};
  vz::StoreLe16(request.data() + 36, vz::kDevModeRequestSize);
  vz::StoreLe32(request.data() + 40, static_cast<uint32_t>(kFieldsSizeAndDepth));
  vz::StoreLe32(request.data() + 104, static_cast<uint32_t>(bitsPerPixel));
  vz::StoreLe32(request.data() + 108, static_cast<uint32_t>(width));
  vz::StoreLe32(request.data() + 112, static_cast<uint32_t>(height));
  Settle(*display);
  const uint32_t mode = flags != 0 ? vz::kCdsFullscreen : 0;
  const int32_t result = display->ChangeDisplaySettings(request.data(), mode);
  if (result == vz::kDispChangeSuccessful) return 0;
  return display->ChangeDisplaySettings(request.data(), mode | vz::kCdsUpdateRegistry);
}
