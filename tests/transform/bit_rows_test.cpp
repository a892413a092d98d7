// The bit-row primitives against a bit-by-bit copy, at every alignment.
#include "transform/bit_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vz::test {
namespace {

bool Bit(const std::vector<uint8_t>& bytes, int x) {
  return (bytes[static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
}

TEST(BitRows, OrBitsMatchesABitByBitCopyAtEveryAlignment) {
  std::mt19937 random(7);
  for (int srcX = 0; srcX < 16; ++srcX) {
    for (int dstX = 0; dstX < 16; ++dstX) {
      for (int count = 0; count <= 24; ++count) {
        // Each buffer is exactly as long as the bits used, so a read or write
        // past them shows under the sanitizers.
        std::vector<uint8_t> src(static_cast<size_t>((srcX + count + 7) / 8));
        for (uint8_t& b : src) b = static_cast<uint8_t>(random());
        std::vector<uint8_t> dst(static_cast<size_t>((dstX + count + 7) / 8));
        for (uint8_t& b : dst) b = static_cast<uint8_t>(random());
        std::vector<uint8_t> expected = dst;
        for (int i = 0; i < count; ++i) {
          if (Bit(src, srcX + i)) {
            const int x = dstX + i;
            expected[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
          }
        }
        if (count > 0) OrBits(src.data(), srcX, dst.data(), dstX, count);
        ASSERT_EQ(dst, expected) << srcX << " " << dstX << " " << count;
      }
    }
  }
}

TEST(BitRows, PlaceBitmapClipsOnEverySide) {
  Bitmap src(3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) src.SetInk(x, y, true);
  }
  const Bitmap out = PlaceBitmap(src, 10, 2, 8, -1);  // two rows and two columns fit
  Bitmap expected(10, 2);
  for (int y = 0; y < 2; ++y) {
    expected.SetInk(8, y, true);
    expected.SetInk(9, y, true);
  }
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(PlaceBitmap(src, 4, 4, -3, 0).HasInk());
}

}  // namespace
}  // namespace vz::test
