// The drawing tools and glyph operations: the cells each tool paints, on
// small pixel-art grids, and the tools in the editor (pending shape, one undo
// step, box growth, the pen left as it was).
#include "editor/tools/glyph_tools.h"
#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

// A grid from pixel art ('#' ink), rows from the top.
CellGrid GridOf(const std::vector<std::string>& rows) {
  CellGrid grid(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) {
      grid.ink[static_cast<size_t>(row * grid.columns + column)] = rows[row][column] == '#';
    }
  }
  return grid;
}

// The cells as pixel art over a grid of the size of `base` ('#' a cell, '.' none).
std::vector<std::string> Picture(const CellGrid& base, const std::vector<Cell>& cells) {
  std::vector<std::string> rows(static_cast<size_t>(base.rows),
                                std::string(static_cast<size_t>(base.columns), '.'));
  for (const Cell& cell : cells) rows[cell.row][cell.column] = '#';
  return rows;
}

struct CellCase {
  const char* what;
  const char* tool;
  std::vector<std::string> grid;
  Cell from, to;
  bool ink;
  std::vector<std::string> cells;
};

TEST(ToolCells, EachToolPaintsItsShape) {
  const std::vector<std::string> empty5 = {".....", ".....", ".....", ".....", "....."};
  const CellCase cases[] = {
      {"line, shallow",
       "line",
       empty5,
       {0, 1},
       {4, 3},
       true,
       {".....", "#....", ".##..", "...##", "....."}},
      {"line, backwards and steep",
       "line",
       empty5,
       {1, 4},
       {0, 0},
       true,
       {"#....", "#....", "#....", ".#...", ".#..."}},
      {"line of one cell",
       "line",
       empty5,
       {2, 2},
       {2, 2},
       true,
       {".....", ".....", "..#..", ".....", "....."}},
      {"rectangle from any corner",
       "rect",
       empty5,
       {3, 3},
       {0, 1},
       true,
       {".....", "####.", "#..#.", "####.", "....."}},
      {"rectangle one row high",
       "rect",
       empty5,
       {0, 0},
       {2, 0},
       true,
       {"###..", ".....", ".....", ".....", "....."}},
      {"filled rectangle",
       "filled-rect",
       empty5,
       {1, 1},
       {2, 3},
       true,
       {".....", ".##..", ".##..", ".##..", "....."}},
      {"ellipse",
       "ellipse",
       empty5,
       {0, 0},
       {4, 4},
       true,
       {".###.", "#...#", "#...#", "#...#", ".###."}},
      {"ellipse of a wide box",
       "ellipse",
       empty5,
       {0, 1},
       {4, 3},
       true,
       {".....", ".###.", "#...#", ".###.", "....."}},
      {"fill inside a ring",
       "fill",
       {"#####", "#...#", "#.#.#", "#...#", "#####"},
       {},
       {1, 1},
       true,
       {".....", ".###.", ".#.#.", ".###.", "....."}},
      {"fill is 4-connected",
       "fill",
       {".#...", "#....", ".....", ".....", "....."},
       {},
       {0, 0},
       true,
       {"#....", ".....", ".....", ".....", "....."}},
      {"fill of the whole grid",
       "fill",
       empty5,
       {},
       {4, 4},
       true,
       {"#####", "#####", "#####", "#####", "#####"}},
      {"paper fill takes the ink",
       "fill",
       {"##...", "#..#.", ".....", ".....", "....."},
       {},
       {0, 0},
       false,
       {"##...", "#....", ".....", ".....", "....."}},
      {"fill of a cell already that colour", "fill", empty5, {}, {1, 1}, false, empty5},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CellGrid grid = GridOf(c.grid);
    const GlyphTool* tool = FindGlyphTool(c.tool);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Picture(grid, tool->cells(grid, c.from, c.to, c.ink)), c.cells);
  }
}

using ToolsTest = EditorTest;

void Drag(TForm1& form, MouseButton button, int x1, int y1, int x2, int y2) {
  form.FormMouseDown(button, {}, x1, y1);
  form.FormMouseMove({}, x2, y2);
  form.FormMouseUp(button, {}, x2, y2);
}

TEST_F(ToolsTest, ThePenIsTheDefaultAndPaintsAsBefore) {
  EXPECT_EQ(F().Editor().Tools().Current().name, "pen");
  Click(MouseButton::Left, CellX(0), CellY(0));
  EXPECT_EQ(PreviewArt(1, 1), Art({"#"}));
}

