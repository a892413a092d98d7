/*
 * Builds, once, the 256-entry default colour table: the 30 fixed low colours at entries 0 to 29,
 * nine rings of 24 hues at 30 to 245, and the 10 fixed high colours at 246 to 255. Each hue names
 * a level number per channel, and its ring's five levels turn those numbers into channel values.
 * DefaultPaletteTable builds it on its first call and hands out the same table by reference
 * afterwards.
 */
#include "gx/default_palette.h"

namespace gx {
namespace {

constexpr Rgb kFixedLow[30] = {
    // system colours
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {192, 220, 192},
    {164, 200, 240},
    // text-mode colours
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
    // greys
    {0, 0, 0},
    {85, 85, 85},
    {170, 170, 170},
    {255, 255, 255},
};

constexpr Rgb kFixedHigh[10] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
};

constexpr int kRingCount = 9;
constexpr int kHuesPerRing = 24;
// Each ring's five channel values, indexed by the level numbers 0 to 4 in kHueLevels.
constexpr uint8_t kRingLevels[kRingCount][5] = {
    {0, 64, 125, 190, 255}, {125, 157, 190, 222, 255}, {182, 198, 218, 234, 255},
    {0, 28, 56, 85, 113},   {56, 68, 85, 97, 113},     {80, 89, 97, 105, 113},
    {0, 16, 32, 48, 64},    {32, 40, 48, 56, 64},      {44, 48, 52, 60, 64},
};

// Level numbers (red, green, blue) of the hues: blue, magenta, red, yellow,
// green, cyan and back towards blue.
constexpr uint8_t kHueLevels[kHuesPerRing][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

std::array<Rgb, 256> BuildTable() {
  std::array<Rgb, 256> table{};
  for (int i = 0; i < 30; ++i) table[i] = kFixedLow[i];
  for (int ring = 0; ring < kRingCount; ++ring) {
    const uint8_t* levels = kRingLevels[ring];
    for (int hue = 0; hue < kHuesPerRing; ++hue) {
      const uint8_t* l = kHueLevels[hue];
      // Example: ring 1, hue 2 goes to entry 30 + 24 + 2 = 56; that ring's levels {125, 157, 190,
      // 222, 255} with level numbers {2, 0, 4} give (190, 125, 255).
      table[30 + kHuesPerRing * ring + hue] = {levels[l[0]], levels[l[1]], levels[l[2]]};
    }
  }
  for (int i = 0; i < 10; ++i) table[246 + i] = kFixedHigh[i];
  return table;
}

}  // namespace

const std::array<Rgb, 256>& DefaultPaletteTable() {
  // A function-local static, so BuildTable runs once, on first call, and C++ makes that
  // initialisation thread-safe.
  static const std::array<Rgb, 256> table = BuildTable();
  return table;
}

}  // namespace gx
