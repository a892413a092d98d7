// Char Size, Resize, Move and Global Move.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

using SizeMoveTest = EditorTest;

TEST_F(SizeMoveTest, IncreaseStopsAtTheGridSize) {
  // Click returns false once the item is disabled, so each loop runs until the size reaches the
  // grid.
  while (F().Click(F().IncreaseWidth1)) {
  }
  EXPECT_EQ(Glyph(65).width, G().GridColumns);
  while (F().Click(F().IncreaseHeight1)) {
  }
  EXPECT_EQ(Glyph(65).height, G().GridRows);
  EXPECT_TRUE(F().DecreaseWidth1.Enabled);
  EXPECT_TRUE(F().DecreaseHeight1.Enabled);
  EXPECT_TRUE(F().Document().FontModified);
}

TEST_F(SizeMoveTest, DecreaseStopsAtTheUsedExtentWithoutLosingPixels) {
  // The box is 8 wide, but ink reaches only column 4. Three steps take it to 5, and the sixth
  // ink-free column is never cut. Both rows hold ink, so the height cannot shrink.
  SetGlyph(65, {
                   "#...#...",
                   ".###....",
               });
  F().ShowGlyph(65);
  F().UpdateCharSizeItems();
  int steps = 0;
  while (F().Click(F().DecreaseWidth1)) ++steps;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(GlyphArt(65), Art({
                              "#...#",
                              ".###.",
                          }));
  EXPECT_TRUE(F().IncreaseWidth1.Enabled);
  EXPECT_FALSE(F().Click(F().DecreaseHeight1));
}

// Painting does not update the items: a box narrower than the ink still
// shrinks, down to 1, and only a box equal to the ink stops the item.
TEST_F(SizeMoveTest, DecreaseStaysEnabledWhileTheBoxIsInsideTheInk) {
  struct Case {
    const char* name;
    MenuItem TForm1::*decrease;
    std::vector<std::string> art;  // drawn into the preview over a 10 x 10 box
    int32_t GlyphRecord::*size;
  };
  const Case cases[] = {
      {"width", &TForm1::DecreaseWidth1, {".........#"}, &GlyphRecord::width},
      {"height",
       &TForm1::DecreaseHeight1,
       {"#", ".", ".", ".", ".", ".", ".", ".", ".", "."},
       &GlyphRecord::height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The items are updated for a blank 10 × 10 box before the art is painted. Ink then sits at
    // column 9 or in the top row, but each Decrease still shrinks the box past it down to 1.
    SetGlyph(65, std::vector<std::string>(10, ".........."));
    F().ShowGlyph(65);
    F().UpdateCharSizeItems();
    DrawPreview(c.art);
    MenuItem& decrease = F().*c.decrease;
    ASSERT_TRUE(F().Click(decrease));
    EXPECT_EQ(Glyph(65).*c.size, 9);
    EXPECT_TRUE(decrease.Enabled);
    EXPECT_TRUE(F().Click(decrease));
    EXPECT_EQ(Glyph(65).*c.size, 8);
    while (F().Click(decrease)) {
    }
    EXPECT_EQ(Glyph(65).*c.size, 1);
    EXPECT_FALSE(decrease.Enabled);
  }
}

TEST_F(SizeMoveTest, ResizeFitsTheBoxWithoutAStep) {
  struct Case {
    std::vector<std::string> art;
    int width, height;
  };
  const Case cases[] = {
      {{"#.....", "......", "......", "......", "......", "......", ".....#"}, 7, 7},
      {{"."}, 2, 1},
  };
  for (const Case& c : cases) {
    // Resize measures the ink in the preview. Corner pixels at (0, 0) and (6, 6) give 7 × 7. An
    // empty preview gives 2 × 1. Neither adds an undo step or marks the font modified.
    F().ClearPreviewArea();
    DrawPreview(c.art);
    F().Click(F().Resize1);
    EXPECT_EQ(Glyph(65).width, c.width);
    EXPECT_EQ(Glyph(65).height, c.height);
  }
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Document().FontModified);

  // Ink on the preview's last pixel makes Resize take the whole grid width, which disables
  // Increase Width.
  GxSetColor(InkColor);
  GxDrawPoint(G().PreviewRight, G().PreviewBottom);
  F().Click(F().Resize1);
  EXPECT_EQ(Glyph(65).width, G().GridColumns);
  EXPECT_FALSE(F().IncreaseWidth1.Enabled);
}

