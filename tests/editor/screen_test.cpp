// The layout table, the grid drawing and the glyph display.
#include <algorithm>
#include <vector>

#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

// The expected geometry for one screen size and spacing. The grid is square, so `columns` also
// gives the row count, and `normalColumns` is the column count normal spacing would give at the
// same size.
struct LayoutCase {
  int width, height;
  bool normal;
  int cell, columns, left, right, bottom, previewRight, previewBottom, normalColumns;
};

// The right and bottom edges are derived as start + count·cell − 1. For 640 × 480 normal: 200 +
// 80·5 − 1 = 599 and 4 + 400 − 1 = 403. The preview is one pixel per cell, so 28 + 80 − 1 = 107
// and 100 + 80 − 1 = 179. Compressed uses a 4-pixel cell: 200 + 104·4 − 1 = 615.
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
  // Vertical lines are sampled on y = 7, inside the top row. Guides fall every 40 pixels from
  // GridLeft = 200, up to the outer line at 600.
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

// The grid's lines drawn one line at a time, as the reference picture.
void DrawGridLinesOneByOne(const Geometry& g, bool withGuides) {
  // GridRows + 1 horizontal lines and GridColumns + 1 vertical lines are drawn, so the outer lines
  // are included. The lines use GridLineColor when guides are on and PaperColor when they are off.
  const int32_t gridWidth = g.GridColumns * g.CellSize;
  const int32_t gridHeight = g.GridRows * g.CellSize;
  GxSetColor(withGuides ? GridLineColor : PaperColor);
  for (int32_t k = 0; k <= g.GridRows; ++k) {
    GxMoveTo(g.GridLeft, g.GridTop + k * g.CellSize);
    GxDrawRelative(gridWidth, 0);
  }
  for (int32_t k = 0; k <= g.GridColumns; ++k) {
    GxMoveTo(g.GridLeft + k * g.CellSize, g.GridTop);
    GxDrawRelative(0, gridHeight);
  }
  if (!withGuides) return;
  GxSetColor(GuideColor);
  // Guides are counted up from GridBottom + 1, the bottom outer line, in steps of 8 cells,
  // matching the guide spacing checked in the 640 × 480 test.
  for (int32_t k = 0; k <= g.GridRows; k += 8) {
    GxMoveTo(g.GridLeft, g.GridBottom + 1 - k * g.CellSize);
    GxDrawRelative(gridWidth, 0);
  }
  for (int32_t k = 0; k <= g.GridColumns; k += 8) {
    GxMoveTo(g.GridLeft + k * g.CellSize, g.GridTop);
    GxDrawRelative(0, gridHeight);
  }
}

TEST_F(ScreenTest, GridLinesLeaveThePixelsCursorAndColourOfOneLineAtATime) {
  struct Clip {
    int32_t minx, maxx, miny, maxy;
  };
  for (const EditorOptions options :
       {EditorOptions{640, 480, true}, EditorOptions{1280, 1024, false}}) {
    Restart(options);
    // The second clip cuts through the middle of the grid, so clipped lines must start and stop at
    // the same pixels as the reference.
    const Clip clips[] = {{0, G().ScreenWidth - 1, 0, G().ScreenHeight - 1},
                          {G().GridLeft + 7, G().GridLeft + 301, 50, 123}};
    for (const Clip& clip : clips) {
      for (bool guides : {true, false}) {
        struct Result {
          std::vector<uint8_t> pixels;
          int32_t cursorX, cursorY, color;
        };
        // The clip is reset and the whole buffer filled with colour 9 first. Any pixel one drawing
        // touches and the other does not then shows as a difference. The cursor and the current
        // colour are captured too.
        const auto drawn = [&](auto draw) {
          GxSetClip(0, G().ScreenWidth - 1, 0, G().ScreenHeight - 1);
          GxSetColor(9);
          GxFillRect(0, G().ScreenWidth - 1, 0, G().ScreenHeight - 1);
          GxSetClip(clip.minx, clip.maxx, clip.miny, clip.maxy);
          draw();
          Result r;
          const GxBufferView view = F().Editor().Picture();
          r.pixels.assign(view.pixels,
                          view.pixels + static_cast<size_t>(view.stride) * view.height);
          GxGetCursor(&r.cursorX, &r.cursorY);
          r.color = GxGetColor();
          return r;
        };
        const Result actual = drawn([&] { F().DrawGridLines(guides); });
        const Result expected = drawn([&] { DrawGridLinesOneByOne(G(), guides); });
        const auto differs =
            std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin());
        // The offset of the first mismatch is split by the stride. The row is flipped so that the
        // message gives y the way the drawing calls count it.
        const int64_t at = differs.first - actual.pixels.begin();
        const int32_t stride = F().Editor().Picture().stride;
        EXPECT_TRUE(differs.first == actual.pixels.end())
            << options.width << (guides ? " with guides" : " without") << ", clip x from "
            << clip.minx << ": first difference at x " << at % stride << " y "
            << G().ScreenHeight - 1 - at / stride;
        EXPECT_EQ(actual.cursorX, expected.cursorX);
        EXPECT_EQ(actual.cursorY, expected.cursorY);
        EXPECT_EQ(actual.color, expected.color);
      }
    }
  }
}

