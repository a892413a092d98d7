/*
 * Chooses the editor's screen size from four fixed sizes, ascending from 640 x 480 to 1280 x 1024.
 * A display whose mode changes gets the size its width thresholds pick; a virtual screen gets the
 * size with the best whole magnification inside an area.
 */
#include "app/match_display.h"

#include <algorithm>

namespace vz {

namespace {

constexpr ScreenSizeChoice kSizes[] = {
    {640, 480, 1}, {800, 600, 1}, {1024, 768, 1}, {1280, 1024, 1}};

}  // namespace

ScreenSizeChoice MatchDisplayWidth(int width) {
  if (width < 800) return kSizes[0];
  if (width < 1024) return kSizes[1];
  if (width < 1280) return kSizes[2];
  return kSizes[3];
}

ScreenSizeChoice MatchDisplayArea(int areaWidth, int areaHeight) {
  ScreenSizeChoice best = kSizes[0];
  int32_t bestScale = 0;
  for (const ScreenSizeChoice& size : kSizes) {
    const int32_t scale =
        std::min(std::max(areaWidth, 0) / size.width, std::max(areaHeight, 0) / size.height);
    // For a 1920 x 1080 area, 640 x 480 scales by 2 and every larger size by 1, so 640 x 480 at 2
    // wins.
    if (scale >= 1 && scale >= bestScale) {  // sizes ascend: a tie goes to the larger
      best = size;
      best.scale = scale;
      bestScale = scale;
    }
  }
  return best;
}

}  // namespace vz
