// The BufferTable, the ActiveBuffer and window transfers.
#include <algorithm>
#include <cstring>

#include "gx_fixture.h"
#include "platform/image_surface.h"
#include "recording_surface.h"

namespace vz::test {
namespace {

// Tests for the buffer layer, run through the GxTest fixture: slot handout in a fixed table of 32,
// store layout and header, free and open rules, and transfers to a window surface. A buffer's
// store is one byte per pixel, with the width rounded up to a multiple of four and rows kept
// bottom-up. GxOpenBuffer makes a buffer active. Drawing calls then act on it, so most tests open
// a buffer before they draw. The clip rectangle goes with each buffer, while colour and cursor are
// shared by the whole layer. GxCopyToWindow passes the active store and its header to the window
// surface. The last test shows that every call still returns without a platform.
int32_t ReadInt32(const uint8_t* at) {
  int32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

using Buffers = GxTest;

TEST_F(Buffers, SlotsAreHandedOutLowestFirstUntilAllThirtyTwoAreTaken) {
  // Handles are slot indices 0 to 31, and creation returns -1 once all 32 are taken.
  for (int32_t i = 0; i < 32; ++i) ASSERT_EQ(GxCreateBuffer(8, 8), i);
  EXPECT_EQ(GxCreateBuffer(8, 8), -1);
  GxFreeBuffer(5);
  EXPECT_EQ(GxGetBufferView(5).pixels, nullptr);
  // The freed slot 5 is the lowest empty one, so the next creation reuses it.
  EXPECT_EQ(GxCreateBuffer(8, 8), 5);
  // Shutdown refuses to run while every slot holds a buffer.
  GxOpenBuffer(0);
  GxShutdown();
  // The active buffer being still 0 is how the test sees that nothing was torn down.
  EXPECT_EQ(GxGetActiveBuffer(), 0);
}

TEST_F(Buffers, WidthIsRaisedToMultipleOfFourForStoreHeaderClipAndErase) {
  const int32_t handle = GxCreateBuffer(30, 30);
  const GxBufferView view = GxGetBufferView(handle);
  // The requested width of 30 becomes 32, and the stride equals that rounded width.
  EXPECT_EQ(view.width, 32);
  EXPECT_EQ(view.stride, 32);
  EXPECT_EQ(view.height, 30);
  EXPECT_EQ(ReadInt32(view.header + 0), 40);
  // The header records the rounded width of 32, not the requested 30, so it agrees with the
  // store's row length.
  EXPECT_EQ(ReadInt32(view.header + 4), 32);
  EXPECT_EQ(ReadInt32(view.header + 8), 30);
  EXPECT_EQ(view.header[12], 1);
  EXPECT_EQ(view.header[14], 8);

  GxOpenBuffer(handle);
  GxSetColor(7);
  GxEraseBuffer();
  // Erasing fills all 32 × 30 = 960 bytes, padding columns 30 and 31 included.
  for (int i = 0; i < 32 * 30; ++i) ASSERT_EQ(view.pixels[i], 7) << "byte " << i;

  // The initial ClipRect is the whole 32 × 30 buffer: its corners take points, outside does not.
  GxSetColor(9);
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 29}, {31, 29}}) GxDrawPoint(x, y);
  EXPECT_EQ(PixelsOf(32, 30, 9).size(), 4u);
}

// A store read before anything was drawn on it reads as zeros (an undo entry
// does), also where the memory of a freed, drawn-on store is handed out again.
TEST_F(Buffers, ANewStoreReadsAsZeros) {
  // For each size a store is dirtied with 0xAB and freed, then a same-size store is created, which
  // may be handed the same memory.
  for (auto [width, height] : {std::pair{64, 64}, {1280, 1024}}) {
    const int32_t dirty = OpenNewBuffer(width, height);
    GxSetColor(0xAB);
    GxEraseBuffer();
    GxCloseBuffer();
    GxFreeBuffer(dirty);
    const GxBufferView view = GxGetBufferView(GxCreateBuffer(width, height));
    ASSERT_NE(view.pixels, nullptr);
    const size_t size = static_cast<size_t>(view.stride) * view.height;
    // Every one of the stride × height bytes must be zero.
    EXPECT_EQ(std::count(view.pixels, view.pixels + size, 0), static_cast<std::ptrdiff_t>(size))
        << width << " x " << height;
  }
}

