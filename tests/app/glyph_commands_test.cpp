// Adding and removing glyphs, a glyph's metrics and the properties of a font
// of another format, through the driver on a small BDF font, checked in the
// file saved back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/property_lines.h"
#include "formats/format_registry.h"
#include "session_fixture.h"

namespace vz {
namespace {

// 'A' and 'C', 5 pixels apart, 6 rows above the baseline and 2 below.
constexpr const char* kTinyBdf = R"(STARTFONT 2.1
FONT -Test-Tiny-Medium-R-Normal--8-80-75-75-C-50-ISO10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 5 8 0 -2
STARTPROPERTIES 5
FONT_ASCENT 6
FONT_DESCENT 2
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
NOTE "kept"
ENDPROPERTIES
CHARS 2
STARTCHAR A
ENCODING 65
SWIDTH 625 0
DWIDTH 5 0
BBX 3 3 1 0
BITMAP
40
A0
E0
ENDCHAR
STARTCHAR C
ENCODING 67
SWIDTH 625 0
DWIDTH 5 0
BBX 3 3 1 0
BITMAP
E0
80
E0
ENDCHAR
ENDFONT
)";

// Fixture that writes a BDF text into the session's directory, opens it through the scripted File
// > Open, and reads back what Save writes; OpenTiny sets path, so it must run before Saved or
// State.
class GlyphCommandsTest : public test::SessionTest {
 protected:
  // Starts the editor on the tiny font, opened as File > Open does.
  void OpenTiny(const std::string& text = kTinyBdf) {
    path = PathOf("tiny.bdf");
    // The temporary stream is flushed and closed at the end of this statement, so the whole text
    // is on disk before the editor opens it.
    std::ofstream(path) << text;
    Start();
    Run({"open-dialog " + path, "menu Open1"});
    ASSERT_TRUE(Form().Document().model);
  }
  // The font as saved back to its file.
  BitmapFont Saved() {
    // Saves through the menu, then rereads the file with the format reader; if the read fails, the
    // failure is recorded with its message and an empty font is returned, so callers' size checks
    // fail instead of dereferencing an error.
    Run({"menu Save1"});
    Result<BitmapFont> font = ReadFont(path);
    EXPECT_TRUE(font) << (font ? "" : font.message());
    return font ? std::move(*font) : BitmapFont{};
  }
  // One char per glyph, in the order of the font's glyph list, taken from each glyph's first code
  // point; this is only meaningful for the ASCII letters these tests use.
  std::string CodePoints(const BitmapFont& font) {
    std::string text;
    for (const vz::Glyph& glyph : font.glyphs) text += static_cast<char>(glyph.codePoints.front());
    return text;
  }
  // Returns the JSON line the script's state command prints for the named keys, for example
  // {"GlyphCount":3} followed by a newline.
  std::string State(const std::string& keys) { return Run({"state " + keys}); }

