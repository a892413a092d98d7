// Match Display: by width on a display whose mode changes, by magnification on a virtual one.
#include "app/match_display.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "headless/scripted_ui.h"
#include "platform/headless_display.h"

namespace vz::test {
namespace {

TEST(MatchDisplay, VirtualScreenShowsTheCellsLargest) {
  struct Case {
    int areaWidth, areaHeight;
    int width, height, scale;
  };
  const Case cases[] = {
      {1920, 1080, 640, 480, 2},  // 1280 x 1024 would be shown at 1
      {1920, 1055, 640, 480, 2},  // the same under a menu bar
      {2560, 1440, 640, 480, 3},
      {2560, 1415, 800, 600, 2},  // 640 x 480 and 800 x 600 both at 2: the larger
      {3840, 2160, 640, 480, 4},
      {3840, 2135, 640, 480, 4},
      {1280, 1024, 640, 480, 2},
      {1279, 1100, 1024, 768, 1},  // every size that fits at 1: the largest
      {1366, 768, 1024, 768, 1},
      {1279, 1023, 1024, 768, 1},
      {639, 479, 640, 480, 1},  // too small for any: the smallest
      {0, 0, 640, 480, 1},
      {-5, 100000, 640, 480, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
    const ScreenSizeChoice chosen = MatchDisplayArea(c.areaWidth, c.areaHeight);
    EXPECT_EQ(chosen.width, c.width);
    EXPECT_EQ(chosen.height, c.height);
    EXPECT_EQ(chosen.scale, c.scale);
  }
}

// A virtual display: the mode never changes; the picture area is set by the test.
class VirtualDisplay : public HeadlessDisplay {
 public:
  VirtualDisplay(int width, int height, int areaWidth, int areaHeight)
      : HeadlessDisplay(width, height), areaWidth_(areaWidth), areaHeight_(areaHeight) {}
  bool ChangesRealMode() override { return false; }
  int PictureAreaWidth() override { return areaWidth_; }
  int PictureAreaHeight() override { return areaHeight_; }

 private:
  int areaWidth_, areaHeight_;
};

TEST(MatchDisplay, TheFormUsesTheRuleOfItsDisplay) {
  struct Case {
    bool virtualScreen;
    int screenWidth, screenHeight;
    int width, height;
  };
  const Case cases[] = {
      {false, 1920, 1080, 1280, 1024},  // the width rule where the mode changes
      {false, 800, 600, 800, 600},
      {true, 1920, 1080, 640, 480},
      {true, 2560, 1440, 800, 600},  // under a 25-pixel menu bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + (c.virtualScreen ? " virtual" : " real"));
    HeadlessDisplay real(c.screenWidth, c.screenHeight);
    VirtualDisplay virtualDisplay(c.screenWidth, c.screenHeight, c.screenWidth,
                                  c.screenHeight - 25);
    Platform platform;
    platform.display = c.virtualScreen ? static_cast<Display*>(&virtualDisplay) : &real;
    ScriptedUi ui;
    TForm1 form(platform, ui);
    form.LoadSettings();
    EXPECT_TRUE(form.MatchDisplay1.Checked);
    EXPECT_EQ(form.Editor().Layout().ScreenWidth, c.width);
    EXPECT_EQ(form.Editor().Layout().ScreenHeight, c.height);
  }
}

}  // namespace
}  // namespace vz::test
