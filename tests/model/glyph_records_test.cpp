// The glyph table's block: zero records, copies, and the in-place Clear and
// Fill that leave untouched pages to the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "model/blank_font.h"
#include "model_test_support.h"

namespace vz::test {
namespace {

bool IsZero(const GlyphRecord& glyph) {
  return glyph.width == 0 && glyph.height == 0 &&
         std::all_of(glyph.bitmap.begin(), glyph.bitmap.end(), [](uint8_t b) { return b == 0; });
}

bool Same(const GlyphRecord& a, const GlyphRecord& b) {
  return a.width == b.width && a.height == b.height && a.bitmap == b.bitmap;
}

TEST(GlyphRecordsTest, StartsZeroAndCopiesAreIndependent) {
  auto font = MarkedFont();
  FontModel fresh;
  ASSERT_EQ(fresh.GlyphTable.size(), 256u);
  for (const GlyphRecord& glyph : fresh.GlyphTable) ASSERT_TRUE(IsZero(glyph));

  FontModel copy = *font;
  copy.GlyphTable[7].bitmap[7199] ^= 0xFF;
  EXPECT_NE(copy.GlyphTable[7].bitmap[7199], font->GlyphTable[7].bitmap[7199]);
  for (int code = 0; code < 256; ++code) {
    if (code != 7) {
      ASSERT_TRUE(Same(copy.GlyphTable[code], font->GlyphTable[code])) << code;
    }
  }

  fresh = copy;  // copy assignment over an existing table
  EXPECT_TRUE(Same(fresh.GlyphTable[7], copy.GlyphTable[7]));
  const GlyphRecord* records = copy.GlyphTable.begin();
  FontModel moved = std::move(copy);
  EXPECT_EQ(moved.GlyphTable.begin(), records);  // taken over, not copied
  EXPECT_EQ(copy.GlyphTable.size(), 0u);
}

// Clear hands pages back and writes only the block's edges: every byte must
// still read as zero, and the records must stay where they were.
TEST(GlyphRecordsTest, ClearAndFillKeepRecordsInPlace) {
  auto font = MarkedFont();
  GlyphRecords& table = font->GlyphTable;
  const GlyphRecord* records = table.begin();
  table.Clear();
  EXPECT_EQ(table.begin(), records);
  for (int code = 0; code < 256; ++code) ASSERT_TRUE(IsZero(table[code])) << code;

  // Fill from one of the table's own records, with bytes past its image and
  // zeros at the end of its bitmap that the fresh block supplies.
  font = MarkedFont();
  GlyphRecord& source = font->GlyphTable[200];
  Paint(source, {"#.#", ".#."});
  std::fill(source.bitmap.begin() + 4000, source.bitmap.end(), uint8_t{0});
  const GlyphRecord expected = source;
  font->GlyphTable.Fill(source);
  for (int code = 0; code < 256; ++code)
    ASSERT_TRUE(Same(font->GlyphTable[code], expected)) << Art(font->GlyphTable[code]);

  MakeBlankFont(96, *font);
  for (int code = 0; code < 256; ++code) {
    const GlyphRecord& glyph = font->GlyphTable[code];
    ASSERT_EQ(Art(glyph), "2x1\n..\n") << code;
    ASSERT_TRUE(
        std::all_of(glyph.bitmap.begin(), glyph.bitmap.end(), [](uint8_t b) { return b == 0; }));
  }
}

}  // namespace
}  // namespace vz::test
