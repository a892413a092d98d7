// The undo ring and the Undo and Redo commands.
#include <vector>

#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

using UndoTest = EditorTest;

// Whether the graphics layer has a buffer slot left.
bool LayerHasRoom() {
  // Creates and at once frees a small 8 x 8 buffer, so the check leaves the layer as it found it;
  // a negative handle means no slot is free.
  const int32_t handle = GxCreateBuffer(8, 8);
  if (handle < 0) return false;
  GxFreeBuffer(handle);
  return true;
}

// Capacity counts undo steps, and the ring holds one buffer more than that (31 in all). Together
// with the screen buffer, that leaves the layer with no free slot.
TEST_F(UndoTest, RingHoldsThirtyStepsAndASpare) {
  EXPECT_EQ(F().Editor().UndoHistory().Capacity(), 30);
  EXPECT_EQ(F().Editor().UndoHistory().Position(), 0);
  EXPECT_FALSE(LayerHasRoom());  // the screen and 31 ring buffers fill the layer
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Redo1.Enabled);
}

TEST_F(UndoTest, WorkedExampleOfUndoAndRedo) {
  // S0 is blank; each change paints one more cell of the bottom row.
  const std::string states[] = {Art({"...."}), Art({"#..."}), Art({"##.."}), Art({"###."})};
  for (int column = 0; column < 3; ++column) Click(MouseButton::Left, CellX(column), CellY(0));
  ASSERT_EQ(F().Editor().UndoHistory().Position(), 3);

  struct Step {
    const char* action;
    int position, redoLimit, shown;
    bool undo, redo;
  };
  // Each row gives the position and redo limit after the click, which state S0 to S3 the preview
  // shows, and whether Undo and Redo are enabled. The redo limit stays 4 because undo and redo
  // only move the position inside the chain of four snapshots.
  const Step steps[] = {
      {"undo", 2, 4, 2, true, true}, {"undo", 1, 4, 1, true, true}, {"undo", 0, 4, 0, false, true},
      {"redo", 1, 4, 1, true, true}, {"redo", 2, 4, 2, true, true}, {"redo", 3, 4, 3, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.action) + " to S" + std::to_string(step.shown));
    if (std::string(step.action) == "undo") {
      ASSERT_TRUE(F().Click(F().Undo1));
    } else {
      ASSERT_TRUE(F().Click(F().Redo1));
    }
    EXPECT_EQ(F().Editor().UndoHistory().Position(), step.position);
    EXPECT_EQ(F().Editor().UndoHistory().RedoLimit(), step.redoLimit);
    EXPECT_EQ(PreviewArt(4, 1), states[step.shown]);
    // The box starts 2 columns wide, so only painting column 2 grows it to 3; S0 to S2 keep width
    // 2, and undo gives the width back with the art.
    EXPECT_EQ(Glyph(65).width, step.shown < 3 ? 2 : 3);
    EXPECT_EQ(F().Undo1.Enabled, step.undo);
    EXPECT_EQ(F().Redo1.Enabled, step.redo);
    EXPECT_TRUE(GridMirrorsPreview());
  }
  // Click returns false for a disabled item, so after the last redo nothing is done.
  EXPECT_FALSE(F().Click(F().Redo1));  // disabled: nothing happens
}

TEST_F(UndoTest, ChangeInsideAChainDropsTheRedoSteps) {
  for (int column = 0; column < 3; ++column) Click(MouseButton::Left, CellX(column), CellY(0));
  F().Click(F().Undo1);
  F().Click(F().Undo1);  // S1 shown, position 1
  // After two undos the position is 1; a new change here moves it to 2 and cuts off the entries
  // that followed, so Redo turns off.
  Click(MouseButton::Left, CellX(3), CellY(0));
  EXPECT_EQ(F().Editor().UndoHistory().Position(), 2);
  EXPECT_FALSE(F().Redo1.Enabled);
  EXPECT_EQ(PreviewArt(4, 1), Art({"#..#"}));

  // Undoing from position 2 first stores the present state as entry 3, which is why the redo limit
  // is 3 and Redo can bring "#..#" back.
  F().Click(F().Undo1);  // a new chain keeps the present state in entry 3
  EXPECT_EQ(F().Editor().UndoHistory().RedoLimit(), 3);
  EXPECT_EQ(PreviewArt(4, 1), Art({"#..."}));
  F().Click(F().Redo1);
  EXPECT_EQ(PreviewArt(4, 1), Art({"#..#"}));
  EXPECT_FALSE(F().Redo1.Enabled);
}

TEST_F(UndoTest, FullRingDropsTheOldestAndRedoReachesTheSpare) {
  // 31 changes into a ring of 30 steps: the blank starting snapshot is overwritten, so the 30
  // undos stop at the state after the first click, which painted column 0.
  for (int column = 0; column < 31; ++column) Click(MouseButton::Left, CellX(column), CellY(0));
  const std::string full = PreviewArt(32, 1);
  for (int undo = 1; undo <= 30; ++undo) {
    ASSERT_TRUE(F().Click(F().Undo1)) << undo;
  }
  EXPECT_FALSE(F().Undo1.Enabled);
  // The state before the first change is gone; the oldest left is after it.
  EXPECT_EQ(PreviewArt(32, 1), Art({"#..............................."}));
  // The 30th redo reads the spare buffer, which holds the state after the last change.
  for (int redo = 1; redo <= 30; ++redo) {
    ASSERT_TRUE(F().Click(F().Redo1)) << redo;
  }
  EXPECT_EQ(PreviewArt(32, 1), full);
  EXPECT_FALSE(F().Redo1.Enabled);
}