TEST_F(ToolsTest, ALineShowsWhileDraggingAndIsOneUndoStepAtRelease) {
  F().SelectTool(*FindGlyphTool("line"));
  const int undoBefore = F().Editor().UndoHistory().Position();
  F().FormMouseDown(MouseButton::Left, {}, CellX(0), CellY(0));
  F().FormMouseMove({}, CellX(3), CellY(3));
  // The grid shows the pending line; the preview, the record and the undo ring wait.
  const auto gridCell = [this](int column, int row) {
    return GxGetPixel(G().GridLeft + column * G().CellSize + 2,
                      G().GridTop + (G().GridRows - 1 - row) * G().CellSize + 2);
  };
  EXPECT_EQ(gridCell(2, 2), InkColor);
  EXPECT_EQ(PreviewArt(4, 4), Art({"....", "....", "....", "...."}));
  EXPECT_EQ(F().Editor().UndoHistory().Position(), undoBefore);
  EXPECT_FALSE(F().Document().FontModified);
  // Moving back takes the cells that no longer belong to the line off the grid.
  F().FormMouseMove({}, CellX(3), CellY(0));
  EXPECT_EQ(gridCell(2, 2), PaperColor);
  F().FormMouseMove({}, CellX(3), CellY(3));
  F().FormMouseUp(MouseButton::Left, {}, CellX(3), CellY(3));

  EXPECT_EQ(PreviewArt(4, 4), Art({"...#", "..#.", ".#..", "#..."}));
  EXPECT_TRUE(GridMirrorsPreview());
  EXPECT_EQ(F().Editor().UndoHistory().Position(), undoBefore + 1);
  EXPECT_TRUE(F().Document().FontModified);
  EXPECT_EQ(Glyph(65).width, 4);  // the box grew as painting grows it
  EXPECT_EQ(Glyph(65).height, 4);
  F().Click(F().Undo1);
  EXPECT_EQ(PreviewArt(4, 4), Art({"....", "....", "....", "...."}));
}

TEST_F(ToolsTest, AFillOfTheWholeGridGrowsTheBoxToTheGridAndTheRightButtonErases) {
  F().SelectTool(*FindGlyphTool("fill"));
  Click(MouseButton::Left, CellX(10), CellY(10));
  EXPECT_EQ(Glyph(65).width, G().GridColumns);
  EXPECT_EQ(Glyph(65).height, G().GridRows);
  EXPECT_FALSE(F().IncreaseWidth1.Enabled);
  EXPECT_TRUE(GridMirrorsPreview());
  F().SelectTool(*FindGlyphTool("rect"));
  Drag(F(), MouseButton::Right, CellX(0), CellY(0), CellX(2), CellY(2));
  F().SelectTool(*FindGlyphTool("fill"));
  Click(MouseButton::Right, CellX(1), CellY(1));  // the ink inside the ring, not beyond it
  EXPECT_EQ(PreviewArt(4, 4), Art({"####", "...#", "...#", "...#"}));
  EXPECT_FALSE(F().DecreaseWidth1.Enabled);  // the ink still reaches the box's edge
  EXPECT_TRUE(GridMirrorsPreview());
}

