// Where glyphs of other formats land on our cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/glyph_assembly.h"

namespace vz::test {
namespace {

// Pixel art rows ('#' ink) into a glyph at the given offsets.
SourceGlyph Art(int character, int xOffset, int yOffset, int advance,
                std::vector<std::string> art) {
  SourceGlyph glyph;
  glyph.character = character;
  glyph.height = static_cast<int>(art.size());
  glyph.width = art.empty() ? 0 : static_cast<int>(art[0].size());
  glyph.xOffset = xOffset;
  glyph.yOffset = yOffset;
  glyph.advance = advance;
  const int rowBytes = (glyph.width + 7) / 8;
  glyph.rows.assign(static_cast<size_t>(rowBytes * glyph.height), 0);
  for (int r = 0; r < glyph.height; ++r) {
    for (int c = 0; c < glyph.width; ++c) {
      if (art[r][c] == '#') glyph.rows[r * rowBytes + c / 8] |= 0x80 >> (c % 8);
    }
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
  SourceFont source;
  source.properties.baseline = 2;
  source.properties.family = "Test";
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
  SourceFont source;
  source.properties.baseline = 0;
  source.glyphs.push_back(Art(0xE9, 0, -3, 2, {"##", "#.", ".#"}));  // é, ink 3 rows down
  Result<ImportedFont> font = AssembleFont(source, "t.pcf", 240, 240);
  ASSERT_TRUE(font) << font.message();
  EXPECT_EQ(font->font.FontCharCount, 256);
  EXPECT_EQ(font->properties.baseline, 3);
  EXPECT_EQ(Rows(font->font.GlyphTable[0xE9]), (Art_{"##", "#.", ".#"}));
}

TEST(AssembleFont, RefusesGlyphsBeyondTheGridWholeNamingTheFile) {
  SourceFont source;
  source.glyphs.push_back(Art('W', 0, 0, 20, {"#"}));
  Result<ImportedFont> font = AssembleFont(source, "/tmp/wide.bdf", 16, 16);
  ASSERT_FALSE(font);
  EXPECT_NE(font.message().find("/tmp/wide.bdf"), std::string::npos);
  EXPECT_NE(font.message().find("wider or taller"), std::string::npos);
}

}  // namespace
}  // namespace vz::test