TEST_F(SizeMoveTest, MovesLosePixelsAtTheEdges) {
  struct Case {
    const char* name;
    MenuItem TForm1::*move;
    std::vector<std::string> before;
    std::vector<std::string> after;  // the whole new box
  };
  // Pixels shifted past an edge are lost. Left drops column 0 and narrows the box. Right widens it
  // by one. Up adds a blank bottom row. Down removes the bottom row, and a one-row box stays one
  // row high.
  const Case cases[] = {
      {"left", &TForm1::Left1, {"#..#.", ".##.."}, {"..#.", "##.."}},
      {"right", &TForm1::Right1, {"#..#.", ".##.."}, {".#..#.", "..##.."}},
      {"up", &TForm1::Up1, {"#.", ".#"}, {"#.", ".#", ".."}},
      {"down", &TForm1::Down1, {"#.", ".#"}, {"#."}},
      {"down of one row", &TForm1::Down1, {"##"}, {".."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F().ClearUndoHistory();
    SetGlyph(65, c.before);
    F().ShowGlyph(65);
    F().Click(F().*c.move);
    EXPECT_EQ(PreviewArt(static_cast<int>(c.after[0].size()), static_cast<int>(c.after.size())),
              Art(c.after));
    // A box that shrank after the shift reaches the record at the next commit.
    F().CommitGlyph(65);
    EXPECT_EQ(GlyphArt(65), Art(c.after));
    EXPECT_TRUE(GridMirrorsPreview());
    EXPECT_TRUE(F().Document().FontModified);
    F().Click(F().Undo1);
    EXPECT_EQ(GlyphArt(65), Art(c.before));
  }
}

TEST_F(SizeMoveTest, MoveRightOfAFullWidthGlyphLosesTheRightmostColumn) {
  // The box fills the grid, with ink in column 0 and on the preview's last column. Moving right
  // keeps the full width: column 0 goes to column 1, and the ink in the last column is lost.
  EditGlyph(65).width = G().GridColumns;
  F().ShowGlyph(65);
  DrawPreview({"#"});
  GxSetColor(InkColor);
  GxDrawPoint(G().PreviewRight, G().PreviewBottom);
  F().KeyPress(Key::Right, {});
  EXPECT_EQ(Glyph(65).width, G().GridColumns);
  EXPECT_EQ(PreviewArt(3, 1), Art({".#."}));
  EXPECT_EQ(GxGetPixel(G().PreviewRight, G().PreviewBottom), PaperColor);
}

TEST_F(SizeMoveTest, GlobalMoveAnsweredNoChangesNothing) {
  // The pixel makes an undo step exist before the move. A No leaves that step, glyph 66's height,
  // and the pointer untouched.
  Click(MouseButton::Left, CellX(0), CellY(0));
  ui_.QueueAnswer(MessageAnswer::No);
  F().KeyPress(Key::Up, Modifier::Shift);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            "You will not be able to undo the global move up operation. Continue?");
  EXPECT_TRUE(F().Undo1.Enabled);
  EXPECT_EQ(Glyph(66).height, 1);
  EXPECT_TRUE(ui_.cursors.empty());
}

TEST_F(SizeMoveTest, GlobalMoveUpShiftsOnlyTheFontsRange) {
  // Codes 31 and 128 lie just outside the range 32 to 127 and must come out unchanged. Codes 33
  // and 127 are the first moved and the last code.
  SetGlyph(33, {"#."});
  SetGlyph(127, {".#"});
  SetGlyph(31, {"##"});
  SetGlyph(128, {"##"});
  // The pending pixel in glyph 65 is committed before the move, so 65 is moved with it.
  Click(MouseButton::Left, CellX(1), CellY(0));  // a pending edit of the current glyph 65
  F().KeyPress(Key::Up, Modifier::Shift);

  EXPECT_EQ(ui_.messages.back().text,
            "You will not be able to undo the global move up operation. Continue?");
  EXPECT_EQ(GlyphArt(33), Art({"#.", ".."}));
  EXPECT_EQ(GlyphArt(127), Art({".#", ".."}));
  EXPECT_EQ(GlyphArt(65), Art({".#", ".."}));
  EXPECT_EQ(GlyphArt(31), Art({"##"}));
  EXPECT_EQ(GlyphArt(128), Art({"##"}));
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
  EXPECT_EQ(PreviewArt(2, 2), Art({".#", ".."}));
  // The global move cannot be undone, so both histories are emptied.
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Redo1.Enabled);
  EXPECT_TRUE(F().Document().FontModified);
  EXPECT_EQ(ui_.cursors, (std::vector<CursorShape>{CursorShape::Hourglass, CursorShape::Default}));
  // 96 is the number of codes in 32 to 127.
  EXPECT_EQ(ui_.repaintedPanels.size(), 96u);
  EXPECT_EQ(ui_.repaintedPanels.back(), " ASCII 126 (7E hex) ");
}

