// New: the modified guard, the blank font and the range it takes from the option.
#include "editor_fixture.h"

namespace vz::test {
namespace {

using NewFontTest = EditorTest;

// Painting column 4 modifies the font. A No to the confirmation must keep the painted pixel, the
// undo history and the file name.
TEST_F(NewFontTest, ModifiedFontAsksFirstAndNoKeepsEverything) {
  Click(MouseButton::Left, CellX(4), CellY(0));
  FormAccess::Document(F()).FontFileName = "/fonts/a.zvk";
  ui_.QueueAnswer(MessageAnswer::No);
  F().Click(F().New1);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirm);
  EXPECT_EQ(ui_.messages[0].text, "Font has been modified. Continue anyway?");
  EXPECT_EQ(PreviewArt(5, 1), Art({"....#"}));
  EXPECT_TRUE(F().Undo1.Enabled);
  EXPECT_EQ(F().Document().FontFileName, "/fonts/a.zvk");

  // The 256-character option, an enabled Save item and a Next step change what New has to reset.
  // New then leaves the blank font on code 65 with the full 0 to 255 range. The old file name goes
  // to the top of the recent list, and Undo and Save are disabled.
  F().N256CharacterFont1.Checked = true;
  F().Save1.Enabled = true;
  F().Click(F().Next1);
  F().Click(F().New1);  // answered Yes
  EXPECT_EQ(PreviewArt(5, 1), Art({"....."}));
  EXPECT_EQ(Glyph(65).width, 2);
  EXPECT_EQ(Glyph(10).width, 2);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
  EXPECT_EQ(F().Document().font.FirstChar, 0);
  EXPECT_EQ(F().Document().font.LastChar, 255);
  EXPECT_TRUE(F().Document().FontFileName.empty());
  EXPECT_EQ(F().RecentFiles()[0], "/fonts/a.zvk");
  EXPECT_FALSE(F().Document().FontModified);
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_FALSE(F().Save1.Enabled);
  EXPECT_TRUE(F().Prev1.Enabled);
  EXPECT_TRUE(F().Next1.Enabled);
  EXPECT_EQ(F().Panel1.Caption, " ASCII 65 (41 hex) ");
}

}  // namespace
}  // namespace vz::test
