// The whole font as the transforms see it, and the document taking it back.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/texts.h"
#include "editor_fixture.h"
#include "transform/font_transforms.h"

namespace vz::test {
namespace {

// Fixture that also reaches the editor and the document behind the form.
class WholeFontTest : public EditorTest {
 protected:
  GlyphEditor& E() { return FormAccess::Editor(F()); }
  FontDocument& Doc() { return FormAccess::Document(F()); }

  // Glyph 65 (current) and 66 with a little art; the document unmodified.
  void SetUpTwoGlyphs() {
    SetGlyph(65, {".#.", "#.#", "###"});
    SetGlyph(66, {"##.", "#.#", "##."});
    F().ShowGlyph(65);
    // Clears the modified flag so that a test can see whether a later step sets it.
    Doc().FontModified = false;
  }

  // Copies the font as the editor holds it now and runs the named transform on the copy, on all
  // codes or only on `range`. The editor itself is untouched.
  BitmapFont Transformed(const char* name, std::optional<CodeRange> range = std::nullopt) {
    BitmapFont font = E().FontNow();
    const Status done = ApplyTransform(font, {FindFontTransform(name), 0, range});
    EXPECT_TRUE(done.ok());
    return font;
  }
};

TEST_F(WholeFontTest, FontNowHoldsTheRangeWithTheWorkingCopyAndGoesBackUnchanged) {
  SetUpTwoGlyphs();
  // Baseline 1 shows in the font as descent 1 and as a yOffset of -1 for the glyph.
  Doc().properties.baseline = 1;
  DrawPreview({"#.#", "...", "##."});  // not committed

  const BitmapFont font = E().FontNow();
  // 96 glyphs, one for each code 32 to 127, so glyph 65 sits at index 65 - 32 = 33.
  ASSERT_EQ(font.glyphs.size(), 96u);
  EXPECT_EQ(font.descent, 1);
  const vz::Glyph& a = font.glyphs[65 - 32];
  EXPECT_EQ(a.encoding, 65);
  EXPECT_EQ(a.advance, 3);
  EXPECT_EQ(a.yOffset, -1);
  // Bitmap rows count from the top: the preview's top row "#.#" sets (0,0) and (2,0), and its
  // bottom row "##." sets (0,2) and (1,2).
  Bitmap expected(3, 3);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 2}, {1, 2}})
    expected.SetInk(x, y, true);
  EXPECT_EQ(a.bitmap, expected);
  // The stored bitmap still holds the art from SetUpTwoGlyphs, because FontNow reads the
  // uncommitted preview without writing it back.
  EXPECT_EQ(Glyph(65).bitmap[0], 0x40) << "FontNow must not commit";

  const std::string b = GlyphArt(66);
  const int position = F().Editor().UndoHistory().Position();
  // Putting back a font identical to the current one counts as no change: the modified flag stays
  // off, no undo step is added, and the uncommitted drawing stays in the preview.
  ASSERT_TRUE(E().ReplaceFont(font).ok());
  EXPECT_FALSE(F().Document().FontModified);
  EXPECT_EQ(F().Editor().UndoHistory().Position(), position) << "no change, no undo step";
  EXPECT_EQ(GlyphArt(66), b);
  EXPECT_EQ(PreviewArt(3, 3), Art({"#.#", "...", "##."}));
}