TEST_F(ToolsTest, GlyphOperationsTurnTheBoxAndAreOneUndoStep) {
  struct Case {
    const char* operation;
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {"flip-h", {"##.", "#.."}, {".##", "..#"}},
      {"flip-v", {"##.", "#.."}, {"#..", "##."}},
      {"rotate-right", {"###", "#.."}, {"##", ".#", ".#"}},
      {"rotate-left", {"###", "#.."}, {"#.", "#.", "##"}},
      {"invert", {"##.", "#.."}, {"..#", ".##"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    SetGlyph(65, c.before);
    F().ShowGlyph(65);
    const int undoBefore = F().Editor().UndoHistory().Position();
    F().ApplyGlyphOperation(*GlyphOperationNamed(c.operation));
    EXPECT_EQ(GlyphArt(65), Art(c.after));
    EXPECT_TRUE(GridMirrorsPreview());
    EXPECT_EQ(F().Editor().UndoHistory().Position(), undoBefore + 1);
    F().Click(F().Undo1);
    EXPECT_EQ(GlyphArt(65), Art(c.before));
  }
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

class SelectionTest : public EditorTest {
 protected:
  // Glyph 65 as `rows`, the select tool chosen, and a selection dragged from
  // cell (c1, r1) to (c2, r2), rows from the bottom.
  void Start(const std::vector<std::string>& rows, int c1, int r1, int c2, int r2) {
    SetGlyph(65, rows);
    F().ShowGlyph(65);
    F().SelectTool(*FindGlyphTool("select"));
    Drag(F(), MouseButton::Left, CellX(c1), CellY(r1), CellX(c2), CellY(r2));
    ASSERT_TRUE(F().Editor().Tools().Selection());
  }
  int UndoPosition() { return F().Editor().UndoHistory().Position(); }
};

TEST_F(SelectionTest, DraggingInsideMovesThePixelsOverWhatIsBeneath) {
  Start({"#..#", "##.."}, 0, 0, 1, 1);  // the left 2 x 2
  const int undo = UndoPosition();
  F().FormMouseDown(MouseButton::Left, {}, CellX(0), CellY(0));
  F().FormMouseMove({}, CellX(2), CellY(0));
  EXPECT_EQ(PreviewArt(4, 2), Art({"..#.", "..##"}));  // over the ink at the right
  F().FormMouseMove({}, CellX(1), CellY(0));
  EXPECT_EQ(PreviewArt(4, 2), Art({".#.#", ".##."}));  // that ink is back
  F().FormMouseUp(MouseButton::Left, {}, CellX(1), CellY(0));
  EXPECT_TRUE(GridMirrorsPreview());
  EXPECT_EQ(UndoPosition(), undo + 1);
  EXPECT_TRUE(F().Document().FontModified);
  F().Click(F().Undo1);
  EXPECT_EQ(PreviewArt(4, 2), Art({"#..#", "##.."}));
  EXPECT_FALSE(F().Editor().Tools().Selection());  // an undo ends the selection
}

TEST_F(SelectionTest, ArrowsMoveTheSelectionAndTheGlyphWithoutOne) {
  Start({"#.", ".."}, 0, 1, 0, 1);
  F().KeyPress(Key::Right, {});
  F().KeyPress(Key::Down, {});
  EXPECT_EQ(PreviewArt(2, 2), Art({"..", ".#"}));
  F().DropSelection();          // Escape
  F().KeyPress(Key::Left, {});  // the glyph moves, as before
  EXPECT_EQ(PreviewArt(2, 2), Art({"..", "#."}));
}

TEST_F(SelectionTest, ClearCutCopyAndPasteWorkOnTheSelection) {
  Start({"##.", "##."}, 0, 0, 0, 1);  // the left column
  F().Click(F().Copy1);
  F().Click(F().Clear1);  // Delete
  EXPECT_EQ(PreviewArt(3, 2), Art({".#.", ".#."}));
  // The copy pastes where it was taken from, and floats until dropped.
  F().Click(F().Paste1);
  EXPECT_EQ(PreviewArt(3, 2), Art({"##.", "##."}));
  F().KeyPress(Key::Right, {});
  F().KeyPress(Key::Right, {});
  EXPECT_EQ(PreviewArt(3, 2), Art({".##", ".##"}));
  F().Click(F().Cut1);
  EXPECT_EQ(PreviewArt(3, 2), Art({".#.", ".#."}));
  // Into another glyph.
  F().Click(F().Next1);
  F().Click(F().Paste1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 66);
  EXPECT_EQ(PreviewArt(3, 2), Art({"..#", "..#"}));
  EXPECT_EQ(Glyph(66).width, 3);  // the box grew to hold it
}

TEST_F(SelectionTest, GlyphOperationsTurnTheSelectionOnly) {
  Start({"##..", "#..#"}, 0, 0, 1, 1);
  F().ApplyGlyphOperation(GlyphOperation::FlipHorizontal);
  EXPECT_EQ(PreviewArt(4, 2), Art({"##..", ".#.#"}));
  F().ApplyGlyphOperation(GlyphOperation::Invert);
  EXPECT_EQ(PreviewArt(4, 2), Art({"....", "#..#"}));
  EXPECT_TRUE(GridMirrorsPreview());
}

}  // namespace
}  // namespace vz::test
