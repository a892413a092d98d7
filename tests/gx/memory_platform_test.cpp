// The in-memory platform services: the window picture, the clipboard and the built-in font.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/builtin_font.h"
#include "platform/image_surface.h"
#include "platform/memory_clipboard.h"

namespace vz::test {
namespace {

// An 8 × 4 bottom-up bitmap whose pixel in stored row r, column x is r * 16 + x,
// with a grey colour table: value v shows as (v, v, v).
struct GreyBitmap {
  GreyBitmap() : info(40 + 1024), bits(8 * 4) {
    const int32_t size = 40, width = 8, height = 4;
    std::memcpy(info.data(), &size, 4);
    std::memcpy(info.data() + 4, &width, 4);
    std::memcpy(info.data() + 8, &height, 4);
    info[12] = 1;
    info[14] = 8;
    for (int i = 0; i < 256; ++i) info[40 + 4 * i] = info[41 + 4 * i] = info[42 + 4 * i] = i;
    for (int r = 0; r < 4; ++r) {
      for (int x = 0; x < 8; ++x) bits[r * 8 + x] = static_cast<uint8_t>(r * 16 + x);
    }
  }
  vz::PixelTransfer Transfer(int destX, int destY, int width, int height, int srcX,
                             int srcY) const {
    return {destX,
            destY,
            width,
            height,
            srcX,
            srcY,
            0,
            4,
            bits.data(),
            info.data(),
            vz::kRgbColorTable};
  }
  std::vector<uint8_t> info;
  std::vector<uint8_t> bits;
};

uint32_t Grey(int v) {
  return 0xFF000000u | static_cast<uint32_t>(v) * 0x010101u;
}
constexpr uint32_t kBlack = 0xFF000000u;

TEST(ImageSurface, TransferMapsSourceBottomLeftAndClipsToBitmapAndWindow) {
  GreyBitmap bitmap;
  vz::ImageSurface surface(10, 6);
  EXPECT_EQ(surface.PixelAt(0, 0), kBlack);
  // Source columns 2..4, scan lines 1..2: scan line 2 is the top and lands on row 3.
  surface.ShowPixels(bitmap.Transfer(5, 3, 3, 2, 2, 1));
  EXPECT_EQ(surface.PixelAt(5, 3), Grey(2 * 16 + 2));
  EXPECT_EQ(surface.PixelAt(7, 3), Grey(2 * 16 + 4));
  EXPECT_EQ(surface.PixelAt(5, 4), Grey(1 * 16 + 2));
  EXPECT_EQ(surface.PixelAt(8, 3), kBlack);
  EXPECT_EQ(surface.PixelAt(5, 5), kBlack);
  auto dirty = surface.TakeDirty();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].x, 5);
  EXPECT_EQ(dirty[0].width, 3);
  EXPECT_EQ(dirty[0].height, 2);

  // The whole bitmap at (-2, 4): the left columns and the lower rows fall off the window.
  surface.Resize(10, 6);
  surface.ShowPixels(bitmap.Transfer(-2, 4, 8, 4, 0, 0));
  EXPECT_EQ(surface.PixelAt(0, 4), Grey(3 * 16 + 2));
  EXPECT_EQ(surface.PixelAt(5, 5), Grey(2 * 16 + 7));
  EXPECT_EQ(surface.PixelAt(6, 5), kBlack);
  dirty = surface.TakeDirty();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].x, 0);
  EXPECT_EQ(dirty[0].y, 4);
  EXPECT_EQ(dirty[0].width, 6);
  EXPECT_EQ(dirty[0].height, 2);

  // A source rectangle reaching past the bitmap shows only the bitmap's part.
  surface.Resize(10, 6);
  surface.ShowPixels(bitmap.Transfer(0, 0, 10, 6, 6, 2));
  EXPECT_EQ(surface.PixelAt(0, 4), Grey(3 * 16 + 6));  // scan line 3 is the top one present
  EXPECT_EQ(surface.PixelAt(1, 5), Grey(2 * 16 + 7));
  EXPECT_EQ(surface.PixelAt(2, 5), kBlack);
  EXPECT_EQ(surface.PixelAt(0, 3), kBlack);
  EXPECT_EQ(surface.TransferCount(), 3);
}

