// Where glyphs of other formats land on our cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/glyph_assembly.h"

namespace vz::test {
namespace {

// Pixel art rows ('#' ink) into a glyph at the given offsets.
Glyph Art(int character, int xOffset, int yOffset, int advance, std::vector<std::string> art) {
  Glyph glyph;
  if (character >= 0) glyph.codePoints.push_back(static_cast<char32_t>(character));
  glyph.bitmap =
      Bitmap(art.empty() ? 0 : static_cast<int>(art[0].size()), static_cast<int>(art.size()));
  glyph.xOffset = xOffset;
  glyph.yOffset = yOffset;
  glyph.advance = advance;
  for (int r = 0; r < glyph.bitmap.height; ++r) {
    for (int c = 0; c < glyph.bitmap.width; ++c) glyph.bitmap.SetInk(c, r, art[r][c] == '#');
  }
  return glyph;
}

std::vector<std::string> Rows(const GlyphRecord& record) {
  std::vector<std::string> rows;
  for (int r = 0; r < record.height; ++r) {
    std::string row;
    for (int c = 0; c < record.width; ++c) {
      row += (record.bitmap[r * record.RowBytes() + c / 8] & (0x80 >> (c % 8))) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

using Art_ = std::vector<std::string>;

TEST(AssembleFont, PlacesGlyphsOnTheBaselineAndCountsWhatIsLost) {
  BitmapFont source;
  source.descent = 2;
  source.family = "Test";
  // 'g' reaches two rows below the baseline; 'A' sits on it with a bearing.
  source.glyphs.push_back(Art('A', 1, 0, 5, {".#.", "#.#", "###", "#.#"}));
  source.glyphs.push_back(Art('g', 0, -2, 4, {"###", "#.#", "###", "..#", "###"}));
  // Ink left of the origin is cut; the glyph keeps the rest.
  source.glyphs.push_back(Art('j', -1, -2, 3, {"..#", "..#", "#.#", ".#."}));
  source.glyphs.push_back(Art(0x3A9, 0, 0, 3, {"###"}));  // Omega: no code of ours
  source.glyphs.push_back(Art(' ', 0, 0, 4, {}));

  Result<ImportedFont> font = AssembleFont(source, "t.bdf", 240, 240);
  ASSERT_TRUE(font) << font.message();
  EXPECT_EQ(font->font.FontCharCount, 96);
  EXPECT_EQ(font->properties.baseline, 2);
  EXPECT_EQ(font->properties.family, "Test");
  EXPECT_EQ(font->withoutCode, 1);
  EXPECT_EQ(font->cut, 1);
  EXPECT_EQ(Rows(font->font.GlyphTable['A']),
            (Art_{"..#..", ".#.#.", ".###.", ".#.#.", ".....", "....."}));
  EXPECT_EQ(Rows(font->font.GlyphTable['g']), (Art_{"###.", "#.#.", "###.", "..#.", "###."}));
  EXPECT_EQ(Rows(font->font.GlyphTable['j']), (Art_{".#.", ".#.", ".#.", "#.."}));
  EXPECT_EQ(font->font.GlyphTable[' '].width, 4);
}

TEST(AssembleFont, DeepestInkWidensTheDescentAndCodesOutsidePrintableMakeA256Font) {
  BitmapFont source;
  source.descent = 0;
  source.glyphs.push_back(Art(0xE9, 0, -3, 2, {"##", "#.", ".#"}));  // é, ink 3 rows down
  Result<ImportedFont> font = AssembleFont(source, "t.pcf", 240, 240);
  ASSERT_TRUE(font) << font.message();
  EXPECT_EQ(font->font.FontCharCount, 256);
  EXPECT_EQ(font->properties.baseline, 3);
  EXPECT_EQ(Rows(font->font.GlyphTable[0xE9]), (Art_{"##", "#.", ".#"}));
}

TEST(AssembleFont, RefusesGlyphsBeyondTheGridWholeNamingTheFile) {
  BitmapFont source;
  source.glyphs.push_back(Art('W', 0, 0, 20, {"#"}));
  Result<ImportedFont> font = AssembleFont(source, "/tmp/wide.bdf", 16, 16);
  ASSERT_FALSE(font);
  EXPECT_NE(font.message().find("/tmp/wide.bdf"), std::string::npos);
  EXPECT_NE(font.message().find("wider or taller"), std::string::npos);
}

TEST(AssembleFont, InkLandsOnItsColumnWhateverTheBitOffsetAndIsCutAtTheGridEdges) {
  const Art_ art = {"#..........##", ".#.####.#..#.", "##......##..#"};
  for (const int xOffset : {-9, -5, -1, 0, 1, 5, 7, 8, 13, 229, 233, 239, 240}) {
    BitmapFont source;
    source.glyphs.push_back(Art('A', xOffset, 0, 2, art));
    Result<ImportedFont> font = AssembleFont(source, "t.bdf", 240, 240);
    ASSERT_TRUE(font) << font.message();
    // The art moved right by xOffset, columns left of 0 or from 240 on dropped.
    Art_ expected;
    size_t width = 2;
    for (const std::string& row : art) {
      std::string moved = xOffset >= 0 ? std::string(xOffset, '.') + row : row.substr(-xOffset);
      moved = moved.substr(0, 240);
      width = std::max(width, moved.find_last_of('#') + 1);
      expected.push_back(moved);
    }
    for (std::string& row : expected) row.resize(width, '.');
    // The record reaches up to its topmost ink row, and is one row at least.
    while (expected.size() > 1 && expected.front().find('#') == std::string::npos) {
      expected.erase(expected.begin());
    }
    const bool cut = xOffset < 0 || xOffset + 13 > 240;
    EXPECT_EQ(Rows(font->font.GlyphTable['A']), expected) << "xOffset " << xOffset;
    EXPECT_EQ(font->cut, cut ? 1 : 0) << "xOffset " << xOffset;
  }
}

}  // namespace
}  // namespace vz::test
