// The layout table, the grid drawing and the glyph display.
#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

struct LayoutCase {
  int width, height;
  bool normal;
  int cell, columns, left, right, bottom, previewRight, previewBottom, normalColumns;
};

TEST(LayoutFor, GivesEveryRowOfTheTable) {
  const LayoutCase cases[] = {
      {640, 480, true, 5, 80, 200, 599, 403, 107, 179, 80},
      {640, 480, false, 4, 104, 200, 615, 419, 131, 203, 80},
      {800, 600, true, 5, 104, 200, 719, 523, 131, 203, 104},
      {800, 600, false, 4, 136, 200, 743, 547, 163, 235, 104},
      {1024, 768, true, 5, 136, 224, 903, 683, 163, 235, 136},
      {1024, 768, false, 4, 176, 224, 927, 707, 203, 275, 136},
      {1280, 1024, true, 5, 192, 280, 1239, 963, 219, 291, 192},
      {1280, 1024, false, 4, 240, 280, 1239, 963, 267, 339, 192},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.normal ? " normal" : " compressed"));
    const Geometry g = LayoutFor(c.width, c.height, c.normal);
    EXPECT_EQ(g.ScreenWidth, c.width);
    EXPECT_EQ(g.ScreenHeight, c.height);
    EXPECT_EQ(g.CellSize, c.cell);
    EXPECT_EQ(g.GridColumns, c.columns);
    EXPECT_EQ(g.GridRows, c.columns);
    EXPECT_EQ(g.GridLeft, c.left);
    EXPECT_EQ(g.GridTop, 4);
    EXPECT_EQ(g.GridRight, c.right);
    EXPECT_EQ(g.GridBottom, c.bottom);
    EXPECT_EQ(g.PreviewLeft, 28);
    EXPECT_EQ(g.PreviewTop, 100);
    EXPECT_EQ(g.PreviewRight, c.previewRight);
    EXPECT_EQ(g.PreviewBottom, c.previewBottom);
    EXPECT_EQ(g.NormalGridColumns, c.normalColumns);
    EXPECT_EQ(g.NormalGridRows, c.normalColumns);
  }
}

using ScreenTest = EditorTest;

TEST_F(ScreenTest, GridLinesAndGuidesAt640x480Normal) {
  F().DrawGridLines(true);  // the lines alone, without the glyph's bounds
  // Guides every 8 cells from the bottom-left corner, grey lines between them.
  for (int y = 4; y <= 404; y += 5) {
    const bool guide = (404 - y) % 40 == 0;
    EXPECT_EQ(GxGetPixel(203, y), guide ? GuideColor : GridLineColor) << "y = " << y;
  }
  for (int x = 200; x <= 600; x += 5) {
    const bool guide = (x - 200) % 40 == 0;
    EXPECT_EQ(GxGetPixel(x, 7), guide ? GuideColor : GridLineColor) << "x = " << x;
  }
  // The empty preview inside its white frame, the background around it.
  EXPECT_EQ(GxGetPixel(27, 99), GuideColor);
  EXPECT_EQ(GxGetPixel(108, 180), GuideColor);
  EXPECT_EQ(GxGetPixel(28, 100), PaperColor);
  EXPECT_EQ(GxGetPixel(26, 99), BackgroundColor);
  EXPECT_EQ(GxGetPixel(610, 470), BackgroundColor);
  // The window shows the buffer.
  EXPECT_EQ(WindowColor(200, 404), PaletteColor(GuideColor));
  EXPECT_EQ(WindowColor(205, 9), PaletteColor(GridLineColor));
  EXPECT_EQ(WindowColor(10, 10), PaletteColor(BackgroundColor));
}

TEST_F(ScreenTest, GridOptionOffDrawsLinesInPaper) {
  F().Grid1.Checked = false;
  F().DrawGlyphBounds(F().CurrentGlyph);
  EXPECT_EQ(GxGetPixel(203, 404), PaperColor);
  EXPECT_EQ(GxGetPixel(205, 7), PaperColor);
}

TEST_F(ScreenTest, ShowGlyphDrawsPreviewCellsBoundsAndCaption) {
  SetGlyph(66, {
                   "##########",
                   "#........#",
                   "#.######.#",
               });
  F().CurrentGlyph = 66;
  F().ShowGlyph(66);
  EXPECT_EQ(PreviewArt(11, 4), Art({
                                   "...........",
                                   "##########.",
                                   "#........#.",
                                   "#.######.#.",
                               }));
  EXPECT_TRUE(GridMirrorsPreview());
  // Bound lines: above the top row and right of the last column.
  EXPECT_EQ(GxGetPixel(201, 4 + 77 * 5), InkColor);
  EXPECT_EQ(GxGetPixel(200 + 10 * 5, 5), InkColor);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 66 (42 hex) ");
  EXPECT_EQ(F().GlyphDrawX, G().PreviewLeft);
  EXPECT_EQ(F().GlyphDrawY, G().PreviewBottom);
  EXPECT_EQ(WindowColor(28, 179), PaletteColor(InkColor));
  EXPECT_EQ(WindowColor(202, 401), PaletteColor(InkColor));

  F().ShowGlyph(0);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 0 (00 hex) ");
  F().ShowGlyph(255);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 255 (FF hex) ");
}

TEST_F(ScreenTest, SpareBitsShowRightOfTheBox) {
  SetGlyph(66, {"##########"});
  Glyph(66).bitmap[1] |= 0x01;  // column 15, beyond the width of 10
  F().ShowGlyph(66);
  EXPECT_EQ(PreviewArt(17, 1), Art({"##########.....#."}));
}

TEST_F(ScreenTest, FullSizeGlyphPutsBoundsOnTheOuterLines) {
  Restart({1280, 1024, false, false});
  Glyph(65).width = 240;
  Glyph(65).height = 240;
  F().ShowGlyph(65);
  EXPECT_EQ(GxGetPixel(G().GridRight + 1, 100), InkColor);
  EXPECT_EQ(GxGetPixel(400, G().GridTop), InkColor);
  EXPECT_TRUE(GridMirrorsPreview());
}

}  // namespace
}  // namespace vz::test