TEST(ImageSurface, PaletteIndicesShowTheSelectedPaletteWhichAnimationChanges) {
  GreyBitmap bitmap;
  for (int i = 0; i < 256; ++i) {
    const uint16_t index = static_cast<uint16_t>(255 - i);
    std::memcpy(bitmap.info.data() + 40 + 2 * i, &index, 2);
  }
  vz::PixelTransfer t = bitmap.Transfer(0, 0, 8, 4, 0, 0);
  t.colorUse = vz::kPaletteIndexTable;
  vz::ImageSurface surface(8, 4);
  surface.ShowPixels(t);
  EXPECT_EQ(surface.PixelAt(0, 3), kBlack);  // nothing selected

  vz::LogicalPalette palette;
  palette.entries[255] = {10, 20, 30, vz::kPcReserved};  // pixel value 0
  palette.entries[254] = {40, 50, 60, 0};                // pixel value 1
  EXPECT_EQ(surface.SelectPalette(&palette), nullptr);
  surface.ShowPixels(t);
  EXPECT_EQ(surface.PixelAt(0, 3), 0xFF0A141Eu);
  EXPECT_EQ(surface.PixelAt(1, 3), 0xFF28323Cu);

  const vz::PaletteEntry animated[2] = {{1, 2, 3, vz::kPcReserved}, {4, 5, 6, vz::kPcReserved}};
  surface.ChangePaletteColors(&palette, 254, 2, animated);
  EXPECT_EQ(palette.entries[254], (vz::PaletteEntry{40, 50, 60, 0}));  // not reserved: unchanged
  EXPECT_EQ(palette.entries[255], animated[1]);
  EXPECT_EQ(surface.PixelAt(0, 3), 0xFF0A141Eu);  // shown again only by the next transfer
  surface.ShowPixels(t);
  EXPECT_EQ(surface.PixelAt(0, 3), 0xFF040506u);
  EXPECT_EQ(surface.SelectedPalette(), &palette);
}

TEST(ImageSurface, EachTransferShowsTheValuesAndColoursOfItsMoment) {
  GreyBitmap bitmap;
  vz::ImageSurface surface(10, 6);
  surface.ShowPixels(bitmap.Transfer(0, 0, 8, 4, 0, 0));
  // New values and an inverted colour table for the second transfer, over the
  // first one's right half; then values nobody transfers.
  for (uint8_t& value : bitmap.bits) value = static_cast<uint8_t>(value + 100);
  for (int i = 0; i < 256; ++i) {
    bitmap.info[40 + 4 * i] = bitmap.info[41 + 4 * i] = bitmap.info[42 + 4 * i] = 255 - i;
  }
  surface.ShowPixels(bitmap.Transfer(4, 2, 8, 4, 0, 0));
  for (uint8_t& value : bitmap.bits) value = 7;

  EXPECT_EQ(surface.PixelAt(1, 1), Grey(2 * 16 + 1));
  EXPECT_EQ(surface.PixelAt(3, 3), Grey(0 * 16 + 3));
  EXPECT_EQ(surface.PixelAt(5, 3), Grey(255 - (2 * 16 + 1 + 100)));
  EXPECT_EQ(surface.PixelAt(9, 5), Grey(255 - (0 * 16 + 5 + 100)));
  EXPECT_EQ(surface.PixelAt(5, 0), Grey(3 * 16 + 5));
  EXPECT_EQ(surface.PixelAt(8, 1), kBlack);
}

