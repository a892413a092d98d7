// The Options and Help menus.
#include "gx/gx.h"
#include "session_fixture.h"

namespace vz::test {
namespace {

using test::SessionTest;

// Adds nothing to SessionTest; each test calls Start() itself, so each begins with a new session
// built from the fixture's stored settings.
class OptionsTest : public SessionTest {};

TEST_F(OptionsTest, LeavingThe256RangeMovesIntoTheSmallerRangeKeepingEdits) {
  struct Case {
    int glyph;
    int expected;
    bool prevEnabled, nextEnabled;
  };
  // For example, glyph 10 lies below 32, so editing moves to 32, the first glyph, where Prev is
  // off; glyph 200 lands on 127, the last glyph, where Next is off.
  const Case cases[] = {{10, 32, false, true},
                        {200, 127, true, false},
                        {32, 32, false, true},
                        {127, 127, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("from glyph " + std::to_string(c.glyph));
    // Start() inside the loop and session.reset() at its end give each case its own session,
    // rather than one the previous case left in 96-character mode.
    Start();
    // Leaving a painted glyph outside the range asks first.
    const bool outside = c.glyph < 32 || c.glyph > 127;
    Run({"menu N256CharacterFont1", "pick decimal " + std::to_string(c.glyph) + " ok", "menu Pick1",
         "click left 203 402", outside ? "answer yes" : "# nothing asked",
         "menu N256CharacterFont1"});
    TForm1& f = Form();
    EXPECT_EQ(f.Editor().CurrentGlyph(), c.expected);
    EXPECT_EQ(f.Document().font.FontCharCount, 96);
    EXPECT_EQ(f.Document().font.FirstChar, 32);
    EXPECT_EQ(f.Document().font.LastChar, 127);
    EXPECT_FALSE(f.N256CharacterFont1.Checked);
    EXPECT_EQ(f.Prev1.Enabled, c.prevEnabled);
    EXPECT_EQ(f.Next1.Enabled, c.nextEnabled);
    EXPECT_TRUE(f.Document().FontModified);
    // For 32 and 127, editing stays on the painted glyph, so only a glyph that was left behind is
    // checked.
    if (c.glyph != c.expected) {
      // The glyph left behind was committed with its new pixel.
      EXPECT_EQ(Glyph(c.glyph), "code " + std::to_string(c.glyph) + " width 2 height 1\n#.\n");
    }
    session.reset();
  }
}

// End moves editing to 127, the last code of the 96-character range. Entering 256 keeps the glyph
// there, and because codes up to 255 now follow, Next is enabled as well as Prev.
TEST_F(OptionsTest, EnteringThe256RangeKeepsTheGlyphAndEnablesBothSteps) {
  Start();
  Run({"key End", "menu N256CharacterFont1"});
  EXPECT_EQ(Form().Editor().CurrentGlyph(), 127);
  EXPECT_TRUE(Form().Prev1.Enabled);
  EXPECT_TRUE(Form().Next1.Enabled);
  EXPECT_TRUE(Form().N256CharacterFont1.Checked);
  EXPECT_EQ(Form().Document().font.LastChar, 255);
  EXPECT_EQ(Form().Editor().UndoHistory().Position(), 1);  // only End's own step
}

// In the 104-column Compressed grid, a click far to the right widens glyph 10 to 91 pixels. That
// is more than the 80 columns of Normal spacing, so Normal must be refused.
TEST_F(OptionsTest, NormalSpacingIsRefusedWhileAnyRecordIsTooLarge) {
  Start();  // 640 x 480: Normal 80 columns, Compressed 104
  // Glyph 10, outside the 96-character range, grows to 91 pixels.
  Run({"menu Compressed1", "menu N256CharacterFont1", "pick decimal 10 ok", "menu Pick1",
       "click left 563 414", "answer yes", "menu N256CharacterFont1"});
  ASSERT_EQ(Form().Document().font.GlyphTable[10].width, 91);
  const Geometry before = Form().Editor().Layout();
  EXPECT_EQ(Run({"menu Normal1"}),
            "message error: \"This font contains at least one glyph that is wider or taller than "
            "the new edit grid size. You cannot perform this operation without first unloading "
            "the current font or reducing the sizes of the affected glyphs.\"\n");
  EXPECT_TRUE(Form().Compressed1.Checked);
  EXPECT_FALSE(Form().Normal1.Checked);
  EXPECT_EQ(Form().Editor().Layout().GridColumns, before.GridColumns);
  // The refusal also keeps the undo history, so the paint can still be undone.
  EXPECT_TRUE(Form().Undo1.Enabled);
}

TEST_F(OptionsTest, SpacingChangesAskBeforeErasingTheUndoHistory) {
  Start();
  const std::string question =
      "message confirm: \"This operation will erase all undo and redo information. Continue?\"\n";
  EXPECT_EQ(Run({"menu Compressed1"}), "");  // no history, no question
  EXPECT_EQ(Form().Editor().Layout().GridColumns, 104);

  Run({"click left 203 418"});  // bottom-left cell of the 104-column grid
  ASSERT_TRUE(Form().Undo1.Enabled);
  // With history present the question is printed, and the queued "no" leaves Compressed checked
  // and the history in place.
  EXPECT_EQ(Run({"answer no", "menu Normal1"}), question);
  EXPECT_TRUE(Form().Compressed1.Checked);
  EXPECT_TRUE(Form().Undo1.Enabled);

  // The queued "yes" switches to 80 columns and erases the history, which disables Undo.
  EXPECT_EQ(Run({"answer yes", "menu Normal1"}), question);
  EXPECT_TRUE(Form().Normal1.Checked);
  EXPECT_FALSE(Form().Compressed1.Checked);
  EXPECT_EQ(Form().Editor().Layout().GridColumns, 80);
  EXPECT_FALSE(Form().Undo1.Enabled);
  // The pixel painted on the old grid came along.
  EXPECT_EQ(Glyph(65), "code 65 width 2 height 1\n#.\n");

  EXPECT_EQ(Run({"menu Normal1"}), "");  // already checked: nothing at all
}

TEST_F(OptionsTest, ResolutionItemsSayWhenTheChangeTakesEffect) {
  Start();
  struct Case {
    std::string item;
    std::string message;  // empty: the item was already checked
  };
  // The cases run in order and each depends on the one before it: MatchDisplay1 is checked at
  // start, so picking it prints nothing, and the second Res800x600 prints nothing because the
  // first already checked it.
  const Case cases[] = {
      {"MatchDisplay1", ""},
      {"Res800x600",
       "The resolution change to 800x600 will be in effect the next time you start VUZeviv."},
      {"Res800x600", ""},
      {"Res640x480",
       "The resolution change to 640x480 will be in effect the next time you start VUZeviv."},
      {"Res1024x768",
       "The resolution change to 1024x768 will be in effect the next time you start VUZeviv."},
      {"Res1280x1024",
       "The resolution change to 1280x1024 will be in effect the next time you start VUZeviv."},
      {"MatchDisplay1",
       "The resolution change to match the display settings will be in effect "
       "the next time you start VUZeviv."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Run({"menu " + c.item}),
              c.message.empty() ? "" : "message info: \"" + c.message + "\"\n");
    for (MenuItem* item : Form().Resolution1.Items) {
      EXPECT_EQ(item->Checked, item->Name == c.item) << item->Name;
    }
    // The change waits for the next start, so the running layout keeps the 640-pixel width it
    // started with.
    EXPECT_EQ(Form().Editor().Layout().ScreenWidth, 640);
  }
}

TEST_F(OptionsTest, DisplayAidsActAtOnce) {
  Start();
  TForm1& f = Form();
  // ASCIIinfo1 starts checked, so the first pick hides the panel and the second shows it again,
  // captioned with glyph 65 in decimal and in hex.
  Run({"menu ASCIIinfo1"});
  EXPECT_FALSE(f.ASCIIinfo1.Checked);
  EXPECT_FALSE(f.Panel1.Visible);
  Run({"menu ASCIIinfo1"});
  EXPECT_TRUE(f.Panel1.Visible);
  EXPECT_EQ(f.Panel1.Caption, " ASCII 65 (41 hex) ");

  Run({"menu Coordinates1"});
  EXPECT_FALSE(f.Coordinates1.Checked);
  EXPECT_FALSE(f.Panel2.Visible);
  Run({"menu Coordinates1"});
  EXPECT_TRUE(f.Panel2.Visible);

  // A vertical grid line that is not a guide: grey with the grid, black without.
  EXPECT_EQ(GxGetPixel(205, 10), GridLineColor);
  // Turning the grid off repaints at once, leaving paper colour where the grey line was.
  Run({"menu Grid1"});
  EXPECT_FALSE(f.Grid1.Checked);
  EXPECT_EQ(GxGetPixel(205, 10), PaperColor);
  Run({"menu Grid1"});
  EXPECT_EQ(GxGetPixel(205, 10), GridLineColor);
}

TEST_F(OptionsTest, HelpAndAboutGoToTheWindowingSide) {
  Start();
  // F1 opens the contents just as the Contents item does, and a topic search starts with an empty
  // string; each request prints one line, in order.
  EXPECT_EQ(Run({"menu Contents1", "key F1", "menu TopicSearch1", "menu About1"}),
            "help contents\nhelp contents\nhelp search \"\"\nabout\n");
}

}  // namespace
}  // namespace vz::test
