// A glyph of any font on the editor's grid and back: untouched it comes back
// as it was, edits land in font coordinates, the cell's width moves the advance.
#include "model/glyph_cell.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/font.h"

namespace vz {
namespace {

// Rows of '#' and '.', top first.
Bitmap BitmapOf(const std::vector<std::string>& rows) {
  Bitmap b(rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()),
           static_cast<int32_t>(rows.size()));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) b.SetInk(x, y, rows[y][x] == '#');
  return b;
}

std::vector<std::string> RowsOf(const GlyphRecord& record) {
  std::vector<std::string> rows;
  for (int y = 0; y < record.height; ++y) {
    std::string row;
    for (int x = 0; x < record.width; ++x) {
      const uint8_t byte = record.bitmap[static_cast<size_t>(y * record.RowBytes() + x / 8)];
      row += (byte >> (7 - x % 8)) & 1 ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

Glyph GlyphOf(std::vector<std::string> rows, int xOffset, int yOffset, int advance) {
  Glyph glyph;
  glyph.bitmap = BitmapOf(rows);
  glyph.xOffset = xOffset;
  glyph.yOffset = yOffset;
  glyph.advance = advance;
  return glyph;
}

TEST(GlyphCell, EveryKindOfGlyphComesBackAsItWasWhenNotEdited) {
  const struct {
    const char* what;
    Glyph glyph;
    std::vector<std::string> record;  // as the grid shows it, the font's bottom -2
  } cases[] = {
      {"a box on the baseline inside its advance",
       GlyphOf({".#.", "#.#", "###"}, 1, 0, 5),
       {"..#..", ".#.#.", ".###.", ".....", "....."}},
      {"a descender", GlyphOf({"##", ".#", "#."}, 0, -2, 3), {"##.", ".#.", "#.."}},
      {"ink left of the origin (an italic f)",
       GlyphOf({"..#", ".#.", "#.."}, -1, 0, 2),
       {"..#", ".#.", "#..", "...", "..."}},
      {"ink beyond the advance", GlyphOf({"####"}, 0, 1, 2), {"####", "....", "....", "...."}},
      {"a blank box (a space with a box)",
       GlyphOf({"...", "..."}, 0, 0, 3),
       {"...", "...", "...", "..."}},
      {"no box at all", GlyphOf({}, 0, 0, 4), {"...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GlyphCell cell = CellOf(c.glyph, -2);
    GlyphRecord record;
    ASSERT_TRUE(DrawGlyphRecord(c.glyph, cell, record));
    EXPECT_EQ(RowsOf(record), c.record);
    Glyph back = c.glyph;
    StoreGlyphRecord(record, cell, back);
    EXPECT_EQ(back, c.glyph);
  }
}

TEST(GlyphCell, EditsLandInFontCoordinatesAndTheCellWidthMovesTheAdvance) {
  const Glyph glyph = GlyphOf({"#"}, 1, 0, 3);  // one pixel at (1, 0)
  const GlyphCell cell = CellOf(glyph, -1);
  GlyphRecord record;
  ASSERT_TRUE(DrawGlyphRecord(glyph, cell, record));
  ASSERT_EQ(RowsOf(record), (std::vector<std::string>{".#.", "..."}));

  // Ink painted below the baseline and beyond the advance: the record grew a column.
  record.width = 4;
  record.bitmap = {};
  record.bitmap[0] = 0b01000000;  // (1, 0) kept
  record.bitmap[1] = 0b00010000;  // a pixel at x 3, below the baseline
  Glyph edited = glyph;
  StoreGlyphRecord(record, cell, edited);
  EXPECT_EQ(edited.advance, 4);
  EXPECT_EQ(edited.xOffset, 1);
  EXPECT_EQ(edited.yOffset, -1);
  EXPECT_EQ(edited.bitmap, BitmapOf({"#..", "..#"}));

  // All ink erased: the box stays where it was, empty.
  record = {};
  record.width = 3;
  record.height = 2;
  Glyph erased = glyph;
  StoreGlyphRecord(record, cell, erased);
  EXPECT_EQ(erased.bitmap, BitmapOf({"."}));
  EXPECT_EQ(erased.advance, 3);
}

TEST(GlyphCell, OffsetsOutOfAllReasonGiveACellTooLargeForTheGrid) {
  for (const Glyph& glyph : {GlyphOf({"#"}, INT32_MAX, 0, 1), GlyphOf({"#"}, 0, INT32_MAX, 1),
                             GlyphOf({"#"}, INT32_MIN, 0, INT32_MAX)}) {
    const GlyphCell cell = CellOf(glyph, INT32_MIN);
    EXPECT_TRUE(cell.width > kMaxGridSize || cell.height > kMaxGridSize);
    GlyphRecord record;
    EXPECT_FALSE(DrawGlyphRecord(glyph, cell, record));
  }
}

TEST(GlyphCell, TheFontsBottomIsItsDescentOrTheLowestBox) {
  BitmapFont font;
  font.descent = 2;
  font.glyphs.push_back(GlyphOf({"#"}, 0, 0, 1));
  EXPECT_EQ(FontCellBottom(font), -2);
  font.glyphs.push_back(GlyphOf({"#", "#"}, 0, -4, 1));
  EXPECT_EQ(FontCellBottom(font), -4);
}

TEST(GlyphRecordsDrawn, RecordsAreDrawnOnFirstReachAndForgottenOnRequest) {
  int draws = 0;
  GlyphRecords table = GlyphRecords::Drawn(3, [&](size_t index, GlyphRecord& record) {
    ++draws;
    record.width = static_cast<int32_t>(index) + 1;
    record.height = 1;
  });
  EXPECT_TRUE(table.IsDrawn());
  EXPECT_EQ(table.size(), 3u);
  EXPECT_FALSE(table.Reached(1));
  EXPECT_EQ(table.Copy(1).width, 2);  // a look that keeps nothing
  EXPECT_FALSE(table.Reached(1));
  table[1].height = 7;
  EXPECT_TRUE(table.Reached(1));
  EXPECT_EQ(table[1].height, 7);
  EXPECT_EQ(draws, 2);

  GlyphRecords copy = table;
  table.InsertDrawn(0);
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(table[2].height, 7);  // the reached record moved with its glyph
  table.EraseDrawn(2);
  table.Forget(0);
  EXPECT_EQ(table.size(), 3u);
  EXPECT_FALSE(table.Reached(0));
  EXPECT_EQ(copy[1].height, 7);  // copies are whole
  table.Clear();
  EXPECT_FALSE(table.IsDrawn());
  EXPECT_EQ(table.size(), 256u);
}

}  // namespace
}  // namespace vz