TEST_F(UndoTest, UndoAfterLeavingAGlyphReturnsToItAsItWas) {
  // Paints glyph 65, then Home moves to glyph 32, the first one, where Prev is disabled.
  Click(MouseButton::Left, CellX(4), CellY(2));
  F().FormKeyDown(Key::Home, {});
  ASSERT_EQ(F().Editor().CurrentGlyph(), 32);
  ASSERT_FALSE(F().Prev1.Enabled);

  // Undo switches back to glyph 65, and the restored art is also written to the font. The caption
  // shows the code in decimal and hex.
  F().Click(F().Undo1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
  const std::string edited = Art({
      "....#",
      ".....",
      ".....",
  });
  EXPECT_EQ(PreviewArt(5, 3), edited);
  EXPECT_EQ(GlyphArt(65), edited);  // committed on the way back
  EXPECT_TRUE(F().Prev1.Enabled);
  EXPECT_TRUE(F().Next1.Enabled);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 65 (41 hex) ");

  F().Click(F().Redo1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 32);
  EXPECT_FALSE(F().Prev1.Enabled);
}

// Each size change is its own undo step, so two undos take 3 x 2 back to 2 x 1. At height 1 the
// box cannot shrink further, while width 2 still can.
TEST_F(UndoTest, UndoAfterCharSizeGivesBackTheSize) {
  F().Click(F().IncreaseWidth1);
  F().Click(F().IncreaseHeight1);
  ASSERT_EQ(Glyph(65).width, 3);
  ASSERT_EQ(Glyph(65).height, 2);
  F().Click(F().Undo1);
  F().Click(F().Undo1);
  EXPECT_EQ(Glyph(65).width, 2);
  EXPECT_EQ(Glyph(65).height, 1);
  EXPECT_TRUE(F().DecreaseWidth1.Enabled);
  EXPECT_FALSE(F().DecreaseHeight1.Enabled);
}

TEST_F(UndoTest, ClearedHistoryReachesNothing) {
  Click(MouseButton::Left, CellX(0), CellY(0));
  Click(MouseButton::Left, CellX(1), CellY(0));
  // Clearing resets the position to 0 and disables both commands, but the painted art stays.
  F().ClearUndoHistory();
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Redo1.Enabled);
  EXPECT_EQ(F().Editor().UndoHistory().Position(), 0);
  EXPECT_FALSE(F().Click(F().Undo1));
  EXPECT_EQ(PreviewArt(2, 1), Art({"##"}));

  // The buffers stay: the next change starts a history again.
  EXPECT_EQ(F().Editor().UndoHistory().Capacity(), 30);
  // The first change after clearing is recorded again, and one undo returns to the state just
  // before it.
  Click(MouseButton::Left, CellX(2), CellY(0));
  F().Click(F().Undo1);
  EXPECT_EQ(PreviewArt(3, 1), Art({"##."}));
}

TEST_F(UndoTest, WithoutRoomForTwoBuffersNoHistoryIsKept) {
  // With the ring freed, 30 other buffers take all the slots but one. A ring needs at least two
  // buffers (one step plus the spare), so its capacity is 0.
  F().FreeUndoBuffers();
  std::vector<int32_t> others;
  for (int i = 0; i < 30; ++i) others.push_back(GxCreateBuffer(8, 8));
  F().LayoutScreen();  // the ring gets the one slot left
  EXPECT_EQ(F().Editor().UndoHistory().Capacity(), 0);

  // Painting still works, but Undo and Redo do nothing, and both counters stay 0.
  Click(MouseButton::Left, CellX(0), CellY(0));
  F().Click(F().Undo1);
  F().Click(F().Redo1);
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Redo1.Enabled);
  EXPECT_EQ(F().Editor().UndoHistory().Position(), 0);
  EXPECT_EQ(F().Editor().UndoHistory().RedoLimit(), 0);
  EXPECT_EQ(PreviewArt(2, 1), Art({"#."}));

  // Gives the borrowed slots back to the layer.
  for (int32_t handle : others) GxFreeBuffer(handle);
}

TEST_F(UndoTest, RebuildFreesTheOldBuffersFirst) {
  // Compressed spacing makes the layout widen the grid to 104 columns. The 31 old buffers must be
  // freed before 31 buffers of 104 x 104 are made, or the layer would run out of slots.
  F().Normal1.Checked = false;
  F().Compressed1.Checked = true;
  FormAccess::Editor(F()).SetNormalSpacing(false);
  F().LayoutScreen();  // 31 new buffers of 104 x 104 in place of the old ones
  EXPECT_EQ(F().Editor().UndoHistory().Capacity(), 30);
  // The snapshots hold the whole 104-column preview: the far column comes back.
  const int last = G().GridColumns - 1;
  ASSERT_EQ(last, 103);
  // Paints the far column, then column 0; undoing the second change leaves only the far cell, so
  // the snapshot covered all 104 columns.
  Click(MouseButton::Left, CellX(last), CellY(0));
  Click(MouseButton::Left, CellX(0), CellY(0));
  F().Click(F().Undo1);
  EXPECT_EQ(PreviewArt(G().GridColumns, 1), Art({std::string(last, '.') + "#"}));
}

}  // namespace
}  // namespace vz::test