  // Path of the opened font, written by OpenTiny and read back by Saved.
  std::string path;
};

TEST_F(GlyphCommandsTest, AddGlyphTakesEveryNotationAndInsertsInCodeOrder) {
  OpenTiny();
  // Each text names 'B' (a single digit is the character itself).
  const struct {
    const char* typed;
    const char* codePoint;
  } cases[] = {{"B", "U+0042"},  {"U+0042", "U+0042"}, {"0x42", "U+0042"},
               {"66", "U+0042"}, {"7", "U+0037"},      {"Ж", "U+0416"}};
  // Each case picks 'C' first, so every add starts from the same glyph. After the check, answering
  // yes removes the added glyph, so the next case again starts with 2 glyphs. The case "7" shows
  // that a lone digit means U+0037, not code 7.
  for (const auto& c : cases) {
    Run({"pick ascii U+0043 ok", "menu Pick1",
         std::string("add-glyph-dialog \"") + c.typed + "\" ok", "menu AddGlyph1"});
    EXPECT_EQ(State("CodePoint GlyphCount"),
              std::string(R"({"CodePoint":")") + c.codePoint + R"(","GlyphCount":3})" + "\n")
        << c.typed;
    Run({"answer yes", "menu RemoveGlyph1"});
  }
  // 'B' falls between 'A' (index 0) and 'C', so it is inserted at index 1, C moves to 2 and
  // LastChar becomes 2. Its cell is 5 wide (the advance of A and C), 8 tall (ascent 6 + descent
  // 2), and starts at offset -2, the descent.
  Run({"pick ascii U+0043 ok", "menu Pick1", "add-glyph-dialog U+0042 ok", "menu AddGlyph1"});
  // The new glyph is the font's cell: its most common advance wide, ascent + descent tall.
  EXPECT_EQ(State("CurrentGlyph FontCharCount LastChar FontModified GlyphMetrics"),
            R"({"CurrentGlyph":1,"FontCharCount":3,"LastChar":2,"FontModified":true,)"
            R"("GlyphMetrics":{"Advance":5,"LeftBearing":0,"VerticalOffset":-2,"Width":5,)"
            R"("Height":8,"Name":"uni0042"}})"
            "\n");
  // A glyph added is found by its character at once.
  Run({"pick ascii U+0041 ok", "menu Pick1", "pick hex U+0042 ok", "menu Pick1"});
  // Picking 'A' and then U+0042 by hex lands on index 1, so the new glyph is found by its code
  // point right after it is added.
  EXPECT_EQ(State("CurrentGlyph"), "{\"CurrentGlyph\":1}\n");
  // A press and release in the grid makes an edit on 'B', so the save below has a change to write.
  Run({"mouse down left 200 200", "mouse up left 200 200"});
  const BitmapFont saved = Saved();
  ASSERT_EQ(saved.glyphs.size(), 3u);
  // The added glyph is written between the other two, in code order.
  EXPECT_EQ(CodePoints(saved), "ABC");
  EXPECT_EQ(saved.glyphs[1].encoding, 0x42);
  EXPECT_EQ(saved.glyphs[1].advance, 5);
  // 'C' moved to index 2, and its pixels must reach the file unchanged.
  EXPECT_EQ(saved.glyphs[2].bitmap, Form().Document().model->font.glyphs[2].bitmap);
}

// A file whose glyphs are out of code order: Home, End, Page Up and Page Down
// walk them in code order, a glyph added joins the walk, and Save keeps the
// file's order.
TEST_F(GlyphCommandsTest, PagingWalksCodeOrderAndSaveKeepsTheFilesOrder) {
  // Cuts the 'A' block (from STARTCHAR A up to STARTCHAR C) and the 'C' block (up to ENDFONT) and
  // puts 'C' first, so the file order is C, A while code order stays A, C.
  std::string text = kTinyBdf;
  const size_t a = text.find("STARTCHAR A"), c = text.find("STARTCHAR C");
  const size_t end = text.find("ENDFONT");
  OpenTiny(text.substr(0, a) + text.substr(c, end - c) + text.substr(a, c - a) + text.substr(end));
  const GlyphEditor& editor = Form().Editor();
  // For each key, records the four hex digits of the current code point, followed by '<' and/or
  // '>' when Page Up or Page Down can still move. substr(16, 4) skips the 16 characters of
  // {"CodePoint":"U+ that come before the digits.
  const auto walk = [&](std::initializer_list<std::string> keys) {
    std::string seen;
    for (const std::string& key : keys) {
      Run({"key " + key});
      seen += State("CodePoint").substr(16, 4) + (editor.CanGoPrev() ? "<" : "") +
              (editor.CanGoNext() ? ">" : "") + " ";
    }
    return seen;
  };
  // Home lands on the lowest code, not the first glyph in the file. A second Page Down at 0043
  // stays there because there is no next glyph.
  EXPECT_EQ(walk({"Home", "PageDown", "PageDown", "PageUp", "End"}),
            "0041> 0043< 0043< 0041> 0043< ");
  Run({"add-glyph-dialog B ok", "menu AddGlyph1"});
  // 'B' joins the walk between A and C, and is the only stop with both directions open.
  EXPECT_EQ(walk({"Home", "PageDown", "PageDown", "PageDown"}), "0041> 0042<> 0043< 0043< ");
  // The file keeps C before A, and the added B is written ahead of both.
  EXPECT_EQ(CodePoints(Saved()), "BCA");
}

// The cases cover a code already present, a code above U+10FFFF, a surrogate, and two typed
// characters; the first is an info message, the other three are errors.
TEST_F(GlyphCommandsTest, AddGlyphRefusesWhatTheFontCannotTake) {
  OpenTiny();
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"C", "message info: \"The font already has a glyph for U+0043.\"\n"},
      {"U+110000",
       "message error: \"\\\"U+110000\\\" names no character: type one character, U+XXXX, "
       "0xHEX or a decimal code.\"\n"},
      {"0xD800", "message error: \"\\\"0xD800\\\" is no Unicode character.\"\n"},
      {"ab",
       "message error: \"\\\"ab\\\" names no character: type one character, U+XXXX, "
       "0xHEX or a decimal code.\"\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({std::string("add-glyph-dialog \"") + c.typed + "\" ok", "menu AddGlyph1"}),
              c.message);
  }
  // This state is read after all the refusals and the cancel, so it shows that none of them added
  // a glyph or marked the font modified.
  EXPECT_EQ(Run({"add-glyph-dialog B cancel", "menu AddGlyph1", "state GlyphCount FontModified"}),
            "{\"GlyphCount\":2,\"FontModified\":false}\n");
}

