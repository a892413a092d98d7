// Screen mode requests, passed to the display.
#include "gx/gx_state.h"
#include "platform/display.h"

// Without a display the request counts as taken. With bitsPerPixel 0 the other arguments are
// ignored and no mode is passed; any nonzero flags asks for full screen.
int32_t GxSetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel, int32_t flags) {
  vz::Display* display = gx::LayerState().platform.display;
  if (!display) return 0;
  const bool changed = bitsPerPixel == 0
                           ? display->ChangeMode(std::nullopt, vz::ModeChange{})
                           : display->ChangeMode(vz::DisplayMode{width, height, bitsPerPixel},
                                                 vz::ModeChange{.fullscreen = flags != 0});
  return changed ? 0 : kGxModeRefused;
}
