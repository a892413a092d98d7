// Cut, Copy, Paste, Clear and Restore.
#include <cstring>
#include <vector>

#include "editor_fixture.h"
#include "gx/gx.h"

namespace vz::test {
namespace {

// An 8-bit DIB as another program would put it on the clipboard: rows bottom
// first, each padded to 4 bytes, every pixel of colour `color` where the art
// has '#', 0 elsewhere; the colour table is `table` (1024 bytes) or all black.
std::vector<uint8_t> MakeDib(const std::vector<std::string>& art, uint8_t color,
                             const uint8_t* table = nullptr) {
  const int width = static_cast<int>(art[0].size());
  const int height = static_cast<int>(art.size());
  const int rowLength = (width + 3) & ~3;
  std::vector<uint8_t> dib(1064 + static_cast<size_t>(rowLength) * height, 0);
  const int32_t header[] = {40, width, height};
  std::memcpy(dib.data(), header, sizeof header);
  dib[12] = 1;  // planes
  dib[14] = 8;  // bits per pixel
  if (table != nullptr) std::memcpy(dib.data() + 40, table, 1024);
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
  F().Click(F().Copy1);
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Document().FontModified);
  ASSERT_TRUE(clipboard_.HasDib());

  F().Click(F().Next1);
  ASSERT_EQ(Glyph(66).width, 2);
  F().Click(F().Paste1);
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
  EXPECT_TRUE(clipboard_.HasDib());  // a paste leaves the clipboard for the next one
  F().Click(F().Next1);
  F().Click(F().Paste1);
  EXPECT_EQ(GlyphArt(67), GlyphArt(66));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ClipboardTest, OwnColoursKeepTheirInkAndOthersTheirContrastingShape) {
  // Colour 5 is white in a foreign table: it stands out from the black ground.
  uint8_t foreign[1024] = {};
  std::memset(foreign + 4 * 5, 255, 3);
  const std::vector<std::string> shape = {"......", ".####.", ".#..#.", "......"};
  SetGlyph(65, {"......", "......", "......", "......"});
  F().ShowGlyph(65);
  clipboard_.PutDib(MakeDib(shape, 5, foreign));
  F().Click(F().Paste1);
  EXPECT_EQ(GlyphArt(65), Art(shape));
  EXPECT_EQ(PreviewArt(6, 4), Art(shape));
  SetGlyph(65, {"....", "...."});
  F().ShowGlyph(65);

  // One colour all over is no shape.
  clipboard_.PutDib(MakeDib({"#.#"}, InkColor));
  F().Click(F().Paste1);
  EXPECT_EQ(GlyphArt(65), Art({"....", "...."}));

  // In the editor's own colours, colour 20 is ink, whatever stands out.
  std::vector<uint8_t> own = MakeDib({"#.#"}, InkColor, GxGetLayerColorTable());
  own[1064 + 1] = 255;
  clipboard_.PutDib(own);
  F().Click(F().Paste1);
  EXPECT_EQ(GlyphArt(65), Art({"....", "#.#."}));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ClipboardTest, PasteWithNothingToPasteSaysSoAndChangesNothing) {
  Click(MouseButton::Left, CellX(5), CellY(0));
  F().ClearUndoHistory();
  FormAccess::Document(F()).FontModified = false;
  std::vector<uint8_t> damaged = MakeDib({"#.#"}, InkColor, GxGetLayerColorTable());
  damaged.resize(1064 + 2);  // rows cut short
  for (bool text : {true, false}) {
    ui_.messages.clear();
    clipboard_.Clear();
    if (text) clipboard_.SetText("not a picture");
    if (!text) clipboard_.PutDib(damaged);
    F().Click(F().Paste1);
    EXPECT_EQ(PreviewArt(6, 1), Art({".....#"}));
    EXPECT_FALSE(F().Undo1.Enabled);
    EXPECT_FALSE(F().Document().FontModified);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui_.messages[0].text, "The clipboard holds no picture that can be pasted.");
  }
}

TEST_F(ClipboardTest, CutAndClearEmptyTheGlyphAndUndoBringsItBack) {
  SetGlyph(65, {"#.#", ".#."});
  F().ShowGlyph(65);
  F().Click(F().Cut1);
  EXPECT_EQ(GlyphArt(65), Art({"...", "..."}));
  EXPECT_TRUE(clipboard_.HasDib());
  F().Click(F().Undo1);
  EXPECT_EQ(GlyphArt(65), Art({"#.#", ".#."}));

  F().Click(F().Clear1);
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
  F().Click(F().Restore1);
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

  F().Click(F().Undo1);  // the thrown-away pixel comes back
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