TEST_F(WholeFontTest, ReplaceFontIsOneUndoStepAcrossEveryGlyph) {
  SetUpTwoGlyphs();
  const std::string a = GlyphArt(65);
  const std::string b = GlyphArt(66);
  // Embolden also inks the cell right of each ink cell, so ".#." becomes ".##." and each box grows
  // from 3 to 4 columns.
  ASSERT_TRUE(E().ReplaceFont(Transformed("embolden")).ok());
  const std::string boldA = Art({".##.", "####", "####"});
  const std::string boldB = Art({"###.", "####", "###."});
  EXPECT_EQ(GlyphArt(65), boldA);
  EXPECT_EQ(GlyphArt(66), boldB);
  EXPECT_EQ(PreviewArt(4, 3), boldA) << "the current glyph is shown again";
  EXPECT_TRUE(GridMirrorsPreview());
  EXPECT_TRUE(F().Document().FontModified);
  EXPECT_TRUE(F().Editor().CanUndo());

  // A stroke after the transform; undoing both gives the font back, redoing both the changes.
  Click(MouseButton::Left, CellX(4), CellY(0));
  const std::string painted = Art({".##..", "####.", "#####"});
  ASSERT_EQ(PreviewArt(5, 3), painted);
  struct Step {
    const char* item;
    std::string a, b;
  };
  // The transform and the stroke are two steps of one history: one undo of the transform restores
  // both glyphs at once, and one redo brings both glyphs' changes back.
  const Step steps[] = {
      {"Undo1", boldA, boldB},   {"Undo1", a, b},         {"Redo1", boldA, boldB},
      {"Redo1", painted, boldB}, {"Undo1", boldA, boldB}, {"Undo1", a, b},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item);
    ASSERT_TRUE(F().Click(*F().FindItem(step.item)));
    // Commits the current glyph so that GlyphArt reads what the preview shows.
    F().CommitGlyph(65);
    EXPECT_EQ(GlyphArt(65), step.a);
    EXPECT_EQ(GlyphArt(66), step.b);
    EXPECT_TRUE(GridMirrorsPreview());
  }
}

TEST_F(WholeFontTest, CellGrowsDownToInkBelowTheBaseline) {
  SetUpTwoGlyphs();  // baseline 0: an underline lies below every cell
  // The underline adds a row below each cell in 65 and 66. Baseline 0 leaves no room under the
  // cells, so the baseline becomes 1 and every glyph gets a row more. Glyph 67, outside the range,
  // gets a blank one.
  ASSERT_TRUE(E().ReplaceFont(Transformed("underline", CodeRange{65, 66})).ok());
  EXPECT_EQ(F().Document().properties.baseline, 1);
  EXPECT_EQ(GlyphArt(65), Art({".#.", "#.#", "###", "###"}));
  EXPECT_EQ(GlyphArt(66), Art({"##.", "#.#", "##.", "###"}));
  EXPECT_EQ(GlyphArt(67), Art({"..", ".."})) << "a glyph outside the range moves up too";

  // One undo gives back the baseline and every glyph's height together.
  E().Undo();
  EXPECT_EQ(F().Document().properties.baseline, 0);
  EXPECT_EQ(GlyphArt(67), Art({".."}));
}

TEST_F(WholeFontTest, RefusesAGlyphItCannotHoldAndChangesNothing) {
  SetUpTwoGlyphs();
  struct Case {
    const char* what;
    int32_t xOffset;
    int32_t advance;
    const char* message;
  };
  // The messages break their lines with \r.
  const Case cases[] = {
      {"ink left of the origin", -1, 3,
       "Glyph 66 (42 hex) would have ink 1 pixel left of its origin, where a glyph of this font "
       "cannot reach (Global Move right makes room).\rThe font is left as it was."},
      {"wider than the grid", 0, 81,
       "Glyph 66 (42 hex) would be 81 x 3 pixels, wider or taller than the 80 x 80 edit "
       "grid.\rThe font is left as it was."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a freshly transformed font, then breaks glyph 66 with ink left of the
    // origin or an advance of 81, past the 80-column grid. Although 65 changes first, the refusal
    // leaves everything as it was: no art, no flag, no undo step.
    BitmapFont font = Transformed("embolden");  // 65 before 66 changes, then 66 is refused
    font.glyphs[66 - 32].xOffset = c.xOffset;
    font.glyphs[66 - 32].advance = c.advance;
    const Status done = E().ReplaceFont(font);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.message(), c.message);
    EXPECT_EQ(GlyphArt(65), Art({".#.", "#.#", "###"}));
    EXPECT_EQ(PreviewArt(3, 3), Art({".#.", "#.#", "###"}));
    EXPECT_FALSE(F().Document().FontModified);
    EXPECT_EQ(F().Editor().UndoHistory().Position(), 0);
  }
}

using TransformFontCommandTest = WholeFontTest;

// Builds a dialog result: by default no parameter, all glyphs and no range.
TransformChoice Choice(const char* name, const char* parameter = "",
                       TransformScope scope = TransformScope::AllGlyphs, const char* range = "") {
  return TransformChoice{name, parameter, scope, range};
}

