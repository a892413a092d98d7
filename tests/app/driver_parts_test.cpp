// The pieces of the headless driver: script words, JSON state, BMP files.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "headless/printable_text.h"
#include "headless/script_line.h"
#include "headless/state_json.h"
#include "platform/clipboard_dib.h"
#include "session_fixture.h"

namespace vz::test {
namespace {

std::string Joined(const std::vector<ScriptWord>& words) {
  std::string text;
  for (const ScriptWord& word : words) text += (word.quoted ? "q[" : "[") + word.text + "]";
  return text;
}

TEST(ScriptLineTest, SplitsWordsQuotesAndComments) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"   # only a comment", ""},
      {"menu Next1", "[menu][Next1]"},
      {"  key\tShift+Left  \r", "[key][Shift+Left]"},
      {"font-dialog \"DejaVu Sans\" 12 bold", "[font-dialog]q[DejaVu Sans][12][bold]"},
      {"pick ascii \"\" ok", "[pick][ascii]q[][ok]"},
      {R"(clipboard-text "say \"hi\" \\o/")", R"([clipboard-text]q[say "hi" \o/])"},
      {"open-dialog a#b.zvk # the file", "[open-dialog][a#b.zvk]"},
      {"pick ascii \"#\" ok", "[pick][ascii]q[#][ok]"},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(Joined(SplitScriptLine(line)), expected) << line;
  }
  EXPECT_THROW(SplitScriptLine("menu \"Next1"), ScriptError);
}

TEST(ScriptLineTest, IntegersMustBeWhole) {
  EXPECT_EQ(ParseScriptInteger({"-12"}, "x"), -12);
  for (const char* bad : {"", "12px", "1.5", "x", " 3"}) {
    EXPECT_THROW(ParseScriptInteger({bad}, "x"), ScriptError) << bad;
  }
}

// The words of a "key" line are the menus' shortcut texts.
TEST(ScriptLineTest, KeyWordsAreShortcutTexts) {
  const struct {
    const char* text;
    Key key;
    Modifiers modifiers;
    const char* shown;
  } cases[] = {
      {"Ctrl+N", Key{'N'}, Modifier::Ctrl, "Ctrl+N"},
      {"Shift+F5", FunctionKey(5), Modifier::Shift, "Shift+F5"},
      {"Alt+Ctrl+Shift+PageUp", Key::PageUp, Modifier::Shift | Modifier::Ctrl | Modifier::Alt,
       "Shift+Ctrl+Alt+PageUp"},
      {"F24", FunctionKey(24), {}, "F24"},
      {"n", Key{'N'}, {}, "N"},
      {"7", Key{'7'}, {}, "7"},
      {"Down", Key::Down, {}, "Down"},
  };
  for (const auto& c : cases) {
    const ShortCut parsed = ShortCut::Parse(c.text);
    EXPECT_EQ(parsed, (ShortCut{c.key, c.modifiers})) << c.text;
    EXPECT_EQ(parsed.Text(), c.shown) << c.text;
  }
  for (const char* bad :
       {"", "Ctrl+", "Ctrl+Banana", "F0", "F25", "F1x", "F99999999999", "ctrl+N"}) {
    EXPECT_EQ(ShortCut::Parse(bad), ShortCut{}) << bad;
  }
}

TEST(StateJsonTest, StringsEscapeQuotesBackslashesAndControls) {
  EXPECT_EQ(JsonString("a\"b\\c\rd\ne\x01"), R"("a\"b\\c\rd\ne\u0001")");
}

// Bytes that are not UTF-8 become \xHH, and a backslash that would read as
// such an escape \x5c, so the text is valid UTF-8 and gives the bytes back.
TEST(PrintableTextTest, BytesThatAreNotUtf8AreEscapedRecoverably) {
  const struct {
    std::string text, escaped, line, json;
  } cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC",
       "\"caf\xC3\xA9 \xE2\x82\xAC\""},
      {"caf\xE9", R"(caf\xe9)", R"(caf\xe9)", R"("caf\\xe9")"},
      // A cut character, an overlong NUL, a surrogate, a byte past U+10FFFF.
      {"\xE2\x82|\xC0\x80|\xED\xA0\x80|\xF4\x90\x80\x80",
       R"(\xe2\x82|\xc0\x80|\xed\xa0\x80|\xf4\x90\x80\x80)",
       R"(\xe2\x82|\xc0\x80|\xed\xa0\x80|\xf4\x90\x80\x80)",
       R"("\\xe2\\x82|\\xc0\\x80|\\xed\\xa0\\x80|\\xf4\\x90\\x80\\x80")"},
      {R"(a\x41 \xg1 \x4)", R"(a\x5cx41 \xg1 \x4)", R"(a\x5cx41 \xg1 \x4)",
       R"("a\\x5cx41 \\xg1 \\x4")"},
      {"two\nlines\r\t\x01\x7F", "two\nlines\r\t\x01\x7F", R"(two\x0alines\x0d\x09\x01\x7f)",
       R"("two\nlines\r\t\u0001\u007f")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8Escaped(c.text), c.escaped) << c.text;
    EXPECT_EQ(OneLineText(c.text), c.line) << c.text;
    EXPECT_EQ(JsonString(c.text), c.json) << c.text;
  }
}

