#pragma once
// A virtual display for tests and the headless driver: settable colour depth,
// system palette and screen size; a scripted display-settings call that
// records every request; and a fake tick count that moves a fixed step on
// every read, so timed waits end quickly and the same way every run.
// Nothing real changes: a successful mode request only sets the virtual
// screen size.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/display.h"

namespace vz {

class HeadlessDisplay : public Display {
 public:
  struct ChangeCall {
    std::optional<DisplayMode> mode;  // nothing for a restore
    ModeChange how;
    uint32_t tick = 0;  // the tick count when the call was made
  };

  // The 20 static colours of the standard system palette (entries 0-9 and
  // 246-255, flags 0); the entries in between are black.
  HeadlessDisplay(int width = 1280, int height = 1024, int bitsPerPixel = 32, int planes = 1);

  void SetBitsPerPixel(int bits) { bitsPerPixel_ = bits; }
  void SetPlanes(int planes) { planes_ = planes; }
  void SetSystemPaletteEntry(int index, PaletteEntry entry);
  const std::array<PaletteEntry, 256>& SystemPalette() const { return systemPalette_; }
  void SetScreenSize(int width, int height);

  // Results returned by the next ChangeMode calls, in order; 0 once the queue is empty.
  void QueueChangeResult(int32_t result) { results_.push_back(result); }
  const std::vector<ChangeCall>& ChangeCalls() const { return calls_; }
  void ClearChangeCalls() { calls_.clear(); }

  // Each TickCount read returns the current count, then advances it by `step`.
  void SetTickStep(uint32_t step) { tickStep_ = step; }
  void SetTick(uint32_t tick) { tick_ = tick; }
  uint32_t PeekTick() const { return tick_; }
  int TickReads() const { return tickReads_; }

  int BitsPerPixel() override { return bitsPerPixel_; }
  int Planes() override { return planes_; }
  void GetSystemPaletteEntries(int first, int count, PaletteEntry* out) override;
  int ScreenWidth() override { return width_; }
  int ScreenHeight() override { return height_; }
  int32_t ChangeMode(const std::optional<DisplayMode>& mode, ModeChange how) override;
  uint32_t TickCount() override;

 private:
  int width_;
  int height_;
  int bitsPerPixel_;
  int planes_;
  std::array<PaletteEntry, 256> systemPalette_{};
  std::deque<int32_t> results_;
  std::vector<ChangeCall> calls_;
  uint32_t tick_ = 0;
  uint32_t tickStep_ = 10;
  int tickReads_ = 0;
};

}  // namespace vz
