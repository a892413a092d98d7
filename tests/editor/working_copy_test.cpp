// Committing, measuring and fitting the working copy, and the menu items that follow it.
#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

using WorkingCopyTest = EditorTest;

TEST_F(WorkingCopyTest, NewFontIsBlankTwoByOneEverywhere) {
  for (int code = 0; code < 256; ++code) {
    ASSERT_EQ(Glyph(code).width, 2) << code;
    ASSERT_EQ(Glyph(code).height, 1) << code;
    ASSERT_EQ(Glyph(code).bitmap[0], 0) << code;
  }
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
  EXPECT_EQ(F().Document().font.FirstChar, 32);
  EXPECT_EQ(F().Document().font.LastChar, 127);
  EXPECT_EQ(F().Caption, "VUZeviv - new font");
  // An empty 2 x 1 glyph on an 80-column grid.
  EXPECT_TRUE(F().DecreaseWidth1.Enabled);
  EXPECT_FALSE(F().DecreaseHeight1.Enabled);
  EXPECT_TRUE(F().IncreaseWidth1.Enabled);
  EXPECT_TRUE(F().IncreaseHeight1.Enabled);
}

TEST_F(WorkingCopyTest, MeasureCountsAnyColourFromTheAnchorCorner) {
  int32_t w = 0, h = 0;
  F().MeasureGlyphExtent(w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);

  DrawPreview({
      ".....5",
      "......",
      "......",
      "......",
  });
  F().MeasureGlyphExtent(w, h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
}

TEST_F(WorkingCopyTest, MeasureFindsALonePixelOnEitherSideOfEveryEightColumns) {
  const Geometry& g = G();
  for (int column : {0, 6, 7, 8, 9, 40, 71, 72, 79}) {
    for (int row : {0, 1, 79}) {  // counted from the bottom
      GxSetColor(PaperColor);
      GxFillRect(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom);
      GxSetColor(3);
      GxDrawPoint(g.PreviewLeft + column, g.PreviewBottom - row);
      int32_t w = 0, h = 0;
      F().MeasureGlyphExtent(w, h);
      EXPECT_EQ(w, column + 1) << "column " << column << " row " << row;
      EXPECT_EQ(h, row + 1) << "column " << column << " row " << row;
    }
  }
}

TEST_F(WorkingCopyTest, FitAddsASpacingColumnUnlessTheGlyphSpansTheGrid) {
  DrawPreview({"#..#"});
  F().FitAndCommitGlyph(70);
  EXPECT_EQ(Glyph(70).width, 5);
  EXPECT_EQ(Glyph(70).height, 1);
  EXPECT_EQ(GlyphArt(70), Art({"#..#."}));

  F().ClearPreviewArea();
  GxSetColor(InkColor);
  GxDrawPoint(G().PreviewRight, G().PreviewBottom - 2);
  F().FitAndCommitGlyph(71);
  EXPECT_EQ(Glyph(71).width, G().GridColumns);
  EXPECT_EQ(Glyph(71).height, 3);
}

TEST_F(WorkingCopyTest, SpaceIsHalfTheUnderscore) {
  DrawPreview({"########"});  // 8 set, plus the spacing column: 9 wide
  F().FitAndCommitGlyph(95);
  EXPECT_EQ(Glyph(95).width, 9);
  EXPECT_EQ(Glyph(32).width, 4);

  F().ClearPreviewArea();
  F().FitAndCommitGlyph(32);
  EXPECT_EQ(Glyph(32).width, 4);
}

TEST_F(WorkingCopyTest, CommitOfATenWideGlyphPacksTwoBytesARow) {
  EditGlyph(65).width = 10;
  EditGlyph(65).height = 2;
  // Column 12 lies in the second byte's spare bits and is stored as it stands.
  DrawPreview({
      "#...........#",
      ".#.....5.#...",
  });
  F().CommitGlyph(65);
  EXPECT_EQ(Glyph(65).bitmap[0], 0x80);
  EXPECT_EQ(Glyph(65).bitmap[1], 0x08);
  EXPECT_EQ(Glyph(65).bitmap[2], 0x40);  // colour 5 is not ink: stored clear
  EXPECT_EQ(Glyph(65).bitmap[3], 0x40);
  EXPECT_EQ(F().Editor().CommittedWidth(), 10);
  EXPECT_EQ(F().Editor().CommittedHeight(), 2);
  EXPECT_EQ(GxGetColor(), InkColor);
}

TEST_F(WorkingCopyTest, CommitOfAGlyphLargerThanThePreviewStaysInside) {
  // Only a damaged record can be this large on the 80-cell grid.
  EditGlyph(65).bitmap.fill(0xAA);
  EditGlyph(65).width = 240;
  EditGlyph(65).height = 240;
  DrawPreview({"#"});
  GxSetColor(InkColor);
  GxDrawPoint(G().PreviewRight, G().PreviewTop);
  F().CommitGlyph(65);
  const auto& bitmap = Glyph(65).bitmap;
  // Bottom row (row 239): column 0 set; top row of the preview (row 160): column 79.
  EXPECT_EQ(bitmap[239 * 30], 0x80);
  EXPECT_EQ(bitmap[160 * 30 + 9], 0x01);
  // Beyond the preview everything reads as clear.
  EXPECT_EQ(bitmap[160 * 30 + 10], 0);
  EXPECT_EQ(bitmap[0], 0);
  EXPECT_EQ(bitmap[159 * 30 + 9], 0);

  EditGlyph(65).width = 100000;  // absurd sizes are bounded by the record
  EditGlyph(65).height = -3;
  F().CommitGlyph(65);
  F().ShowGlyph(65);
}

TEST_F(WorkingCopyTest, GlyphNowReadsWhatACommitWouldStoreWithoutCommitting) {
  struct Case {
    int width, height;
    std::vector<std::string> art;
  };
  const Case cases[] = {
      {10, 2, {"#...........#", ".#.....5.#..."}},  // spare bits kept, colour 5 clear
      {3, 3, {"#..", ".#.", "..#"}},
      {240, 240, {"#"}},  // a damaged size: nothing beyond the preview
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EditGlyph(65) = GlyphRecord{};
    EditGlyph(65).bitmap.fill(0xAA);
    EditGlyph(65).width = c.width;
    EditGlyph(65).height = c.height;
    DrawPreview(c.art);
    const GlyphRecord before = Glyph(65);
    const GlyphRecord now = F().Editor().GlyphNow(65);
    EXPECT_EQ(Glyph(65).bitmap, before.bitmap);  // the record is left alone
    F().CommitGlyph(65);
    EXPECT_EQ(now.width, Glyph(65).width);
    EXPECT_EQ(now.height, Glyph(65).height);
    EXPECT_EQ(now.bitmap, Glyph(65).bitmap);
  }
  SetGlyph(66, {"#.#"});
  EXPECT_EQ(F().Editor().GlyphNow(66).bitmap, Glyph(66).bitmap);
  EXPECT_EQ(F().Editor().GlyphNow(-1).width, 0);
  EXPECT_EQ(F().Editor().GlyphNow(256).width, 0);
}

TEST_F(WorkingCopyTest, NavigationItemsFollowTheCurrentGlyph) {
  F().MakeCurrent(F().Document().font.FirstChar);
  F().UpdateNavigationItems();
  EXPECT_FALSE(F().Prev1.Enabled);
  EXPECT_TRUE(F().Next1.Enabled);
  F().MakeCurrent(F().Document().font.LastChar);
  F().UpdateNavigationItems();
  EXPECT_TRUE(F().Prev1.Enabled);
  EXPECT_FALSE(F().Next1.Enabled);
}

}  // namespace
}  // namespace vz::test