TEST_F(Buffers, StoreIsBottomUp) {
  OpenNewBuffer(8, 4);
  const GxBufferView view = GxGetBufferView(GxGetActiveBuffer());
  GxSetColor(1);
  GxDrawPoint(0, 0);
  GxSetColor(2);
  GxDrawPoint(0, 3);
  GxSetColor(3);
  GxDrawPoint(5, 1);
  // A point (x, y) lands at byte (height − 1 − y) × stride + x. For (5, 1) that is (4 − 1 − 1) × 8
  // + 5 = 21.
  EXPECT_EQ(view.pixels[3 * 8], 1);  // (0, 0): first byte of the last row
  EXPECT_EQ(view.pixels[0], 2);      // (0, height - 1): first byte of the store
  EXPECT_EQ(view.pixels[2 * 8 + 5], 3);
}

TEST_F(Buffers, FreeSparesTheActiveBufferAndIgnoresBadHandles) {
  const int32_t a = OpenNewBuffer(8, 8);
  const int32_t b = GxCreateBuffer(8, 8);
  // Freeing the active buffer is ignored, and drawing on it still works afterwards.
  GxFreeBuffer(a);
  EXPECT_NE(GxGetBufferView(a).pixels, nullptr);
  GxSetColor(4);
  GxFillRect(0, 7, 0, 7);
  EXPECT_EQ(GxGetPixel(3, 3), 4);
  // Handles 32 and 1000 are out of range and leave every buffer in place.
  GxFreeBuffer(32);
  GxFreeBuffer(1000);
  EXPECT_NE(GxGetBufferView(b).pixels, nullptr);

  GxCloseBuffer();
  GxFreeBuffer(-1);  // nothing active: nothing happens
  EXPECT_NE(GxGetBufferView(a).pixels, nullptr);
  GxFreeBuffer(a);
  EXPECT_EQ(GxGetBufferView(a).pixels, nullptr);
  // Opening a freed slot gives -2, the result for an empty slot.
  EXPECT_EQ(GxOpenBuffer(a), -2);

  // A negative handle while a buffer is active frees every buffer, the active one too.
  GxOpenBuffer(b);
  // The extra buffer shows that the sweep frees buffers that are not open as well.
  GxCreateBuffer(4, 4);
  GxFreeBuffer(-1);
  for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(GxGetBufferView(i).pixels, nullptr);
  EXPECT_EQ(GxGetActiveBuffer(), -1);
}

TEST_F(Buffers, OpenReportsBadHandlesAndKeepsTheActiveState) {
  const int32_t a = OpenNewBuffer(8, 8);
  // Out-of-range handles give -1 and an empty slot gives -2, and neither changes the active
  // buffer.
  EXPECT_EQ(GxOpenBuffer(32), -1);
  EXPECT_EQ(GxOpenBuffer(-1), -1);
  EXPECT_EQ(GxOpenBuffer(7), -2);
  EXPECT_EQ(GxGetActiveBuffer(), a);
  EXPECT_EQ(GxCloseBuffer(), 0);
  EXPECT_EQ(GxGetActiveBuffer(), -1);
}

TEST_F(Buffers, ClipRectIsKeptPerBufferAndColourAndCursorAreLayerWide) {
  const int32_t a = OpenNewBuffer(16, 16);
  GxSetClip(2, 3, 2, 3);
  const int32_t b = OpenNewBuffer(16, 16);
  GxSetColor(5);
  GxMoveTo(9, 9);
  GxFillRectClipped(0, 15, 0, 15);  // b's clip is still the whole buffer
  EXPECT_EQ(PixelsOf(16, 16, 5).size(), 256u);
  GxOpenBuffer(a);
  GxFillRectClipped(0, 15, 0, 15);
  // Reopening a restores its 2..3 clip, so only 2 × 2 = 4 pixels take colour 5, a colour that was
  // set while b was active.
  EXPECT_EQ(PixelsOf(16, 16, 5).size(), 4u);
  int32_t x, y;
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 9);
  (void)b;
}