TEST_F(SizeMoveTest, GlobalMoveLeftAndDownShrinkEveryBox) {
  SetGlyph(40, {
                   "##.",
                   ".##",
               });
  // Shift+Left drops column 0 and narrows each box by one, so "##." / ".##" becomes "#." / "##".
  // Shift+Down then removes the bottom row. The blank 2 × 1 glyph 100 ends up 1 × 1.
  F().KeyPress(Key::Left, Modifier::Shift);
  EXPECT_EQ(GlyphArt(40), Art({"#.", "##"}));
  F().KeyPress(Key::Down, Modifier::Shift);
  EXPECT_EQ(GlyphArt(40), Art({"#."}));
  EXPECT_EQ(Glyph(100).width, 1);  // a blank 2 x 1 glyph: 1 x 1 after both
  EXPECT_EQ(Glyph(100).height, 1);
}

// A record drawn as art at its own size, plus its bytes past the packed rows in hex.
std::string RecordArt(const GlyphRecord& glyph) {
  // Rows pack into ceil(width/8) bytes, at least one, with negative widths counted as 0. For width
  // 9 that is 2 bytes, printed as 16 columns with '|' before column 9. The row count is clamped to
  // between 1 and kMaxGridSize.
  std::string art = std::to_string(glyph.width) + " x " + std::to_string(glyph.height) + "\n";
  const int rowBytes = std::max(1, (std::max(glyph.width, 0) + 7) / 8);
  for (int y = 0; y < std::clamp(glyph.height, 1, kMaxGridSize); ++y) {
    for (int x = 0; x < rowBytes * 8; ++x) {
      const bool ink = (glyph.bitmap[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
      if (x == std::max(glyph.width, 0)) art += '|';
      art += ink ? '#' : '.';
    }
    art += '\n';
  }
  return art;
}

// Global Move leaves every record, and the screen, as moving each glyph on its
// own with the single-glyph Move command does, bits past the width and bytes
// past the packed rows included.
TEST_F(SizeMoveTest, GlobalMoveGivesWhatMovingEachGlyphOnTheScreenGives) {
  const int columns = G().GridColumns;
  const int rows = G().GridRows;
  // Sizes that straddle bytes, the grid's, and damaged ones (zero, beyond the grid).
  const std::vector<std::pair<int, int>> sizes = {
      {1, 1},
      {7, 2},
      {8, 8},
      {9, 3},
      {15, 1},
      {16, 16},
      {17, 5},
      {0, 0},
      {1, rows},
      {columns, 1},
      {columns - 1, rows - 1},
      {columns, rows},
      {columns + 9, 3},
      {2, rows + 2},
  };
  struct Case {
    const char* name;
    MenuItem TForm1::*move;
    Key key;
  };
  const Case cases[] = {
      {"left", &TForm1::Left1, Key::Left},
      {"right", &TForm1::Right1, Key::Right},
      {"up", &TForm1::Up1, Key::Up},
      {"down", &TForm1::Down1, Key::Down},
  };
  const auto fill = [&] {
    // The seed is reset on every fill, so both runs start from the same sizes and the same
    // pseudo-random bytes in every record.
    uint32_t seed = 12345;
    const FontModel& model = F().Document().font;
    for (int code = model.FirstChar; code <= model.LastChar; ++code) {
      GlyphRecord& glyph = EditGlyph(code);
      glyph.width = sizes[code % sizes.size()].first;
      glyph.height = sizes[code % sizes.size()].second;
      for (uint8_t& byte : glyph.bitmap) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
      }
    }
    F().ShowGlyph(65);
  };
  const auto picture = [&] {
    const GxBufferView view = F().Editor().Picture();
    return std::vector<uint8_t>(view.pixels,
                                view.pixels + static_cast<size_t>(view.stride) * view.height);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    F().KeyPress(c.key, Modifier::Shift);
    // The table after the global move is copied, because the next fill overwrites the records.
    const GlyphRecords moved = F().Document().font.GlyphTable;
    const std::vector<uint8_t> movedPicture = picture();
    EXPECT_FALSE(F().Undo1.Enabled);

    fill();
    const FontModel& model = F().Document().font;
    // The reference: each code in turn is made current, moved with its menu item and committed,
    // one glyph at a time.
    for (int code = model.FirstChar; code <= model.LastChar; ++code) {
      F().MakeCurrent(code);
      F().Click(F().*c.move);
      F().CommitGlyph(code);
    }
    // The global move leaves 65 current, so 65 is shown again before the screens are compared.
    F().MakeCurrent(65);
    for (int code = model.FirstChar; code <= model.LastChar; ++code) {
      const GlyphRecord& one = model.GlyphTable[code];
      const GlyphRecord& all = moved[code];
      const bool same =
          one.width == all.width && one.height == all.height && one.bitmap == all.bitmap;
      EXPECT_TRUE(same) << "glyph " << code << " moved alone:\n"
                        << RecordArt(one) << "in the global move:\n"
                        << RecordArt(all);
    }
    EXPECT_TRUE(picture() == movedPicture);
  }
}

TEST_F(SizeMoveTest, KeysWithOtherModifiersDoNothing) {
  // Shift+Ctrl, Alt, and Home with a mouse button held each do nothing. None asks a question, adds
  // a step or changes the glyph.
  F().KeyPress(Key::Left, Modifier::Shift | Modifier::Ctrl);
  F().KeyPress(Key::Left, Modifier::Alt);
  F().FormKeyDown(Key::Home, Modifier::LeftButton);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
}

TEST_F(SizeMoveTest, HomeAndEndJumpToTheEndsOfTheRange) {
  F().FormKeyDown(Key::End, {});
  EXPECT_EQ(F().Editor().CurrentGlyph(), 127);
  EXPECT_FALSE(F().Next1.Enabled);
  EXPECT_TRUE(F().Prev1.Enabled);
  // Page Down at 127, the last code, stays there.
  F().KeyPress(Key::PageDown, {});
  EXPECT_EQ(F().Editor().CurrentGlyph(), 127);

  F().FormKeyDown(Key::Home, {});
  F().FormKeyDown(Key::Home, {});  // already there: a step all the same
  EXPECT_EQ(F().Editor().CurrentGlyph(), 32);
  EXPECT_FALSE(F().Prev1.Enabled);
  EXPECT_TRUE(F().Next1.Enabled);
  // The four key presses leave the history at position 3.
  EXPECT_EQ(F().Editor().UndoHistory().Position(), 3);
}

}  // namespace
}  // namespace vz::test
