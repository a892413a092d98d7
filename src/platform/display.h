#pragma once
// The screen the editor runs on: colour depth, the system's palette, size, and
// the request for a screen mode.
#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace vz {

// A screen mode the editor asks for.
struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  bool operator==(const DisplayMode&) const = default;
};

// How a mode is asked for: for a full-screen window only, or for the desktop.
struct ModeChange {
  bool fullscreen = false;
  bool operator==(const ModeChange&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // The colour depth: 4, 8, 15, 16, 24 or 32.
  virtual int BitsPerPixel() = 0;
  // Copies `count` entries of the system's own colours from `first` (screens
  // of 8 bits or fewer share their palette with the system).
  virtual void ReadSystemColors(int first, int count, PaletteEntry* out) = 0;
  // The current size of the screen in pixels.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // Switches to `mode`, or with nothing back to the screen's own mode; false
  // when the display refuses.
  virtual bool ChangeMode(const std::optional<DisplayMode>& mode, ModeChange how) = 0;
  // Whether a mode request changes a real monitor's mode. A display that only
  // resizes a virtual screen says no, and shows it magnified.
  virtual bool ChangesRealMode() { return true; }
  // Where a display that never changes its real mode shows the virtual screen,
  // magnified: the room for the picture in real pixels. By default the screen.
  virtual int PictureAreaWidth() { return ScreenWidth(); }
  virtual int PictureAreaHeight() { return ScreenHeight(); }
};

}  // namespace vz