TEST_F(TransformFontCommandTest, RefusesWhatTheDialogWasGivenAndChangesNothing) {
  SetUpTwoGlyphs();
  struct Case {
    TransformChoice choice;
    const char* message;
  };
  const Case cases[] = {
      {Choice("slant", "x"), "\"x\" is not a value the slant transform takes: give N."},
      {Choice("rotate", "45"),
       "\"45\" is not a value the rotate transform takes: give 90|180|270."},
      {Choice("embolden", "", TransformScope::CodeRange, "66-65"),
       "\"66-65\" is not a range of codes: give FIRST-LAST or one code, each decimal, 0x hex or "
       "U+hex."},
      {Choice("twist"), "There is no font transform \"twist\"."},
  };
  // The choice is queued before the click so that the command reads it instead of showing a
  // dialog. Each bad choice must end in exactly one error and no change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ui_.messages.clear();
    ui_.QueueTransformDialog(c.choice);
    ASSERT_TRUE(F().Click(F().TransformFont1));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui_.messages[0].text, c.message);
    EXPECT_EQ(GlyphArt(65), Art({".#.", "#.#", "###"}));
    EXPECT_FALSE(F().Document().FontModified);
    EXPECT_FALSE(F().Undo1.Enabled);
  }
}

// Current-glyph scope flips only 65, which is symmetric and so looks the same. Range "0x42" is
// code 66, so only 66 flips.
TEST_F(TransformFontCommandTest, ScopeChoosesTheGlyphsAndTheDialogKeepsTheChoice) {
  SetUpTwoGlyphs();
  ui_.QueueTransformDialog(Choice("flip-h", "", TransformScope::CurrentGlyph));
  ASSERT_TRUE(F().Click(F().TransformFont1));
  EXPECT_EQ(GlyphArt(65), Art({".#.", "#.#", "###"})) << "symmetric";
  EXPECT_EQ(GlyphArt(66), Art({"##.", "#.#", "##."})) << "not current";

  ui_.QueueTransformDialog(Choice("flip-h", "", TransformScope::CodeRange, "0x42"));
  ASSERT_TRUE(F().Click(F().TransformFont1));
  EXPECT_EQ(GlyphArt(66), Art({".##", "#.#", ".##"}));
  // The dialog keeps the last range given, lists every font transform, and shows "N" as the
  // parameter hint of its second entry.
  EXPECT_EQ(F().TransformDialog1.initial.range, "0x42");
  EXPECT_EQ(F().TransformDialog1.transforms.size(), FontTransforms().size());
  EXPECT_EQ(F().TransformDialog1.transforms[1].parameter, "N");

  ui_.QueueTransformDialog(Choice("scale", "2"));
  ASSERT_TRUE(F().Click(F().TransformFont1));
  // Scale 2 doubles every pixel each way, so the 3 x 3 art becomes 6 x 6.
  EXPECT_EQ(GlyphArt(65), Art({"..##..", "..##..", "##..##", "##..##", "######", "######"}));
  EXPECT_TRUE(F().Undo1.Enabled);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(TransformFontCommandTest, AsksFirstWhenTheStepCannotBeUndone) {
  SetUpTwoGlyphs();
  // Without undo buffers the transform cannot be recorded, so the command asks first: No leaves
  // the font as it was, and Yes applies invert, which swaps ink and paper in the 3 x 3 box.
  F().FreeUndoBuffers();  // no room left for an undo step
  ui_.QueueTransformDialog(Choice("invert"));
  ui_.QueueAnswer(MessageAnswer::No);
  ASSERT_TRUE(F().Click(F().TransformFont1));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, texts::kTransformCannotBeUndone);
  EXPECT_EQ(GlyphArt(65), Art({".#.", "#.#", "###"}));

  ui_.QueueTransformDialog(Choice("invert"));
  ui_.QueueAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(F().Click(F().TransformFont1));
  EXPECT_EQ(GlyphArt(65), Art({"#.#", ".#.", "..."}));
  EXPECT_TRUE(F().Document().FontModified);
}

}  // namespace
}  // namespace vz::test