TEST(ImageSurface, ManySmallTransfersAndWideRowsShowEveryValue) {
  // 300 x 2 values, (x + 100 * row) % 256, with a colour per value that keeps
  // the value in each channel at a different place.
  const int width = 300, height = 2;
  std::vector<uint8_t> info(40 + 1024);
  info[0] = 40;
  std::memcpy(info.data() + 4, &width, 4);
  std::memcpy(info.data() + 8, &height, 4);
  info[14] = 8;
  const auto colour = [](int v) {
    return 0xFF000000u | static_cast<uint32_t>(v) << 16 | static_cast<uint32_t>(255 - v) << 8 |
           static_cast<uint32_t>((v * 7) & 0xFF);
  };
  for (int v = 0; v < 256; ++v) {
    const uint32_t c = colour(v);
    std::memcpy(info.data() + 40 + 4 * v, &c, 4);
  }
  std::vector<uint8_t> bits(width * height);
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) bits[r * width + x] = static_cast<uint8_t>((x + 100 * r) % 256);
  }
  const auto transfer = [&](int destX, int destY, int w, int h, int srcX, int srcY) {
    return vz::PixelTransfer{
        destX, destY, w, h, srcX, srcY, 0, height, bits.data(), info.data(), vz::kRgbColorTable};
  };
  // Scan line 0 is the bottom one: it lands on the lower row.
  const auto valueAt = [](int x, int row) { return (x + 100 * (1 - row)) % 256; };

  vz::ImageSurface surface(310, 2);
  surface.ShowPixels(transfer(3, 0, width, height, 0, 0));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 310; ++x) {
      const uint32_t expected = x >= 3 && x < 303 ? colour(valueAt(x - 3, y)) : kBlack;
      ASSERT_EQ(surface.PixelAt(x, y), expected) << "x " << x << " y " << y;
    }
  }
  // More one-pixel transfers than the surface keeps apart: each of them shows.
  surface.Resize(310, 2);
  for (int x = 0; x < 150; ++x) surface.ShowPixels(transfer(2 * x, x % 2, 1, 1, x, 0));
  for (int x = 0; x < 150; ++x) {
    ASSERT_EQ(surface.PixelAt(2 * x, x % 2), colour(valueAt(x, 1))) << x;
    ASSERT_EQ(surface.PixelAt(2 * x + 1, x % 2), kBlack) << x;
  }
}

// Random transfers from a bitmap whose values and colour table change between
// them, against a picture worked out pixel by pixel: every way of reading the
// surface shows each transfer's values in its own colours.
TEST(ImageSurface, EveryReadingAgreesWithThePictureWorkedOutPixelByPixel) {
  constexpr int kWidth = 40, kHeight = 30;
  std::mt19937 random(7);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<uint8_t> info(40 + 1024);
  info[0] = 40;
  std::memcpy(info.data() + 4, &kWidth, 4);
  std::memcpy(info.data() + 8, &kHeight, 4);
  info[14] = 8;
  std::vector<uint8_t> bits(kWidth * kHeight);
  std::vector<uint32_t> expected(kWidth * kHeight, kBlack);
  vz::ImageSurface surface(kWidth, kHeight);

  const auto checkAll = [&](int step) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(surface.PixelAt(x, y), expected[y * kWidth + x])
            << "x " << x << " y " << y << " after transfer " << step;
      }
    }
    // The whole picture every other time, a random part otherwise.
    const int x0 = step % 100 == 0 ? 0 : below(kWidth), y0 = step % 100 == 0 ? 0 : below(kHeight);
    const vz::ImageSurface::Rect part{x0, y0, step % 100 == 0 ? kWidth : 1 + below(kWidth - x0),
                                      step % 100 == 0 ? kHeight : 1 + below(kHeight - y0)};
    const int stride = part.width + 3;
    std::vector<uint32_t> copy(static_cast<size_t>(stride) * part.height, 0x12345678u);
    surface.CopyPixels(part, copy.data(), stride);
    for (int y = 0; y < part.height; ++y) {
      for (int x = 0; x < stride; ++x) {
        const uint32_t want =
            x < part.width ? expected[(part.y + y) * kWidth + part.x + x] : 0x12345678u;
        ASSERT_EQ(copy[y * stride + x], want) << "x " << x << " y " << y << " step " << step;
      }
    }
  };

  // Few colour tables at first, so layers come back; then more transfers than
  // the surface keeps apart, a whole-window one among them.
  for (int step = 0; step < 1000; ++step) {
    if (step % 3 == 0) {
      for (uint8_t& value : bits) value = static_cast<uint8_t>(random());
    }
    if (below(step < 100 ? 4 : 2) == 0) {
      for (int i = 0; i < 1024; ++i)
        info[40 + i] = static_cast<uint8_t>(step < 100 ? below(3) * 80 + i : random());
    }
    const bool whole = step == 400;
    const int w = whole ? kWidth : 1 + below(step < 350 ? kWidth : 3);
    const int h = whole ? kHeight : 1 + below(step < 350 ? kHeight : 3);
    const int srcX = whole ? 0 : below(kWidth - w + 1);
    const int srcY = whole ? 0 : below(kHeight - h + 1);
    const int destX = whole ? 0 : below(kWidth + 10) - 5;
    const int destY = whole ? h - kHeight : below(kHeight + 10) - 5;
    surface.ShowPixels(
        {destX, destY, w, h, srcX, srcY, 0, kHeight, bits.data(), info.data(), vz::kRgbColorTable});
    for (int i = 0; i < h; ++i) {
      const int y = destY + i, scan = srcY + h - 1 - i;
      for (int j = 0; j < w; ++j) {
        const int x = destX + j;
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
        const uint8_t* quad = info.data() + 40 + 4 * bits[scan * kWidth + srcX + j];
        expected[y * kWidth + x] =
            kBlack | uint32_t{quad[2]} << 16 | uint32_t{quad[1]} << 8 | quad[0];
      }
    }
    if (step % 50 == 0 || step == 401) checkAll(step);
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), surface.Pixels()));
  checkAll(1000);
}

