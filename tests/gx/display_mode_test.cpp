// Display mode requests and restores against the headless display.
#include <cstring>

#include "gx_fixture.h"

namespace vz::test {
namespace {

using DisplayMode = GxTest;

TEST_F(DisplayMode, RequestBytesAndTheWaitBeforeTheCall) {
  display.SetTick(1000);
  display.SetTickStep(30);
  EXPECT_EQ(GxSetDisplayMode(800, 600, 8, 0), 0);
  ASSERT_EQ(display.ChangeCalls().size(), 1u);
  const auto& call = display.ChangeCalls()[0];
  EXPECT_EQ(call.how, vz::ModeChange{});
  EXPECT_GE(call.tick, 1200u);
  EXPECT_EQ(call.mode, (vz::DisplayMode{800, 600, 8}));
  EXPECT_EQ(display.ScreenWidth(), 800);
  EXPECT_EQ(display.ScreenHeight(), 600);
}

TEST_F(DisplayMode, RefusedChangeIsRetriedWithTheRegistryFlag) {
  struct Case {
    int32_t flags;
    bool fullscreen;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{-3, true}}) {
    display.ClearChangeCalls();
    display.QueueChangeResult(vz::kDispChangeBadMode);
    display.QueueChangeResult(vz::kDispChangeRestart);
    EXPECT_EQ(GxSetDisplayMode(1024, 768, 32, c.flags), 1);
    ASSERT_EQ(display.ChangeCalls().size(), 2u);
    EXPECT_EQ(display.ChangeCalls()[0].how, (vz::ModeChange{c.fullscreen, false}));
    EXPECT_EQ(display.ChangeCalls()[1].how, (vz::ModeChange{c.fullscreen, true}));
    EXPECT_EQ(display.ChangeCalls()[1].mode, display.ChangeCalls()[0].mode);
  }
  display.ClearChangeCalls();
  display.QueueChangeResult(vz::kDispChangeFailed);
  display.QueueChangeResult(vz::kDispChangeBadParam);
  EXPECT_EQ(GxSetDisplayMode(1024, 768, 32, 0), -5);
  EXPECT_EQ(display.ScreenWidth(), 1280);
}

TEST_F(DisplayMode, RestoreCallsWithoutARequestThenWaits) {
  for (auto [width, height, flags] : {std::tuple{0, 0, 0}, std::tuple{640, 480, 7}}) {
    display.ClearChangeCalls();
    display.SetTick(0);
    display.QueueChangeResult(vz::kDispChangeRestart);
    EXPECT_EQ(GxSetDisplayMode(width, height, 0, flags), 1);
    ASSERT_EQ(display.ChangeCalls().size(), 1u);
    EXPECT_FALSE(display.ChangeCalls()[0].mode);
    EXPECT_EQ(display.ChangeCalls()[0].how, vz::ModeChange{});
    EXPECT_EQ(display.ChangeCalls()[0].tick, 0u);
    EXPECT_GE(display.PeekTick(), 200u);
  }
}

TEST_F(DisplayMode, WaitEndsAcrossAWrapOfTheTickCount) {
  display.SetTick(0xFFFFFF00u);
  display.SetTickStep(64);
  GxSetDisplayMode(800, 600, 8, 0);
  ASSERT_EQ(display.ChangeCalls().size(), 1u);
  EXPECT_EQ(display.TickReads(), 5);  // the first read, then 64, 128, 192 and 256 ms later
  EXPECT_EQ(display.ChangeCalls()[0].tick, 64u);
}

// A display whose mode changes are virtual: the same calls, no waits.
class VirtualModeDisplay : public vz::HeadlessDisplay {
 public:
  bool ChangesRealMode() override { return false; }
};

TEST_F(DisplayMode, VirtualModeChangesDoNotWait) {
  VirtualModeDisplay virtualDisplay;
  GxSetPlatform({&virtualDisplay, &clipboard, nullptr});
  virtualDisplay.QueueChangeResult(vz::kDispChangeBadMode);
  EXPECT_EQ(GxSetDisplayMode(800, 600, 8, 1), 0);
  EXPECT_EQ(GxSetDisplayMode(0, 0, 0, 0), 0);
  ASSERT_EQ(virtualDisplay.ChangeCalls().size(), 3u);
  EXPECT_EQ(virtualDisplay.ChangeCalls()[0].how, (vz::ModeChange{true, false}));
  EXPECT_EQ(virtualDisplay.ChangeCalls()[1].how, (vz::ModeChange{true, true}));
  EXPECT_TRUE(virtualDisplay.ChangeCalls()[1].mode);
  EXPECT_FALSE(virtualDisplay.ChangeCalls()[2].mode);
  EXPECT_EQ(virtualDisplay.TickReads(), 0);
  GxSetPlatform({&display, &clipboard, nullptr});
}

}  // namespace
}  // namespace vz::test