TEST(PrintableTextTest, EchoedWordsAreCutWithAMark) {
  EXPECT_EQ(EchoedWord("Next2"), "\"Next2\"");
  const std::string long64(64, 'x');
  EXPECT_EQ(EchoedWord(long64), "\"" + long64 + "\"");
  EXPECT_EQ(EchoedWord(std::string(10 << 20, 'x')), "\"" + long64 + "\"...");
  // Never half a character: the euro sign that would straddle the cut goes whole.
  const std::string euros = std::string(62, 'x') + "\xE2\x82\xAC" + "tail";
  EXPECT_EQ(EchoedWord(euros), "\"" + std::string(62, 'x') + "\"...");
  try {
    ParseScriptInteger({std::string(1 << 20, '7')}, "x");
    ADD_FAILURE() << "a megabyte of digits read as a number";
  } catch (const ScriptError& error) {
    EXPECT_EQ(std::string(error.what()), "bad x \"" + std::string(64, '7') + "\"...");
  }
}

class StateJsonSessionTest : public test::SessionTest {};

TEST_F(StateJsonSessionTest, StatePrintsEveryItemOrTheKeysAsked) {
  Start();
  const std::string full = EditorStateJson(Form(), CursorShape::Default);
  for (MenuItem* item : Form().AllItems()) {
    EXPECT_NE(full.find("\"" + item->Name + "\":{\"Caption\":"), std::string::npos) << item->Name;
  }
  EXPECT_NE(full.find(R"("RecentFiles":["","","","",""])"), std::string::npos);
  EXPECT_EQ(
      Run({"state CurrentGlyph Items.Undo1 Items.Left2 Cursor"}),
      R"({"CurrentGlyph":65,)"
      R"("Items.Undo1":{"Caption":"&Undo","Shortcut":"Ctrl+Z","Enabled":false,"Checked":false,"Visible":true},)"
      R"("Items.Left2":{"Caption":"&Left","Shortcut":"Shift+F5","Enabled":true,"Checked":false,"Visible":true},)"
      R"("Cursor":"default"})"
      "\n");
  EXPECT_THROW(Run({"state NoSuchKey"}), ScriptError);
  EXPECT_THROW(Run({"state Items.NoSuchItem"}), ScriptError);
}

TEST_F(StateJsonSessionTest, BadLinesAndUnansweredQuestionsAreScriptErrors) {
  Start();
  for (const char* line :
       {"frobnicate", "menu NoSuchItem", "key Ctrl+Banana", "mouse down left 1",
        "mouse sideways left 1 2", "click up 1 2", "answer maybe", "glyph 256", "pick octal 1 ok",
        "font-dialog Serif big", "clipboard-get out.bmp", "clipboard-put /no/such.bmp", "quit now",
        "expect-error now", "mouse move 0 65537", "mouse up left -65537 0"}) {
    EXPECT_THROW(session->Execute(line), ScriptError) << line;
  }
  Run({"click left 203 402"});
  EXPECT_THROW(session->Execute("menu New1"), ScriptError);  // the guard has no answer
  EXPECT_THROW(session->Finish(), ScriptError);              // nor has the close box
}

// A pointer far off the screen, as a stray event or a script may give it:
// no overflow in the cell arithmetic, and the stroke runs straight to the
// grid's edge as from a pointer at the screen's far side.
class DriverMouseTest : public test::SessionTest {};