TEST(MemoryClipboard, CallsNeedAnOpenClipboard) {
  vz::MemoryClipboard clipboard;
  vz::LogicalPalette palette;
  clipboard.SetDib({1, 2, 3}, palette);
  EXPECT_FALSE(clipboard.HasDib());
  ASSERT_TRUE(clipboard.Open());
  EXPECT_FALSE(clipboard.Open());  // held by this one
  clipboard.SetDib({1, 2, 3}, palette);
  EXPECT_EQ(clipboard.GetDib(), (std::vector<uint8_t>{1, 2, 3}));
  clipboard.SetText("x");
  clipboard.Empty();
  EXPECT_FALSE(clipboard.HasDib());
  EXPECT_FALSE(clipboard.HasText());
  clipboard.Close();
  EXPECT_EQ(clipboard.GetDib(), std::nullopt);
  EXPECT_EQ(clipboard.Calls().callsWhileClosed, 2);
  EXPECT_EQ(clipboard.Calls().opens, 1);
  EXPECT_EQ(clipboard.Calls().failedOpens, 1);
}

TEST(BuiltinFont, DrawsIntoTheTargetOnlyAndReportsItsMetrics) {
  vz::BuiltinFontEngine engine;
  ASSERT_NE(engine.StockFont(10), nullptr);
  EXPECT_EQ(engine.StockFont(0), nullptr);
  EXPECT_EQ(engine.CreateFont({}), nullptr);
  const vz::Font& font = *engine.StockFont(10);
  const vz::TextMetric m = font.Metrics();
  EXPECT_EQ(m.height, 16);
  EXPECT_EQ(m.ascent, 12);
  EXPECT_EQ(m.descent, 4);
  EXPECT_EQ(m.externalLeading, 0);
  EXPECT_EQ(font.TextExtent(reinterpret_cast<const uint8_t*>("abc"), 3), 24);

  // A 12 × 10 target inside a guarded store: a cell hanging over every edge stays inside.
  std::vector<uint8_t> store(12 * 10 + 24, 0);
  const vz::PixelTarget target{store.data() + 12, 12, 12, 10};
  const uint8_t text[2] = {'W', 'W'};
  font.DrawText(target, -3, -4, text, 2, 9);
  font.DrawText(target, 7, 3, text, 2, 9);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(store[i], 0);
  for (int i = 12 + 120; i < 12 + 120 + 12; ++i) EXPECT_EQ(store[i], 0);
  int set = 0;
  for (int i = 12; i < 132; ++i) set += store[i] == 9;
  EXPECT_GT(set, 0);
  EXPECT_EQ(vz::BuiltinFont::Glyph(' '), (std::array<uint8_t, 16>{}));
  EXPECT_NE(vz::BuiltinFont::Glyph('A'), vz::BuiltinFont::Glyph('B'));
}

}  // namespace
}  // namespace vz::test
