#pragma once
// Match Display's choice of the editor's screen size from the real screen.
#include <cstdint>

namespace vz {

struct ScreenSizeChoice {
  int32_t width = 1280;
  int32_t height = 1024;
  int32_t scale = 1;  // the whole magnification it is shown at on a virtual display
};

// A display whose mode changes to the chosen size: the largest supported size
// not wider than the display.
ScreenSizeChoice MatchDisplayWidth(int width);

// A virtual screen shown magnified in an area of a monitor whose mode never
// changes: the size whose largest whole magnification that fits shows the
// grid's cells largest (every size has the same cell pitch, so the largest
// magnification wins); on a tie the larger size, which holds more cells. An
// area too small for any size gets the smallest at 1.
ScreenSizeChoice MatchDisplayArea(int areaWidth, int areaHeight);

}  // namespace vz