TEST_F(ScreenTest, GridOptionOffDrawsLinesInPaper) {
  // Click returns whether the item ran. Turning the grid option off draws the lines again in
  // paper, so a line pixel such as (203, 404) reads PaperColor.
  ASSERT_TRUE(F().Click(F().Grid1));  // off: the bounds are drawn again
  ASSERT_FALSE(F().Grid1.Checked);
  EXPECT_EQ(GxGetPixel(203, 404), PaperColor);
  EXPECT_EQ(GxGetPixel(205, 7), PaperColor);
}

TEST_F(ScreenTest, ShowGlyphDrawsPreviewCellsBoundsAndCaption) {
  // A 10 × 3 glyph. The 11 × 4 preview block adds one paper column on the right and one paper row
  // on top, showing nothing is drawn past the box.
  SetGlyph(66, {
                   "##########",
                   "#........#",
                   "#.######.#",
               });
  F().MakeCurrent(66);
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
  EXPECT_EQ(F().Editor().GlyphDrawX(), G().PreviewLeft);
  EXPECT_EQ(F().Editor().GlyphDrawY(), G().PreviewBottom);
  EXPECT_EQ(WindowColor(28, 179), PaletteColor(InkColor));
  EXPECT_EQ(WindowColor(202, 401), PaletteColor(InkColor));

  // The caption shows the code in decimal and in two-digit upper-case hex at both ends of the
  // table.
  F().ShowGlyph(0);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 0 (00 hex) ");
  F().ShowGlyph(255);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 255 (FF hex) ");
}

TEST_F(ScreenTest, SpareBitsShowRightOfTheBox) {
  SetGlyph(66, {"##########"});
  // A 10-wide row packs into two bytes, most significant bit first. Bit 0 of byte 1 is column 8 +
  // 7 = 15. It lies outside the box, but the preview still shows it.
  EditGlyph(66).bitmap[1] |= 0x01;  // column 15, beyond the width of 10
  F().ShowGlyph(66);
  EXPECT_EQ(PreviewArt(17, 1), Art({"##########.....#."}));
}

TEST_F(ScreenTest, FullSizeGlyphPutsBoundsOnTheOuterLines) {
  // 1280 × 1024 compressed gives a 240 × 240 grid. A 240 × 240 glyph puts its right bound on
  // GridRight + 1 and its top bound on GridTop, the outer lines.
  Restart({1280, 1024, false, false});
  EditGlyph(65).width = 240;
  EditGlyph(65).height = 240;
  F().ShowGlyph(65);
  EXPECT_EQ(GxGetPixel(G().GridRight + 1, 100), InkColor);
  EXPECT_EQ(GxGetPixel(400, G().GridTop), InkColor);
  EXPECT_TRUE(GridMirrorsPreview());
}

}  // namespace
}  // namespace vz::test