TEST_F(Buffers, CopyToWindowPassesTheTransferArguments) {
  RecordingSurface window;
  GxSetWindowDC(&window);
  // With no active buffer, the call records no transfer.
  GxCopyToWindow(0, 9, 0, 9, 0, 9);  // nothing active: no transfer
  EXPECT_TRUE(window.transfers.empty());

  OpenNewBuffer(200, 100);
  GxCopyToWindow(10, 19, 5, 14, 100, 200);
  ASSERT_EQ(window.transfers.size(), 1u);
  const vz::PixelTransfer& t = window.transfers[0];
  EXPECT_EQ(t.destX, 100);
  // The destination y is the block's lower edge, so the top row goes to 200 − (10 − 1) = 191.
  EXPECT_EQ(t.destY, 191);
  EXPECT_EQ(t.width, 10);
  EXPECT_EQ(t.height, 10);
  EXPECT_EQ(t.srcX, 10);
  // Source y counts bottom-up rows, so the block's top row, 14, is row 100 − 1 − 14 = 85 of the
  // store.
  EXPECT_EQ(t.srcY, 100 - 1 - 14);
  EXPECT_EQ(t.startScan, 0);
  EXPECT_EQ(t.scanLines, 100);
  const GxBufferView view = GxGetBufferView(GxGetActiveBuffer());
  EXPECT_EQ(t.bits, view.pixels);
  EXPECT_EQ(t.bitmapInfo, view.header);
  EXPECT_EQ(t.colorUse, vz::kRgbColorTable);
}

TEST_F(Buffers, CopyToWindowShowsTheBlockWithItsLowerLeftAtTheDestination) {
  vz::ImageSurface window(320, 240);
  GxSetWindowDC(&window);
  GxRealizePalette(nullptr);
  vz::LogicalPalette* palette = GxCreatePalette();
  OpenNewBuffer(64, 32);
  GxSetColor(255);  // white in the default table
  GxFillRect(10, 19, 5, 14);
  GxSetColor(249);      // red
  // Buffer row 14 is the block's bottom row and shows at window y 200, so buffer and window y both
  // grow downward.
  GxDrawPoint(10, 14);  // the block's lower-left pixel
  GxCopyToWindow(10, 19, 5, 14, 100, 200);

  const uint32_t white = 0xFFFFFFFF, red = 0xFFFF0000, black = 0xFF000000;
  EXPECT_EQ(window.PixelAt(100, 200), red);
  EXPECT_EQ(window.PixelAt(100, 191), white);  // top-left
  EXPECT_EQ(window.PixelAt(109, 200), white);
  EXPECT_EQ(window.PixelAt(109, 191), white);
  EXPECT_EQ(window.PixelAt(99, 195), black);
  EXPECT_EQ(window.PixelAt(110, 195), black);
  EXPECT_EQ(window.PixelAt(105, 190), black);
  EXPECT_EQ(window.PixelAt(105, 201), black);
  // One dirty rectangle is reported, matching the 10 × 10 transfer area.
  const auto dirty = window.TakeDirty();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].x, 100);
  EXPECT_EQ(dirty[0].y, 191);
  EXPECT_EQ(dirty[0].width, 10);
  EXPECT_EQ(dirty[0].height, 10);
  GxDeletePalette(palette);
}

TEST_F(Buffers, LayerWorksWithNoPlatformAtAll) {
  GxSetPlatform({});
  GxInitialize();
  // Without a platform the layer reports a colour depth of 32.
  EXPECT_EQ(GxGetColorDepth(), 32);
  vz::LogicalPalette* palette = GxCreatePalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(GxRealizePalette(palette), 0);
  OpenNewBuffer(16, 16);
  EXPECT_EQ(GxGetDibColorUse(), vz::kRgbColorTable);
  EXPECT_EQ(GxCopyToWindow(0, 15, 0, 15, 0, 15), 0);
  const uint8_t rgb[3] = {1, 2, 3};
  EXPECT_EQ(GxSetPalettes(40, 1, rgb), 0);
  // Clipboard calls fail with -1, while the palette, display and transfer calls return 0.
  EXPECT_EQ(GxCopyToClipboard(0, 3, 0, 3), -1);
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 0), -1);
  EXPECT_EQ(GxSetDisplayMode(800, 600, 32, 0), 0);
  EXPECT_EQ(GxSetDisplayMode(0, 0, 0, 0), 0);
  EXPECT_EQ(GxGetTextLineHeight(), 16);  // the built-in stock font
  GxRealizePalette(nullptr);
  GxDeletePalette(palette);
}

}  // namespace
}  // namespace vz::test
