// Cut, Copy, Paste, Clear and Restore.
#include <cstring>
#include <vector>

#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

// An 8-bit DIB as another program would put it on the clipboard: rows bottom
// first, each padded to 4 bytes, every pixel of colour `color` where the art has '#'.
std::vector<uint8_t> MakeDib(const std::vector<std::string>& art, uint8_t color) {
  const int width = static_cast<int>(art[0].size());
  const int height = static_cast<int>(art.size());
  const int rowLength = (width + 3) & ~3;
  std::vector<uint8_t> dib(1064 + static_cast<size_t>(rowLength) * height, 0);
  const int32_t header[] = {40, width, height};
  std::memcpy(dib.data(), header, sizeof header);
  dib[12] = 1;   // planes
  dib[14] = 8;   // bits per pixel
  for (int row = 0; row < height; ++row) {
    const std::string& line = art[height - 1 - row];
    for (int x = 0; x < width; ++x) {
      dib[1064 + static_cast<size_t>(row) * rowLength + x] = line[x] == '#' ? color : 0;
    }
  }
  return dib;
}

using ClipboardTest = EditorTest;

TEST_F(ClipboardTest, CopyThenPasteIntoASmallerBoxDropsWhatLiesOutside) {
  SetGlyph(65, {
                   "#..#",
                   "####",
               });
  F().ShowGlyph(65);
  F().Copy1Click();
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Document().FontModified);
  ASSERT_TRUE(clipboard_.HasDib());

  F().Next1Click();
  ASSERT_EQ(Glyph(66).width, 2);
  F().Paste1Click();
  EXPECT_EQ(Glyph(66).width, 2);
  EXPECT_EQ(Glyph(66).height, 1);
  // The box is 2 wide, so a whole byte of columns is kept; the row above is dropped.
  EXPECT_EQ(PreviewArt(9, 2), Art({
                                  ".........",
                                  "####.....",
                              }));
  EXPECT_EQ(GlyphArt(66), Art({"##"}));
  EXPECT_TRUE(GridMirrorsPreview());
  EXPECT_TRUE(F().Document().FontModified);
  EXPECT_FALSE(clipboard_.HasDib());  // a paste empties the clipboard
}

TEST_F(ClipboardTest, ForeignColoursPasteAsAnEmptyGlyph) {
  EditGlyph(65).width = 4;
  EditGlyph(65).height = 2;
  clipboard_.PutDib(MakeDib({"####", "#..#"}, 5));
  F().Paste1Click();
  EXPECT_EQ(GlyphArt(65), Art({"....", "...."}));
  EXPECT_EQ(PreviewArt(4, 2), Art({"....", "...."}));

  clipboard_.PutDib(MakeDib({"#.#"}, InkColor));
  F().Paste1Click();
  EXPECT_EQ(GlyphArt(65), Art({"....", "#.#."}));
}

TEST_F(ClipboardTest, PasteWithNothingToPasteIsStillAStep) {
  Click(MouseButton::Left, CellX(5), CellY(0));
  F().ClearUndoHistory();
  FormAccess::Document(F()).FontModified = false;
  clipboard_.SetText("not a picture");
  F().Paste1Click();
  EXPECT_EQ(PreviewArt(6, 1), Art({".....#"}));
  EXPECT_EQ(GlyphArt(65), Art({".....#"}));  // the pending edit is committed
  EXPECT_TRUE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Redo1.Enabled);
  EXPECT_TRUE(F().Document().FontModified);
}

TEST_F(ClipboardTest, CutAndClearEmptyTheGlyphAndUndoBringsItBack) {
  SetGlyph(65, {"#.#", ".#."});
  F().ShowGlyph(65);
  F().Cut1Click();
  EXPECT_EQ(GlyphArt(65), Art({"...", "..."}));
  EXPECT_TRUE(clipboard_.HasDib());
  F().Undo1Click();
  EXPECT_EQ(GlyphArt(65), Art({"#.#", ".#."}));

  F().Clear1Click();
  EXPECT_EQ(PreviewArt(3, 2), Art({"...", "..."}));
  EXPECT_EQ(Glyph(65).width, 3);
  EXPECT_EQ(Glyph(65).height, 2);
  EXPECT_TRUE(F().Document().FontModified);
}

TEST_F(ClipboardTest, RestoreShowsTheLastCommitInItsOldPlace) {
  SetGlyph(65, {"#.#", "###"});
  F().ShowGlyph(65);
  // A pixel three rows above the box: the box grows to 5 rows.
  Click(MouseButton::Left, CellX(1), CellY(4));
  ASSERT_EQ(Glyph(65).height, 5);
  F().Restore1Click();
  EXPECT_EQ(PreviewArt(3, 5), Art({
                                  "...",
                                  "...",
                                  "...",
                                  "#.#",
                                  "###",
                              }));
  EXPECT_EQ(Glyph(65).height, 5);
  EXPECT_TRUE(GridMirrorsPreview());
  EXPECT_TRUE(F().Document().FontModified);

  F().Undo1Click();  // the thrown-away pixel comes back
  EXPECT_EQ(PreviewArt(3, 5), Art({
                                  ".#.",
                                  "...",
                                  "...",
                                  "#.#",
                                  "###",
                              }));
}

}  // namespace
}  // namespace vz::test
