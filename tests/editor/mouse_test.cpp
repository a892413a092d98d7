// Painting with the mouse: hit-testing, the glyph box growing, the coordinates panel.
#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

using MouseTest = EditorTest;

// x = 200 is GridLeft, the grid's left outer line, which belongs to no cell. The press still
// records an undo snapshot, but the font stays unmodified because no cell changes.
TEST_F(MouseTest, PressOnTheLeftOuterLinePaintsNothingButTakesASnapshot) {
  Click(MouseButton::Left, 200, 50);
  EXPECT_EQ(PreviewArt(2, 1), Art({".."}));
  EXPECT_TRUE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Document().FontModified);
}

TEST_F(MouseTest, CellsUnderThePointer) {
  struct Case {
    int x, y;
    int column, rowFromTop;
  };
  // Hit-testing divides the offset from GridLeft = 200 and GridTop = 4 by the cell size of 5. For
  // (202, 401): column 2/5 = 0 and row 397/5 = 79. For (599, 5): column 399/5 = 79 and row 1/5 =
  // 0. x = 205 = 200 + 1·5 is the line where column 1 starts.
  const Case cases[] = {
      {202, 401, 0, 79},  // the bottom-left cell
      {205, 10, 1, 1},    // on the line between two cells: the cell right of and below it
      {599, 5, 79, 0},    // the top-right cell's last pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Click(MouseButton::Left, c.x, c.y);
    // The +1 skips the cell's line pixel. In a 5-pixel cell, +1 and +1+3 are the first and last
    // interior pixels, so both corners of the filled square are checked.
    const int cellLeft = 200 + c.column * 5 + 1;
    const int cellTop = 4 + c.rowFromTop * 5 + 1;
    EXPECT_EQ(GxGetPixel(cellLeft, cellTop), InkColor);
    EXPECT_EQ(GxGetPixel(cellLeft + 3, cellTop + 3), InkColor);
    // The preview starts at (28, 100) and is as tall as the grid has rows. The cell's column and
    // row-from-top therefore map straight onto a preview pixel.
    EXPECT_EQ(GxGetPixel(28 + c.column, 100 + c.rowFromTop), InkColor);
    EXPECT_EQ(WindowColor(cellLeft + 3, cellTop + 3), PaletteColor(InkColor));
    EXPECT_EQ(WindowColor(28 + c.column, 100 + c.rowFromTop), PaletteColor(InkColor));
  }
  EXPECT_TRUE(GridMirrorsPreview());
  EXPECT_TRUE(F().Document().FontModified);
}

TEST_F(MouseTest, CoordinatesPanelFollowsThePointerInsideTheGrid) {
  F().FormMouseMove({}, 202, 401);
  EXPECT_TRUE(F().Panel2.Visible);
  EXPECT_EQ(F().Panel2.Caption, "x = 0, y = 0");
  F().FormMouseMove({}, 599, 5);
  EXPECT_EQ(F().Panel2.Caption, "x = 79, y = 79");
  F().FormMouseMove({}, 200, 50);
  EXPECT_FALSE(F().Panel2.Visible);

  F().Coordinates1.Checked = false;
  F().Panel2.Visible = true;
  F().FormMouseMove({}, 10, 10);
  EXPECT_TRUE(F().Panel2.Visible);  // left alone while the option is off
}

// The fresh glyph 65 is 2 × 1. Setting column 11 widens it to 12, so the box grows to the painted
// column plus one.
TEST_F(MouseTest, SettingOutsideTheBoxGrowsItAndClearingEnablesShrinking) {
  Click(MouseButton::Left, CellX(11), CellY(0));
  EXPECT_EQ(Glyph(65).width, 12);
  EXPECT_EQ(Glyph(65).height, 1);
  EXPECT_FALSE(F().DecreaseWidth1.Enabled);
  // The right bound is the vertical line where column 12 would start: GridLeft + 12·5 = 260. Row
  // 100 is well inside the grid.
  EXPECT_EQ(GxGetPixel(200 + 12 * 5, 100), InkColor);  // the right bound moved

  // Row 79 is the top row. The height becomes 80, the full grid, which disables Increase Height.
  Click(MouseButton::Left, CellX(3), CellY(79));
  EXPECT_EQ(Glyph(65).height, 80);
  EXPECT_FALSE(F().DecreaseHeight1.Enabled);
  EXPECT_FALSE(F().IncreaseHeight1.Enabled);
  EXPECT_TRUE(F().IncreaseWidth1.Enabled);

  // Clearing the only pixel of the rightmost column keeps the width.
  Click(MouseButton::Right, CellX(11), CellY(0));
  EXPECT_EQ(Glyph(65).width, 12);
  EXPECT_TRUE(F().DecreaseWidth1.Enabled);
  EXPECT_FALSE(F().DecreaseHeight1.Enabled);
}

