#pragma once
// A virtual display for tests and the headless driver: settable colour depth,
// system colours and screen size; and a scripted mode request that records
// every request. Nothing real changes: an accepted mode request only sets the
// virtual screen size.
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
  };

  // The 20 static colours of the standard system palette (entries 0-9 and
  // 246-255, flags 0); the entries in between are black.
  HeadlessDisplay(int width = 1280, int height = 1024, int bitsPerPixel = 32);

  void SetBitsPerPixel(int bits) { bitsPerPixel_ = bits; }
  void SetSystemPaletteEntry(int index, PaletteEntry entry);
  const std::array<PaletteEntry, 256>& SystemPalette() const { return systemPalette_; }
  void SetScreenSize(int width, int height);

  // Whether the next ChangeMode calls accept, in order; each accepts once the queue is empty.
  void QueueChangeResult(bool accepted) { results_.push_back(accepted); }
  const std::vector<ChangeCall>& ChangeCalls() const { return calls_; }
  void ClearChangeCalls() { calls_.clear(); }

  int BitsPerPixel() override { return bitsPerPixel_; }
  void ReadSystemColors(int first, int count, PaletteEntry* out) override;
  int ScreenWidth() override { return width_; }
  int ScreenHeight() override { return height_; }
  bool ChangeMode(const std::optional<DisplayMode>& mode, ModeChange how) override;

 private:
  int width_;
  int height_;
  int bitsPerPixel_;
  std::array<PaletteEntry, 256> systemPalette_{};
  std::deque<bool> results_;
  std::vector<ChangeCall> calls_;
};

}  // namespace vz