// Start with no file gives the default ZVK font. Its messages name codes rather than U+ notation,
// and only its fixed range 32 to 127 can be added to.
TEST_F(GlyphCommandsTest, AZvkFontHasItsRangeAndNoOtherCode) {
  Start();
  EXPECT_EQ(Run({"add-glyph-dialog A ok", "menu AddGlyph1"}),
            "message info: \"The font already has a glyph for code 65.\"\n");
  EXPECT_EQ(Run({"add-glyph-dialog U+0100 ok", "menu AddGlyph1"}),
            "message error: \"A ZVK font holds the codes 32 to 127 of Windows-1252 and no "
            "others: it cannot take \\\"U+0100\\\".\"\n");
  // A ZVK font offers no removal and no metrics, but Add Glyph stays enabled.
  EXPECT_FALSE(Form().RemoveGlyph1.Enabled);
  EXPECT_FALSE(Form().GlyphMetrics1.Enabled);
  EXPECT_TRUE(Form().AddGlyph1.Enabled);
}

TEST_F(GlyphCommandsTest, UndoAfterAddingFindsTheGlyphsThatMoved) {
  OpenTiny();
  // Paint on C, add B before it (C moves to code 2), then undo: back on C.
  Run({"pick ascii U+0043 ok", "menu Pick1", "click left 200 200", "add-glyph-dialog B ok",
       "menu AddGlyph1"});
  // The click edited 'C' at index 1. Adding 'B' makes 'B' current at index 1 and pushes 'C' to
  // index 2.
  EXPECT_EQ(State("CurrentGlyph"), "{\"CurrentGlyph\":1}\n");
  // Undo reverts the click on 'C', and the current glyph follows 'C' to its new index 2 rather
  // than staying at index 1.
  Run({"menu Undo1"});
  EXPECT_EQ(State("CurrentGlyph CodePoint"), R"({"CurrentGlyph":2,"CodePoint":"U+0043"})"
                                             "\n");
  // Redo brings back the state after the add, with 'B' current at index 1.
  Run({"menu Redo1"});
  EXPECT_EQ(State("CurrentGlyph CodePoint"), R"({"CurrentGlyph":1,"CodePoint":"U+0042"})"
                                             "\n");
}

TEST_F(GlyphCommandsTest, RemoveGlyphAsksAndTheNextBecomesCurrent) {
  OpenTiny();
  // The click gives the undo history an entry, so the removal below can be seen to clear it.
  Run({"pick ascii U+0041 ok", "menu Pick1", "click left 200 200"});
  EXPECT_TRUE(Form().Undo1.Enabled);
  // Answering no still shows the confirmation, but the glyph count stays 2.
  EXPECT_EQ(Run({"answer no", "menu RemoveGlyph1", "state GlyphCount"}),
            "message confirm: \"Remove the glyph U+0041 A from the font? This cannot be undone, "
            "and it erases all undo and redo information.\"\n{\"GlyphCount\":2}\n");
  Run({"answer yes", "menu RemoveGlyph1"});
  // 'A' was at index 0, so the glyph that followed it, 'C', takes index 0 and becomes current.
  // LastChar drops to 0.
  EXPECT_EQ(State("CurrentGlyph CodePoint GlyphCount LastChar FontModified"),
            R"({"CurrentGlyph":0,"CodePoint":"U+0043","GlyphCount":1,"LastChar":0,)"
            R"("FontModified":true})"
            "\n");
  EXPECT_FALSE(Form().Undo1.Enabled);
  // A font keeps its last glyph.
  EXPECT_FALSE(Form().RemoveGlyph1.Enabled);
  const BitmapFont saved = Saved();
  EXPECT_EQ(CodePoints(saved), "C");
}

