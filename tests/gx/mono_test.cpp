// Mono bitmaps: drawing with clipping and masks, reading back, flipping rows.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gx/mono_rows.h"
#include "gx_fixture.h"

namespace vz::test {
namespace {

using Mono = GxTest;
constexpr int32_t kSize = 128;  // buffer width and height

// Bitmap row r is drawn on row cursorY - r and bit j, most significant first, on column cursorX +
// j: 0x80 in row 0 sets only (10, 20), and 0x01 in row 1 sets its eighth bit, column 10 + 7 = 17,
// on row 19.
TEST_F(Mono, BitsLandAtTheirColumnsAboveTheCursor) {
  OpenNewBuffer(kSize, kSize);
  const uint8_t bitmap[2] = {0x80, 0x01};
  GxSetColor(20);
  GxMoveTo(10, 20);
  GxDrawMonoBitmap(bitmap, 1, 2);
  EXPECT_EQ(PixelsOf(kSize, kSize, 20),
            (std::vector<std::pair<int32_t, int32_t>>{{17, 19}, {10, 20}}));

  GxSetColor(0);
  GxEraseBuffer();
  GxSetColor(20);
  // Clip columns 11..100 and rows 0..100: column 10 falls outside, so only (17, 19) is drawn.
  GxSetClip(11, 100, 0, 100);
  GxDrawMonoBitmap(bitmap, 1, 2);
  EXPECT_EQ(PixelsOf(kSize, kSize, 20), (std::vector<std::pair<int32_t, int32_t>>{{17, 19}}));
  // Drawing a bitmap leaves the cursor where GxMoveTo put it.
  int32_t x, y;
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

// The expected picture: every set bit inside the clip, drawn over `background`.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& background,
                               const std::vector<uint8_t>& bits, int bytesPerRow, int rows, int cx,
                               int cy, int minx, int maxx, int miny, int maxy, uint8_t color) {
  std::vector<uint8_t> expected = background;
  for (int r = 0; r < rows; ++r) {
    // All 8 × bytesPerRow columns are considered, including spare bits past the glyph width.
    for (int j = 0; j < 8 * bytesPerRow; ++j) {
      const int x = cx + j, y = cy - r;
      // Bit j of a row lives in byte j / 8, most significant bit first: j = 9 tests 0x80 >> 1 =
      // 0x40 of the row's second byte.
      const bool set = bits[r * bytesPerRow + j / 8] & (0x80 >> (j % 8));
      // The clip bounds are inclusive and are the only bounds applied, so a clip passed here must
      // lie inside the buffer.
      if (set && x >= minx && x <= maxx && y >= miny && y <= maxy) expected[y * kSize + x] = color;
    }
  }
  return expected;
}

// Renders one text line per pixel row, '#' where the pixel equals `color` and '.' elsewhere, for
// failure messages.
std::string Show(const std::vector<uint8_t>& pixels, uint8_t color) {
  std::ostringstream out;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) out << (pixels[y * kSize + x] == color ? '#' : '.');
    out << '\n';
  }
  return out.str();
}

// Both row kernels (the wide-vector one where the processor has it) must agree with the reference.
class MonoKernels : public GxTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter picks the kernels before the test draws anything: false for the plain row
  // kernels, true for the wide ones.
  void SetUp() override {
    GxTest::SetUp();
    gx::UseWideMonoKernels(GetParam());
  }
  void TearDown() override {
    // Switching wide kernels back on keeps later suites from inheriting the plain path.
    gx::UseWideMonoKernels(true);
    GxTest::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Paths, MonoKernels, ::testing::Values(false, true),
                         [](const auto& path) { return path.param ? "Wide" : "Plain"; });

