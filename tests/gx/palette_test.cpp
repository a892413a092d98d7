// The default colour table, the LayerPalette per display depth, colour
// tables of buffer headers and palette animation.
#include <cstring>

#include "gx/default_palette.h"
#include "gx_fixture.h"
#include "platform/image_surface.h"
#include "recording_surface.h"

namespace vz::test {
namespace {

using Palette = GxTest;
using gx::Rgb;

// memcpy reads the two bytes at any alignment, in host byte order.
uint16_t ReadUint16(const uint8_t* at) {
  uint16_t value;
  std::memcpy(&value, at, 2);
  return value;
}

TEST(DefaultPaletteTable, FixedRowsAndHueRings) {
  const auto& t = gx::DefaultPaletteTable();
  EXPECT_EQ(t[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(t[9], (Rgb{164, 200, 240}));
  EXPECT_EQ(t[20], (Rgb{85, 255, 85}));  // the editor's ink colour
  EXPECT_EQ(t[29], (Rgb{255, 255, 255}));
  EXPECT_EQ(t[30], (Rgb{0, 0, 255}));
  EXPECT_EQ(t[31], (Rgb{64, 0, 255}));
  EXPECT_EQ(t[38], (Rgb{255, 0, 0}));
  EXPECT_EQ(t[53], (Rgb{0, 64, 255}));
  EXPECT_EQ(t[54], (Rgb{125, 125, 255}));
  EXPECT_EQ(t[102 + 12], (Rgb{113, 113, 0}));
  EXPECT_EQ(t[245], (Rgb{44, 48, 64}));
  EXPECT_EQ(t[246], (Rgb{255, 251, 240}));
  EXPECT_EQ(t[255], (Rgb{255, 255, 255}));
  // Colour 20's RGB must occur at exactly one of the 256 indices.
  int inkCount = 0;
  for (const Rgb& rgb : t) inkCount += rgb == Rgb{85, 255, 85};
  EXPECT_EQ(inkCount, 1);
}

// One display depth and which layer entries are copied from system entries.
struct DepthCase {
  int bitsPerPixel;
  // The depth GxGetColorDepth should report, 16 for a 15-bit display.
  int reportedDepth;
  std::vector<std::pair<int, int>> systemRanges;  // layer entry ranges taken from the system
  std::vector<int> systemSources;                 // the system entry each range starts at
};

class PaletteByDepth : public GxTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(PaletteByDepth, SystemEntriesAtTheEndsAndTableRowsBetween) {
  const DepthCase& c = GetParam();
  display.SetBitsPerPixel(c.bitsPerPixel);
  // System entry i gets red i, green 1, blue 2, so a layer entry copied from system entry k shows
  // red k.
  for (int i = 0; i < 256; ++i) {
    display.SetSystemPaletteEntry(i, {static_cast<uint8_t>(i), 1, 2, 0});
  }
  EXPECT_EQ(GxGetColorDepth(), c.reportedDepth);
  vz::LogicalPalette* handle = GxCreatePalette();
  ASSERT_NE(handle, nullptr);
  const vz::LogicalPalette& p = GxGetLayerPalette();
  // The returned palette holds the same entries as the layer palette.
  EXPECT_EQ(handle->entries, p.entries);

  std::vector<int> systemSource(256, -1);
  // Maps each layer index to the system entry it copies, -1 elsewhere: in the 4-bit case the range
  // 248..255 starts at 8, so layer entry 250 copies system entry 10.
  for (size_t r = 0; r < c.systemRanges.size(); ++r) {
    for (int i = c.systemRanges[r].first; i <= c.systemRanges[r].second; ++i) {
      systemSource[i] = c.systemSources[r] + (i - c.systemRanges[r].first);
    }
  }
  const auto& table = gx::DefaultPaletteTable();
  const uint8_t* quads = GxGetLayerColorTable();
  for (int i = 0; i < 256; ++i) {
    const vz::PaletteEntry& e = p.entries[i];
    if (systemSource[i] >= 0) {
      EXPECT_EQ(e, (vz::PaletteEntry{static_cast<uint8_t>(systemSource[i]), 1, 2, 0})) << i;
    } else {
      const Rgb& rgb = table[i];
      // Entries not taken from the system carry the default table's colour and the kPcReserved
      // flag.
      EXPECT_EQ(e, (vz::PaletteEntry{rgb.red, rgb.green, rgb.blue, vz::kPcReserved})) << i;
    }
    // The layer colour table holds 4 bytes per entry in blue, green, red, zero order.
    EXPECT_EQ(quads[4 * i], e.blue);
    EXPECT_EQ(quads[4 * i + 1], e.green);
    EXPECT_EQ(quads[4 * i + 2], e.red);
    EXPECT_EQ(quads[4 * i + 3], 0);
  }
  GxDeletePalette(handle);
}

// 8 bits: ten system entries at each end, at their own indices; 4 bits: eight at each end, from
// system entries 0..15; 15 and 32 bits take none.
INSTANTIATE_TEST_SUITE_P(Displays, PaletteByDepth,
                         ::testing::Values(DepthCase{8, 8, {{0, 9}, {246, 255}}, {0, 246}},
                                           DepthCase{4, 4, {{0, 7}, {248, 255}}, {0, 8}},
                                           DepthCase{15, 16, {}, {}}, DepthCase{32, 32, {}, {}}));

TEST_F(Palette, HeaderColourTableFollowsTheDisplayDepth) {
  display.SetBitsPerPixel(8);
  GxInitialize();
  EXPECT_EQ(GxGetDibColorUse(), vz::kPaletteIndexTable);
  const int32_t handle = OpenNewBuffer(8, 8);
  // The table follows a 40-byte header; in an index table entry i holds the 16-bit value i.
  const uint8_t* table = GxGetBufferView(handle).header + 40;
  for (int i = 0; i < 256; ++i) ASSERT_EQ(ReadUint16(table + 2 * i), i);

  // A deeper display is noticed at the next open: the header takes the RGB table.
  display.SetBitsPerPixel(32);
  GxDeletePalette(GxCreatePalette());  // fills the LayerPalette
  // The new depth is picked up at this open, not when the display changes.
  GxOpenBuffer(handle);
  EXPECT_EQ(GxGetDibColorUse(), vz::kRgbColorTable);
  // 256 entries × 4 bytes = 1024, compared with the layer table.
  EXPECT_EQ(std::memcmp(table, GxGetLayerColorTable(), 1024), 0);
}

TEST_F(Palette, SetPalettesUpdatesLayerHeaderAndAnimatesTheCurrentPalette) {
  RecordingSurface window;
  GxSetWindowDC(&window);
  vz::LogicalPalette* handle = GxCreatePalette();
  GxRealizePalette(handle);
  const vz::LogicalPalette before = GxGetLayerPalette();
  const uint8_t rgb[6] = {10, 20, 30, 40, 50, 60};

  GxSetPalettes(100, 2, rgb);  // no buffer active
  EXPECT_EQ(GxGetLayerPalette().entries, before.entries);
  const int32_t buffer = OpenNewBuffer(8, 8);
  // A count of 0 changes nothing and animates nothing.
  GxSetPalettes(100, 0, rgb);
  EXPECT_EQ(GxGetLayerPalette().entries, before.entries);
  EXPECT_TRUE(window.animations.empty());

  // Two RGB triples from index 100 fill entries 100 and 101; entry 102 keeps its old value.
  GxSetPalettes(100, 2, rgb);
  EXPECT_EQ(GxGetLayerPalette().entries[100], (vz::PaletteEntry{10, 20, 30, vz::kPcReserved}));
  EXPECT_EQ(GxGetLayerPalette().entries[101], (vz::PaletteEntry{40, 50, 60, vz::kPcReserved}));
  EXPECT_EQ(GxGetLayerPalette().entries[102], before.entries[102]);
  // Entry 101 in the buffer header's table, stored blue first: 60, 50, 40.
  const uint8_t* quad = GxGetBufferView(buffer).header + 40 + 4 * 101;
  EXPECT_EQ(quad[0], 60);
  EXPECT_EQ(quad[1], 50);
  EXPECT_EQ(quad[2], 40);
  // One animation of the realised palette, over the same range.
  ASSERT_EQ(window.animations.size(), 1u);
  EXPECT_EQ(window.animations[0].palette, handle);
  EXPECT_EQ(window.animations[0].first, 100);
  EXPECT_EQ(window.animations[0].count, 2);
  EXPECT_EQ(window.animations[0].entries[1], (vz::PaletteEntry{40, 50, 60, vz::kPcReserved}));
  // The window and the realised palette are detached before the palette is deleted.
  GxSetWindowDC(nullptr);
  GxRealizePalette(nullptr);
  GxDeletePalette(handle);
}

TEST_F(Palette, RealizeRemembersTheFirstDisplacedPaletteForShutdown) {
  RecordingSurface window;
  vz::LogicalPalette original;
  window.selected = &original;
  GxSetWindowDC(&window);
  vz::LogicalPalette* first = GxCreatePalette();
  vz::LogicalPalette* second = GxCreatePalette();
  // Realising `first` displaces `original`, realising `second` displaces `first`; shutdown
  // reselects the first palette displaced.
  GxRealizePalette(first);
  GxRealizePalette(second);
  EXPECT_EQ(window.selected, second);
  GxShutdown();
  EXPECT_EQ(window.selected, &original);
  GxDeletePalette(first);
  GxDeletePalette(second);
}

TEST_F(Palette, PaletteColoursShowThroughTheRealizedPaletteOnAnEightBitDisplay) {
  display.SetBitsPerPixel(8);
  vz::ImageSurface window(16, 16);
  GxSetWindowDC(&window);
  vz::LogicalPalette* handle = GxCreatePalette();
  GxRealizePalette(handle);
  GxInitialize();
  OpenNewBuffer(16, 16);
  GxSetColor(20);
  GxFillRect(0, 3, 0, 3);
  GxCopyToWindow(0, 15, 0, 15, 0, 15);
  // Colour 20's table RGB, 85, 255, 85, shows through the realised palette.
  EXPECT_EQ(window.PixelAt(0, 0), 0xFF55FF55u);

  // Animation changes the realised palette; the picture changes at the next transfer.
  const uint8_t magenta[3] = {255, 0, 255};
  GxSetPalettes(20, 1, magenta);
  // The window keeps its pixels until the next transfer.
  EXPECT_EQ(window.PixelAt(0, 0), 0xFF55FF55u);
  GxCopyToWindow(0, 15, 0, 15, 0, 15);
  // After the copy, entry 20 shows as magenta.
  EXPECT_EQ(window.PixelAt(0, 0), 0xFFFF00FFu);
  GxSetWindowDC(nullptr);
  GxRealizePalette(nullptr);
  GxDeletePalette(handle);
}

}  // namespace
}  // namespace vz::test
