// The questions that guard the user's work: the close question's Cancel,
// Escape on a Yes/No question, and leaving the 256-character range.
#include "session_fixture.h"

namespace vz::test {
namespace {

using test::SessionTest;

class QuestionsTest : public SessionTest {};

constexpr const char* kPaint = "click left 203 402";  // a cell of glyph 65's grid

TEST_F(QuestionsTest, CancellingTheCloseQuestionKeepsTheEditorOpen) {
  Start();
  Run({kPaint});
  const std::string question = "message confirm: \"Font has been modified. Save changes?\"\n";
  EXPECT_EQ(Run({"answer cancel", "quit"}), question);
  EXPECT_FALSE(session->Ended());
  EXPECT_TRUE(Form().Document().FontModified);
  EXPECT_EQ(Run({"answer no", "quit"}), question);
  EXPECT_TRUE(session->Ended());
}

TEST_F(QuestionsTest, EscapeOnAYesNoQuestionKeepsTheFont) {
  Start();
  Run({kPaint});
  const std::string painted = Glyph(65);
  for (const char* command : {"menu New1", "menu Exit1", "menu Import1"}) {
    SCOPED_TRACE(command);
    Run({"answer cancel", command});
    EXPECT_FALSE(Form().Terminated);
    EXPECT_TRUE(Form().Document().FontModified);
    EXPECT_EQ(Glyph(65), painted);
  }
  Run({"answer no", "quit"});
}

TEST_F(QuestionsTest, Leaving256CharactersAsksWhenGlyphsOutsideHaveInk) {
  Start();
  // Glyph 10 painted and left; glyph 200 painted and still being edited.
  Run({"menu N256CharacterFont1", "pick decimal 10 ok", "menu Pick1", kPaint, "pick decimal 200 ok",
       "menu Pick1", kPaint});
  const std::string question =
      "message confirm: \"2 glyphs outside codes 32 to 127 have pixels set. A 96-character "
      "font does not save them. Switch to 96 characters?\"\n";
  for (const char* answer : {"answer no", "answer cancel"}) {
    EXPECT_EQ(Run({answer, "menu N256CharacterFont1"}), question);
    EXPECT_TRUE(Form().N256CharacterFont1.Checked);
    EXPECT_EQ(Form().Document().font.FontCharCount, 256);
    EXPECT_EQ(Form().Editor().CurrentGlyph(), 200);
  }
  EXPECT_EQ(Run({"answer yes", "menu N256CharacterFont1"}), question);
  EXPECT_EQ(Form().Document().font.FontCharCount, 96);

  // Without ink outside 32-127 nothing is asked; one glyph is named as one.
  Run({"menu N256CharacterFont1", "pick decimal 10 ok", "menu Pick1", "click right 203 402",
       "pick decimal 200 ok", "menu Pick1", "click right 203 402"});
  EXPECT_EQ(Run({"menu N256CharacterFont1"}), "");
  EXPECT_EQ(Form().Document().font.FontCharCount, 96);
  Run({"menu N256CharacterFont1", "pick decimal 10 ok", "menu Pick1", kPaint});
  EXPECT_EQ(Run({"answer yes", "menu N256CharacterFont1"}),
            "message confirm: \"1 glyph outside codes 32 to 127 has pixels set. A 96-character "
            "font does not save it. Switch to 96 characters?\"\n");
  Run({"answer no", "quit"});
}

}  // namespace
}  // namespace vz::test