TEST_F(GlyphCommandsTest, RemovingTheLastGlyphMakesThePreviousCurrent) {
  OpenTiny();
  // 'C' is the last glyph, so nothing follows it and the previous glyph, 'A', becomes current.
  Run({"pick ascii U+0043 ok", "menu Pick1", "answer yes", "menu RemoveGlyph1"});
  EXPECT_EQ(State("CurrentGlyph CodePoint"), R"({"CurrentGlyph":0,"CodePoint":"U+0041"})"
                                             "\n");
}

TEST_F(GlyphCommandsTest, MetricsMoveTheGlyphAndTheFontsBottomRow) {
  OpenTiny();
  Run({"pick ascii U+0041 ok", "menu Pick1"});
  // The dump shows glyph C as 5 rows: its 3 bitmap rows plus 2 blank rows below the baseline,
  // matching the descent of 2.
  EXPECT_EQ(Run({"glyph U+0043"}), "code 1 width 5 height 5\n.###.\n.#...\n.###.\n.....\n.....\n");
  // A vertical offset below the descent moves every glyph's cell down.
  Run({"pick ascii U+0041 ok", "menu Pick1", "metrics-dialog 6 2 -3 ok", "menu GlyphMetrics1"});
  EXPECT_EQ(State("GlyphMetrics FontModified"),
            R"({"GlyphMetrics":{"Advance":6,"LeftBearing":2,"VerticalOffset":-3,"Width":3,)"
            R"("Height":3,"Name":"A"},"FontModified":true})"
            "\n");
  // C's pixels are unchanged, but its cell gains a third blank bottom row (height 5 to 6) because
  // of A's lower offset.
  EXPECT_EQ(Run({"glyph U+0043"}),
            "code 1 width 5 height 6\n.###.\n.#...\n.###.\n.....\n.....\n.....\n");
  // A is drawn 6 wide. Its top pixel, column 1 of the bitmap, appears in column 3: the left
  // bearing of 2 plus 1.
  EXPECT_EQ(Run({"glyph U+0041"}), "code 0 width 6 height 3\n...#..\n..#.#.\n..###.\n");
  const BitmapFont saved = Saved();
  EXPECT_EQ(saved.glyphs[0].advance, 6);
  EXPECT_EQ(saved.glyphs[0].xOffset, 2);
  EXPECT_EQ(saved.glyphs[0].yOffset, -3);
  // Only A's offset is written. C keeps yOffset 0 in the file; the deeper bottom row exists only
  // in the display.
  EXPECT_EQ(saved.glyphs[1].yOffset, 0);
  EXPECT_EQ(saved.glyphs[1].bitmap, Form().Document().model->font.glyphs[1].bitmap);
}

TEST_F(GlyphCommandsTest, MetricsThatLeaveTheGridAreRefused) {
  OpenTiny();
  Run({"pick ascii U+0041 ok", "menu Pick1"});
  // In order: an advance too wide for the grid, an offset far below it, and a negative advance.
  for (const char* line :
       {"metrics-dialog 241 0 0 ok", "metrics-dialog 5 0 -300 ok", "metrics-dialog -1 0 0 ok"}) {
    const std::string shown = Run({line, "menu GlyphMetrics1"});
    EXPECT_NE(shown.find("message error: \"These metrics do not fit"), std::string::npos) << line;
  }
  // After three refusals, A still has its file metrics and the font is not modified.
  EXPECT_EQ(State("GlyphMetrics FontModified"),
            R"({"GlyphMetrics":{"Advance":5,"LeftBearing":1,"VerticalOffset":0,"Width":3,)"
            R"("Height":3,"Name":"A"},"FontModified":false})"
            "\n");
  EXPECT_EQ(Run({"glyph U+0043"}), "code 1 width 5 height 5\n.###.\n.#...\n.###.\n.....\n.....\n");
}