TEST_P(MonoKernels, DrawMatchesPerPixelReferenceAcrossWidthsAndClips) {
  struct Clip {
    int minx, maxx, miny, maxy;
  };
  // Widths on each side of 8, 16 and 32 give rows whose last byte is full or partly spare.
  const int widths[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 57, 88};
  const Clip clips[] = {
      {0, kSize - 1, 0, kSize - 1}, {13, 100, 9, 30}, {5, 5, 0, 63}, {21, 22, 17, 17}};
  const std::pair<int, int> cursors[] = {{10, 30}, {3, 12}, {20, 100}, {15, 20}};
  std::mt19937 random(7);
  OpenNewBuffer(kSize, kSize);
  for (int width : widths) {
    // Rounds up to whole bytes: width 9 gives (9 + 7) / 8 = 2 bytes, 7 of whose 16 bits lie past
    // the glyph.
    const int bytesPerRow = (width + 7) / 8;
    const int rows = width;  // a square glyph
    std::vector<uint8_t> bits(bytesPerRow * rows);
    // Spare bits are random too; the reference inks them, so the draw must do the same.
    for (uint8_t& b : bits) b = static_cast<uint8_t>(random());
    for (const Clip& clip : clips) {
      for (auto [cx, cy] : cursors) {
        // A background with the ink colour nowhere in it.
        std::vector<uint8_t> background(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) {
            background[y * kSize + x] = static_cast<uint8_t>((x + y) % 5);
            // The full clip is set for each point so the previous case's clip cannot drop
            // background pixels.
            GxSetClip(0, kSize - 1, 0, kSize - 1);
            GxSetColor(background[y * kSize + x]);
            GxDrawPoint(x, y);
          }
        }
        GxSetClip(clip.minx, clip.maxx, clip.miny, clip.maxy);
        GxSetColor(20);
        GxMoveTo(cx, cy);
        GxDrawMonoBitmap(bits.data(), bytesPerRow, rows);
        std::vector<uint8_t> actual(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x)
            actual[y * kSize + x] = static_cast<uint8_t>(GxGetPixel(x, y));
        }
        const auto expected = Reference(background, bits, bytesPerRow, rows, cx, cy, clip.minx,
                                        clip.maxx, clip.miny, clip.maxy, 20);
        ASSERT_EQ(actual, expected)
            << "width " << width << " clip (" << clip.minx << "," << clip.maxx << "," << clip.miny
            << "," << clip.maxy << ") cursor (" << cx << "," << cy << ")\nactual:\n"
            << Show(actual, 20) << "expected:\n"
            << Show(expected, 20);
      }
    }
  }
}

TEST_P(MonoKernels, ReadGivesBackWhatWasDrawn) {
  std::mt19937 random(11);
  OpenNewBuffer(kSize, kSize);
  for (int bytesPerRow = 1; bytesPerRow <= 15; ++bytesPerRow) {
    std::vector<uint8_t> bits(bytesPerRow * 9);
    for (uint8_t& b : bits) b = static_cast<uint8_t>(random());
    // Pre-filled with a non-zero byte, so bytes the read never writes are unlikely to match.
    std::vector<uint8_t> back(bits.size(), 0x5A);
    GxSetColor(0);
    GxEraseBuffer();
    GxSetColor(20);
    // With 15 bytes the glyph spans columns 3..122 and rows 40 down to 32, inside the 128 × 128
    // buffer.
    GxMoveTo(3, 40);
    GxDrawMonoBitmap(bits.data(), bytesPerRow, 9);
    GxReadMonoBitmap(back.data(), bytesPerRow, 9);
    ASSERT_EQ(back, bits) << bytesPerRow << " bytes per row";
  }
}

// Every kernel path the processor has gives the plain path's pixels and bits;
// each row's pixels end where the store does, so an overrun shows under ASan.
TEST(MonoKernelPaths, AgreeWithThePlainPath) {
  std::mt19937 random(5);
  for (int64_t byteCount = 1; byteCount <= 20; ++byteCount) {
    const int64_t rows = 3;
    std::vector<uint8_t> bits(byteCount * rows);
    for (uint8_t& b : bits) b = static_cast<uint8_t>(random());
    std::vector<uint8_t> background(8 * byteCount * rows);
    // About one pixel in three is ink colour 20 and the rest are 0..3, so reads see both set and
    // clear bits.
    for (uint8_t& p : background) p = static_cast<uint8_t>(random() % 3 == 0 ? 20 : random() % 4);
    // The values are byteCount, rows, byteCount and 8 × byteCount; for 5 bytes that is 5, 3, 5 and
    // 40, and three 40-pixel rows fill the 120-byte background.
    const gx::MonoRows shape{byteCount, rows, byteCount, 8 * byteCount};

    ASSERT_TRUE(gx::UseMonoKernelPath(gx::MonoKernelPath::Plain));
    std::vector<uint8_t> plainPixels = background;
    std::vector<uint8_t> plainBits(bits.size());
    gx::DrawMonoRows(bits.data(), plainPixels.data(), shape, 20);
    gx::ReadMonoRows(background.data(), plainBits.data(), shape, 20);
    for (gx::MonoKernelPath path : {gx::MonoKernelPath::Avx2}) {
      // A false return means the processor lacks that path, which is then skipped.
      if (!gx::UseMonoKernelPath(path)) continue;
      std::vector<uint8_t> pixels = background;
      std::vector<uint8_t> readBits(bits.size());
      gx::DrawMonoRows(bits.data(), pixels.data(), shape, 20);
      gx::ReadMonoRows(background.data(), readBits.data(), shape, 20);
      EXPECT_EQ(pixels, plainPixels)
          << "path " << static_cast<int>(path) << ", " << byteCount << " bytes";
      EXPECT_EQ(readBits, plainBits)
          << "path " << static_cast<int>(path) << ", " << byteCount << " bytes";
    }
  }
  gx::UseWideMonoKernels(true);
}

