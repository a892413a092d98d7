/*
 * Implements the virtual display's state changes: seeding the static palette colours, clamped
 * palette reads and writes, and scripted mode changes that are recorded and answered from a queue.
 */
#include "platform/headless_display.h"

#include <algorithm>

namespace vz {
namespace {

constexpr uint8_t kStaticColors[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

}  // namespace

HeadlessDisplay::HeadlessDisplay(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel) {
  for (int i = 0; i < 20; ++i) {
    // Indices 0-9 keep their place and 10-19 go to the top, e.g. i = 10 lands at 246.
    const int index = i < 10 ? i : 236 + i;
    systemPalette_[index] = {kStaticColors[i][0], kStaticColors[i][1], kStaticColors[i][2], 0};
  }
}

void HeadlessDisplay::SetSystemPaletteEntry(int index, PaletteEntry entry) {
  if (index >= 0 && index < 256) systemPalette_[index] = entry;
}

void HeadlessDisplay::SetScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void HeadlessDisplay::ReadSystemColors(int first, int count, PaletteEntry* out) {
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    // Indices outside 0-255 read as an all-zero entry rather than failing.
    out[i] = index >= 0 && index < 256 ? systemPalette_[index] : PaletteEntry{};
  }
}

bool HeadlessDisplay::ChangeMode(const std::optional<DisplayMode>& mode, ModeChange how) {
  calls_.push_back(ChangeCall{mode, how});
  bool accepted = true;
  // Queued results are used first in, first out; an empty queue accepts.
  if (!results_.empty()) {
    accepted = results_.front();
    results_.pop_front();
  }
  // An accepted restore, which has no mode, leaves the screen size as it was.
  if (accepted && mode) {
    width_ = mode->width;
    height_ = mode->height;
  }
  return accepted;
}

}  // namespace vz
