// Display mode requests through the display-settings call.
#include <array>

#include "gx/gx_state.h"
#include "platform/display.h"

namespace {

constexpr uint32_t kSettleMs = 200;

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
  vz::Display* display = gx::LayerState().platform.display;
  if (!display) return 0;
  if (bitsPerPixel == 0) {
    const int32_t result = display->ChangeMode(std::nullopt, vz::ModeChange{});
    Settle(*display);
    return result;
  }
  const vz::DisplayMode mode{width, height, bitsPerPixel};
  Settle(*display);
  const vz::ModeChange how{.fullscreen = flags != 0};
  const int32_t result = display->ChangeMode(mode, how);
  if (result == vz::kDispChangeSuccessful) return 0;
  // Refused for this session alone: asked again as the display's kept mode.
  return display->ChangeMode(mode, vz::ModeChange{.fullscreen = how.fullscreen, .keep = true});
}
