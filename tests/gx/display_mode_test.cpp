// Screen mode requests and restores against the headless display.
#include "gx_fixture.h"

namespace vz::test {
namespace {

using DisplayMode = GxTest;

// A flags value of 0 asks for a windowed mode and any other value, negative ones included, for
// fullscreen; each request makes exactly one change call and sets the screen size.
TEST_F(DisplayMode, RequestAsksTheDisplayOnce) {
  struct Case {
    int32_t flags;
    bool fullscreen;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{-3, true}}) {
    display.ClearChangeCalls();
    EXPECT_EQ(GxSetDisplayMode(800, 600, 8, c.flags), 0);
    ASSERT_EQ(display.ChangeCalls().size(), 1u);
    const auto& call = display.ChangeCalls()[0];
    EXPECT_EQ(call.how, (vz::ModeChange{c.fullscreen}));
    EXPECT_EQ(call.mode, (vz::DisplayMode{800, 600, 8}));
    EXPECT_EQ(display.ScreenWidth(), 800);
    EXPECT_EQ(display.ScreenHeight(), 600);
  }
}

// A refusal is the answer: the request is not repeated in another form.
TEST_F(DisplayMode, RefusedRequestIsReportedAndLeavesTheScreen) {
  // Queues a refusal for the next change request: it is reported as kGxModeRefused, and the screen
  // keeps its width of 1280.
  display.QueueChangeResult(false);
  EXPECT_EQ(GxSetDisplayMode(1024, 768, 32, 1), kGxModeRefused);
  EXPECT_EQ(display.ChangeCalls().size(), 1u);
  EXPECT_EQ(display.ScreenWidth(), 1280);
}

TEST_F(DisplayMode, RestoreAsksForNoMode) {
  // With a depth of 0 the request is a restore whatever the size or flags: no mode and a default
  // ModeChange.
  for (auto [width, height, flags] : {std::tuple{0, 0, 0}, std::tuple{640, 480, 7}}) {
    display.ClearChangeCalls();
    EXPECT_EQ(GxSetDisplayMode(width, height, 0, flags), 0);
    ASSERT_EQ(display.ChangeCalls().size(), 1u);
    EXPECT_FALSE(display.ChangeCalls()[0].mode);
    EXPECT_EQ(display.ChangeCalls()[0].how, vz::ModeChange{});
  }
  // A refused restore is reported the same way.
  display.QueueChangeResult(false);
  EXPECT_EQ(GxSetDisplayMode(0, 0, 0, 0), kGxModeRefused);
}

}  // namespace
}  // namespace vz::test