// Only moves while the button is held paint. The move to column 7 after release leaves columns 6
// and 7 as paper. The drag from column 0 to 5 paints all six cells, even though the pointer
// skipped columns 1, 3 and 4.
TEST_F(MouseTest, DragPaintsEveryCellOnTheLineUntilRelease) {
  F().FormMouseDown(MouseButton::Left, {}, CellX(0), CellY(0));
  F().FormMouseMove(Modifier::LeftButton, CellX(2), CellY(0));
  F().FormMouseMove(Modifier::LeftButton, CellX(5), CellY(0));
  F().FormMouseUp(MouseButton::Left, {}, CellX(5), CellY(0));
  F().FormMouseMove({}, CellX(7), CellY(0));
  EXPECT_EQ(PreviewArt(8, 1), Art({"######.."}));

  // The right button clears instead of setting. Columns 1 to 3 go back to paper.
  F().FormMouseDown(MouseButton::Right, {}, CellX(1), CellY(0));
  F().FormMouseMove(Modifier::RightButton, CellX(3), CellY(0));
  F().FormMouseUp(MouseButton::Right, {}, CellX(3), CellY(0));
  EXPECT_EQ(PreviewArt(8, 1), Art({"#...##.."}));

  // The whole stroke is one undo step.
  F().Click(F().Undo1);
  EXPECT_EQ(PreviewArt(8, 1), Art({"######.."}));
}

// Each case starts from a cleared preview. The art rows run top first, so the last row is row 0.
// Each line has one cell per column step and no diagonal gaps. Reversing the endpoints gives the
// same cells.
TEST_F(MouseTest, StrokeLinesAreGaplessInEveryDirection) {
  struct Case {
    int fromColumn, fromRow, toColumn, toRow;
    std::vector<std::string> art;  // the bottom-left 6 x 4 cells
  };
  const Case cases[] = {
      {0, 0, 5, 3, {".....#", "...##.", ".##...", "#....."}},
      {5, 3, 0, 0, {".....#", "...##.", ".##...", "#....."}},
      {1, 3, 1, 0, {".#....", ".#....", ".#....", ".#...."}},
      {0, 3, 3, 0, {"#.....", ".#....", "..#...", "...#.."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromColumn) + "," + std::to_string(c.fromRow) + " to " +
                 std::to_string(c.toColumn) + "," + std::to_string(c.toRow));
    F().Click(F().Clear1);
    F().FormMouseDown(MouseButton::Left, {}, CellX(c.fromColumn), CellY(c.fromRow));
    F().FormMouseMove(Modifier::LeftButton, CellX(c.toColumn), CellY(c.toRow));
    F().FormMouseUp(MouseButton::Left, {}, CellX(c.toColumn), CellY(c.toRow));
    EXPECT_EQ(PreviewArt(6, 4), Art(c.art));
    EXPECT_TRUE(GridMirrorsPreview());
  }
}

// The pointer leaves the grid to x = 20 and comes back to column 1, row 1. Row 0 gets columns 0 to
// 3 and row 1 gets columns 0 and 1. Nothing is drawn outside the grid.
TEST_F(MouseTest, StrokeThroughTheOutsideOnlyPaintsCellsOnTheGrid) {
  // From inside the grid to far left of it and back: the part over the grid is painted.
  F().FormMouseDown(MouseButton::Left, {}, CellX(3), CellY(0));
  F().FormMouseMove(Modifier::LeftButton, 20, CellY(0));
  F().FormMouseMove(Modifier::LeftButton, CellX(1), CellY(1));
  F().FormMouseUp(MouseButton::Left, {}, CellX(1), CellY(1));
  EXPECT_EQ(PreviewArt(5, 2), Art({"##...", "####."}));
  // Ending on the left outer line paints no cell under the pointer.
  F().Click(F().Clear1);
  // The stroke ends on GridLeft, the outer line. Columns 1 and 2 are painted, but column 0 is not.
  // Undo then restores the cleared preview.
  F().FormMouseDown(MouseButton::Left, {}, CellX(2), CellY(0));
  F().FormMouseMove(Modifier::LeftButton, G().GridLeft, CellY(0));
  F().FormMouseUp(MouseButton::Left, {}, G().GridLeft, CellY(0));
  EXPECT_EQ(PreviewArt(4, 1), Art({".##."}));
  F().Click(F().Undo1);
  EXPECT_EQ(PreviewArt(4, 1), Art({"...."}));
}

// A middle-button press starts no drag, records no undo step and paints nothing, even with the
// move that follows.
TEST_F(MouseTest, MiddleButtonDoesNothing) {
  F().FormMouseDown(MouseButton::Middle, {}, CellX(0), CellY(0));
  F().FormMouseMove(Modifier::MiddleButton, CellX(1), CellY(0));
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Editor().DragActive());
  EXPECT_EQ(PreviewArt(2, 1), Art({".."}));
}

// Home makes code 32 current. Column 9 on row 1 widens the 8-wide glyph to 10. End leaves the
// glyph, which writes it back with its new width. Home then shows the stored record in the preview
// again.
TEST_F(MouseTest, PaintedGlyphIsCommittedWithItsGrownSizeWhenLeft) {
  SetGlyph(32, {
                   "#......#",
                   ".######.",
               });
  F().FormKeyDown(Key::Home, {});
  Click(MouseButton::Left, CellX(9), CellY(1));  // column 9: the glyph becomes 10 wide
  F().FormKeyDown(Key::End, {});
  EXPECT_EQ(Glyph(32).width, 10);
  EXPECT_EQ(GlyphArt(32), Art({
                              "#......#.#",
                              ".######...",
                          }));
  F().FormKeyDown(Key::Home, {});
  EXPECT_EQ(PreviewArt(10, 2), Art({
                                   "#......#.#",
                                   ".######...",
                               }));
}

}  // namespace
}  // namespace vz::test