TEST_F(GlyphCommandsTest, PropertiesOfAModelFontAreAllEditableAndSaved) {
  OpenTiny();
  // The scripted UI keeps every properties sheet it was shown, so the test can read the values the
  // dialog opened with.
  auto& ui = static_cast<ScriptedUi&>(Form().ui());
  Run(
      {"font-properties-dialog family=Tiny2 ascent=7 descent=3 spacing=M \"copyright=(c) Us\" "
       "pixel-size=10 default-char=65 \"property=NOTE \\\"changed\\\"\" \"property=EXTRA 4\" ok",
       "menu Properties1"});
  ASSERT_EQ(ui.sheetsShown.size(), 1u);
  EXPECT_EQ(ui.sheetsShown[0].ascent, 6);
  // Of the five properties in the file, only NOTE appears in the free-form list; ascent, descent
  // and the charset fields are shown elsewhere.
  EXPECT_EQ(ui.sheetsShown[0].otherProperties, "NOTE \"kept\"\n");
  EXPECT_TRUE(Form().Document().FontModified);
  // The larger descent moves the cells' bottom row down one.
  EXPECT_EQ(Run({"glyph U+0043"}),
            "code 1 width 5 height 6\n.###.\n.#...\n.###.\n.....\n.....\n.....\n");
  const BitmapFont saved = Saved();
  EXPECT_EQ(saved.family, "Tiny2");
  EXPECT_EQ(saved.ascent, 7);
  EXPECT_EQ(saved.descent, 3);
  EXPECT_EQ(saved.spacing, "M");
  EXPECT_EQ(saved.copyright, "(c) Us");
  EXPECT_EQ(saved.pixelSize, 10);
  EXPECT_EQ(saved.defaultChar, 65);
  ASSERT_NE(saved.Property("NOTE"), nullptr);
  EXPECT_EQ(saved.Property("NOTE")->value, "changed");
  ASSERT_NE(saved.Property("EXTRA"), nullptr);
  EXPECT_EQ(saved.Property("EXTRA")->value, "4");
  // An unquoted 4 is stored as a number, while the quoted NOTE value is stored without its quotes.
  EXPECT_FALSE(saved.Property("EXTRA")->isString);
}

TEST_F(GlyphCommandsTest, BadPropertiesChangeNothing) {
  OpenTiny();
  const struct {
    const char* answer;
    const char* message;
  } cases[] = {
      {"ascent=-1", "The ascent must be from 0 to 1024."},
      {"spacing=X",
       "The spacing must be P (proportional), M (monospaced), C (character cell) "
       "or empty."},
      {"\"property=NOTE unquoted\"",
       "Property line 1: the value must be a whole number or a string in double quotes."},
      {"\"property=FONT_ASCENT 3\"",
       "Property line 2: FONT_ASCENT has a field of its own in this dialog."},
      {"descent=300",
       "With a descent of 300 some glyph's cell is taller than the current edit "
       "grid size."},
  };
  // Each bad answer is refused with its own error message.
  for (const auto& c : cases) {
    EXPECT_EQ(Run({std::string("font-properties-dialog ") + c.answer + " ok", "menu Properties1"}),
              std::string("message error: \"") + c.message + "\"\n")
        << c.answer;
  }
  // The same list with other blanks is no change.
  EXPECT_EQ(Run({"font-properties-dialog \"property=NOTE   \\\"kept\\\"\" ok", "menu Properties1"}),
            "");
  // None of the refused answers above left a trace: the font is unmodified and the descent is
  // still 2.
  EXPECT_FALSE(Form().Document().FontModified);
  EXPECT_EQ(Form().Document().model->font.descent, 2);
}

TEST(PropertyLinesTest, ListsAndReadsBackEveryKindOfValue) {
  const std::vector<FontProperty> properties = {
      {"NOTE", "say \"hi\"", true}, {"COUNT", "-12", false}, {"EMPTY", "", true}};
  // String values are quoted, with inner quotes doubled. Numbers are written bare. An empty string
  // is written as "".
  const std::string text = PropertyLines(properties);
  EXPECT_EQ(text, "NOTE \"say \"\"hi\"\"\"\nCOUNT -12\nEMPTY \"\"\n");
  // Blank lines before the list and a line of spaces after it are ignored when reading back.
  const Result<std::vector<FontProperty>> read = ParsePropertyLines("\n" + text + "  \n");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, properties);
  // Refused inputs: a stray quote inside a string, a number this large, a name with no value, a
  // name given twice, and a control character inside a string.
  for (const char* bad : {"NOTE \"a\"b\"", "NOTE 99999999999", "NOTE", "A 1\nA 2", "X \"\x01\""}) {
    EXPECT_FALSE(ParsePropertyLines(bad)) << bad;
  }
}

}  // namespace
}  // namespace vz