TEST_F(Mono, ReadPacksPixelsOfTheCurrentColourAndRoundTrips) {
  OpenNewBuffer(kSize, kSize);
  // Row 10 (the cursor row): colours 0, 20, 255 repeating; row 9: all 20 in columns 4..11.
  for (int x = 0; x < 16; ++x) {
    // Columns cycle through 0, 20 and 255; only exact matches with the current colour, 20, read as
    // set bits.
    GxSetColor(x % 3 == 0 ? 0 : x % 3 == 1 ? 20 : 255);
    GxDrawPoint(4 + x, 10);
  }
  GxSetColor(20);
  // Arguments are min x, max x, min y, max y: row 9, columns 4..11.
  GxFillRect(4, 11, 9, 9);
  uint8_t bits[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  GxMoveTo(4, 10);
  // 2 bytes per row, 2 rows: the cursor row 10 first, then row 9 above it.
  GxReadMonoBitmap(bits, 2, 2);
  // Columns 0..15 of row 10: 20 at 1, 4, 7, 10, 13.
  EXPECT_EQ(bits[0], 0b01001001);
  EXPECT_EQ(bits[1], 0b00100100);
  // Row 9: columns 0..7 (x 4..11) are all 20, columns 8..15 (x 12..19) hold none.
  EXPECT_EQ(bits[2], 0xFF);
  EXPECT_EQ(bits[3], 0x00);

  // What is drawn in one colour reads back bit for bit, spare columns included.
  GxCloseBuffer();
  const uint8_t glyph[6] = {0x81, 0x7E, 0x3C, 0x18, 0xFF, 0x00};
  uint8_t back[6] = {};
  GxOpenBuffer(0);
  GxSetColor(0);
  GxEraseBuffer();
  GxSetColor(33);
  GxMoveTo(30, 40);
  // 16 columns from x 30 and rows 40 down to 38; the zero last byte checks that clear bits read
  // back as 0.
  GxDrawMonoBitmap(glyph, 2, 3);
  GxReadMonoBitmap(back, 2, 3);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(glyph, glyph + 6));

  GxCloseBuffer();
  uint8_t untouched[2] = {1, 2};
  // With no buffer open the read leaves the caller's bytes as they were.
  GxReadMonoBitmap(untouched, 1, 2);
  EXPECT_EQ(untouched[0], 1);
  EXPECT_EQ(untouched[1], 2);
}

TEST(MonoFlip, SwapsRowsAndKeepsTheMiddleOne) {
  uint8_t three[6] = {1, 2, 3, 4, 5, 6};
  // With 3 rows of 2 bytes the first and last rows swap and the middle row stays; a second flip
  // restores the order.
  GxFlipMonoRows(three, 2, 3);
  EXPECT_EQ(std::vector<uint8_t>(three, three + 6), (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
  GxFlipMonoRows(three, 2, 3);
  EXPECT_EQ(std::vector<uint8_t>(three, three + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  uint8_t four[4] = {1, 2, 3, 4};
  GxFlipMonoRows(four, 1, 4);
  EXPECT_EQ(std::vector<uint8_t>(four, four + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
  uint8_t one[1] = {9};
  GxFlipMonoRows(one, 1, 1);
  EXPECT_EQ(one[0], 9);
}

}  // namespace
}  // namespace vz::test
