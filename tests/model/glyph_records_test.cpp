// The glyph table's block: zero records, copies, and the in-place Clear and
// Fill that leave untouched pages to the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

// A blank fill leaves each record's size to be written when the record is
// first reached: every way of reaching a record must see it, and a later Clear
// or Fill must not let an old size through.
TEST(GlyphRecordsTest, BlankFillIsSeenHoweverARecordIsReached) {
  auto font = MarkedFont();
  MakeBlankFont(256, *font);
  font->GlyphTable[65].width = 5;  // one record reached and edited before any copy
  // Reading without reaching: a view's copy or peek sees the size as well.
  GlyphRecord blank;
  const GlyphRecords& viewed = font->GlyphTable;
  EXPECT_EQ(viewed.Copy(70).width, 2);
  EXPECT_EQ(viewed.Peek(71, blank).width, 2);
  EXPECT_EQ(&viewed.Peek(71, blank), &blank);
  EXPECT_EQ(viewed.Peek(65, blank).width, 5);

  const auto sizes = [](const GlyphRecords& table) {
    std::string out;
    for (const GlyphRecord& glyph : table) {
      out += std::to_string(glyph.width) + "x" + std::to_string(glyph.height) + " ";
    }
    return out;
  };
  std::string expected;
  for (int code = 0; code < 256; ++code) expected += code == 65 ? "5x1 " : "2x1 ";

  const GlyphRecords copied = font->GlyphTable;
  EXPECT_EQ(copied[66].width, 2);
  EXPECT_EQ(sizes(copied), expected);
  GlyphRecords assigned;
  assigned = font->GlyphTable;
  GlyphRecords moved = std::move(assigned);
  EXPECT_EQ(moved[200].height, 1);
  EXPECT_EQ(sizes(moved), expected);
  EXPECT_EQ(sizes(font->GlyphTable), expected);

  MakeBlankFont(96, *font);
  font->GlyphTable.Clear();
  for (int code = 0; code < 256; ++code) ASSERT_TRUE(IsZero(font->GlyphTable[code])) << code;
  MakeBlankFont(96, *font);
  GlyphRecord marked;
  Paint(marked, {"#"});
  font->GlyphTable.Fill(marked);
  for (int code = 0; code < 256; ++code) ASSERT_EQ(Art(font->GlyphTable[code]), "1x1\n#\n");
}

}  // namespace
}  // namespace vz::test