TEST_F(DriverMouseTest, FarPointerPositionsPaintToTheGridsEdge) {
  Start();
  TForm1& form = Form();
  const Geometry& g = form.Editor().Layout();
  const int x = g.GridLeft + 2 * g.CellSize + g.CellSize / 2;  // column 2
  const int y = g.GridBottom - g.CellSize / 2;                 // the bottom row
  form.FormMouseDown(MouseButton::Left, Modifier::LeftButton, x, y);
  form.FormMouseMove(Modifier::LeftButton, x, INT_MIN);
  form.FormMouseMove(Modifier::LeftButton, INT_MAX, INT_MIN + 1);
  form.FormMouseMove(Modifier::LeftButton, INT_MIN, INT_MAX);
  form.FormMouseUp(MouseButton::Left, {}, INT_MIN, INT_MAX);
  const GlyphRecord& glyph = form.Document().font.GlyphTable[form.Editor().CurrentGlyph()];
  EXPECT_EQ(glyph.height, g.GridRows);  // column 2 painted to the top row
  EXPECT_GE(glyph.width, 3);
  EXPECT_FALSE(form.Editor().DragActive());

  // The driver refuses such numbers outright.
  EXPECT_THROW(session->Execute("mouse move 0 -2147483647"), ScriptError);
  EXPECT_THROW(session->Execute("click left 65537 0"), ScriptError);
  EXPECT_NO_THROW(session->Execute("click left -65536 65536"));
}

TEST(BmpFileTest, ScreenPicturesSurviveTheFileRoundTrip) {
  const uint8_t rows[] = {1, 2, 3, 9, 4, 5, 6, 9};  // 3 x 2, stride 4
  uint8_t table[1024] = {};
  table[4 * 5 + 2] = 200;
  const std::vector<uint8_t> dib = MakeDib8(3, 2, rows, 4, table);
  const Result<std::vector<uint8_t>> file = BmpFileFromDib(dib);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->size(), 14 + 40 + 1024 + 8u);
  EXPECT_EQ((*file)[10] | ((*file)[11] << 8), 14 + 40 + 1024);
  const Result<std::vector<uint8_t>> back = DibFromBmpFile(*file);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, dib);
  EXPECT_EQ((*back)[40 + 1024 + 4], 4);  // second row, first pixel; padding zeroed
  EXPECT_EQ((*back)[40 + 1024 + 3], 0);
}

TEST(BmpFileTest, ForeignFilesGivePackedDibs) {
  // A 24-bit 1 x 1 file whose pixels start after a 6-byte gap.
  std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 60, 0, 0, 0};
  std::vector<uint8_t> info(40, 0);
  info[0] = 40;
  info[4] = 1;
  info[8] = 1;
  info[12] = 1;
  info[14] = 24;
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), 6, 0xEE);
  file.insert(file.end(), {10, 20, 30, 0});
  const Result<std::vector<uint8_t>> dib = DibFromBmpFile(file);
  ASSERT_TRUE(dib.ok()) << dib.message();
  // Colours of more than 8 bits come as an opaque 32-bit picture.
  ASSERT_EQ(dib->size(), 44u);
  EXPECT_EQ(std::vector<uint8_t>(dib->begin() + 40, dib->end()),
            (std::vector<uint8_t>{10, 20, 30, 255}));

  const std::vector<uint8_t> notBmp = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(DibFromBmpFile(notBmp).ok());
  std::vector<uint8_t> gapBeforeHeader = file;
  gapBeforeHeader[10] = 20;  // rows said to start inside the header
  EXPECT_FALSE(DibFromBmpFile(gapBeforeHeader).ok());
  std::vector<uint8_t> huge = file;
  huge[14 + 32] = 0xFF;  // colours used beyond any table
  huge[14 + 33] = 0xFF;
  EXPECT_FALSE(DibFromBmpFile(huge).ok());
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

class PickTextTest : public test::SessionTest {};

// The script's text is UTF-8; the field holds Windows-1252 codes, as typed on the desktop.
TEST_F(PickTextTest, AsciiTextIsReadAsTheDesktopFieldReadsIt) {
  Start();
  Run({"menu N256CharacterFont1"});
  const std::pair<const char*, int> cases[] = {
      {"\xC3\xA9", 233}, {"\xE2\x82\xAC", 128}, {"\xC5\xA0", 138}, {"\xE4\xB8\xAD", 63}, {"A", 65}};
  for (const auto& [text, code] : cases) {
    Run({std::string("pick ascii \"") + text + "\" ok", "menu Pick1"});
    EXPECT_EQ(Form().Editor().CurrentGlyph(), code) << text;
  }
}

}  // namespace
}  // namespace vz::test
