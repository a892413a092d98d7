#pragma once
// The screen the editor runs on: colour depth, system palette, size, the
// display-settings call and the tick count used for waits.
#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace vz {

// Display-settings result codes.
constexpr int32_t kDispChangeSuccessful = 0;
constexpr int32_t kDispChangeRestart = 1;
constexpr int32_t kDispChangeFailed = -1;
constexpr int32_t kDispChangeBadMode = -2;
constexpr int32_t kDispChangeNotUpdated = -3;
constexpr int32_t kDispChangeBadFlags = -4;
constexpr int32_t kDispChangeBadParam = -5;

// A screen mode the editor asks for.
struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  bool operator==(const DisplayMode&) const = default;
};

// How a mode is asked for: for a full-screen window only, and whether the
// display keeps it as its mode for later sessions too.
struct ModeChange {
  bool fullscreen = false;
  bool keep = false;
  bool operator==(const ModeChange&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual int BitsPerPixel() = 0;
  virtual int Planes() = 0;
  // Copies `count` system palette entries starting at `first` (8-bit and 16-colour displays).
  virtual void GetSystemPaletteEntries(int first, int count, PaletteEntry* out) = 0;
  // The current size of the screen in pixels.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // Switches to `mode`, or with nothing back to the display's kept mode; a
  // result code above.
  virtual int32_t ChangeMode(const std::optional<DisplayMode>& mode, ModeChange how) = 0;
  // Milliseconds since some fixed point; wraps around.
  virtual uint32_t TickCount() = 0;
  // Whether a display-settings call changes a real monitor's mode, which then
  // needs time to settle. A display that only resizes a virtual screen says no.
  virtual bool ChangesRealMode() { return true; }
  // Where a display that never changes its real mode shows the virtual screen,
  // magnified: the room for the picture in real pixels. By default the screen.
  virtual int PictureAreaWidth() { return ScreenWidth(); }
  virtual int PictureAreaHeight() { return ScreenHeight(); }
};

}  // namespace vz
