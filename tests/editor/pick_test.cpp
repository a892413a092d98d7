// Navigation and the Pick Character dialog: number texts, notation changes and picking.
#include "editor_fixture.h"

namespace vz::test {
namespace {

// StrToIntDef accepts leading spaces, one sign, and a '$' prefix for hex. Hex wraps into 32 bits,
// so $FFFFFFFF gives -1. Any other text, including trailing spaces, a sign before '$', decimal
// overflow past 2147483647, nine hex digits or a 0x prefix, gives the default 7.
TEST(NumberTexts, IntegerConversionWithDefault) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"65", 65},
      {"  65", 65},
      {"+65", 65},
      {"-65", -65},
      {"$41", 65},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", 7},
      {"   ", 7},
      {"65 ", 7},
      {"6 5", 7},
      {"$", 7},
      {"$$41", 7},
      {"-$41", 7},
      {"+", 7},
      {"Abc", 7},
      {"2147483648", 7},
      {"$100000000", 7},
      {"0x41", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntDef(c.text, 7), c.expected) << '"' << c.text << '"';
  }
  // HexText pads to at least two digits (10 gives "0A") but does not cut longer values (300 gives
  // "12C").
  EXPECT_EQ(DecimalText(-12), "-12");
  EXPECT_EQ(HexText(10), "0A");
  EXPECT_EQ(HexText(65), "41");
  EXPECT_EQ(HexText(300), "12C");
}

// Each radio click rewrites the field from the old notation into the new one. "A" becomes 65 in
// decimal, 41 in hex, and A again in ASCII.
TEST(PickDialog, RadioButtonsConvertTheText) {
  TPickDlg dialog;
  dialog.Edit1 = "A";
  dialog.DialogActivate();
  dialog.ClickRadio(dialog.RadioButtonDecimal);
  EXPECT_EQ(dialog.Edit1, "65");
  dialog.ClickRadio(dialog.RadioButtonHex);
  EXPECT_EQ(dialog.Edit1, "41");
  dialog.ClickRadio(dialog.RadioButtonASCII);
  EXPECT_EQ(dialog.Edit1, "A");

  struct Case {
    RadioButton TPickDlg::*from;
    const char* text;
    RadioButton TPickDlg::*to;
    const char* expected;
  };
  // For ASCII only the low 8 bits count: 300 & 0xFF = 44, and hex 100 = 256 keeps 0, which gives
  // an empty field. Text that does not parse, and negative numbers, are left as they are.
  const Case cases[] = {
      {&TPickDlg::RadioButtonDecimal, "300", &TPickDlg::RadioButtonASCII, ","},  // low 8 bits
      {&TPickDlg::RadioButtonDecimal, "12", &TPickDlg::RadioButtonHex, "0C"},
      {&TPickDlg::RadioButtonDecimal, "x1", &TPickDlg::RadioButtonHex, "x1"},  // not a number
      {&TPickDlg::RadioButtonDecimal, "-5", &TPickDlg::RadioButtonHex, "-5"},  // negative
      {&TPickDlg::RadioButtonHex, "100", &TPickDlg::RadioButtonASCII, ""},     // code 0
      {&TPickDlg::RadioButtonASCII, "", &TPickDlg::RadioButtonDecimal, ""},
      {&TPickDlg::RadioButtonHex, "7e", &TPickDlg::RadioButtonDecimal, "126"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TPickDlg d;
    d.ClickRadio(d.*c.from);
    d.Edit1 = c.text;
    d.ClickRadio(d.*c.to);
    EXPECT_EQ(d.Edit1, c.expected);
    EXPECT_TRUE((d.*c.to).Checked);
  }
}

// Arrow keys check a button before the focus leaves the one checked before:
// that button's exit must not put the field back into its notation.
TEST(PickDialog, AnUncheckedButtonsExitKeepsTheCheckedNotation) {
  TPickDlg dialog;
  dialog.Edit1 = "A";
  dialog.DialogActivate();
  dialog.ClickRadio(dialog.RadioButtonDecimal);
  // Decimal is already checked when the ASCII button's exit runs. The field stays "65", so the hex
  // click converts it from decimal to "41".
  dialog.RadioButtonASCIIExit();
  dialog.ClickRadio(dialog.RadioButtonHex);
  EXPECT_EQ(dialog.Edit1, "41");
  dialog.RadioButtonDecimalExit();
  dialog.ClickRadio(dialog.RadioButtonDecimal);
  EXPECT_EQ(dialog.Edit1, "65");
}

class PickTest : public EditorTest {
 protected:
  // Runs Pick with the dialog answered by `text` in the notation of `notation`.
  void Pick(RadioButton TPickDlg::*notation, const std::string& text) {
    // Clicking the notation first converts the preset text. The text then replaces it, so the
    // field is read only in that notation.
    ui_.QueuePick([notation, text](TPickDlg& dialog) {
      dialog.ClickRadio(dialog.*notation);
      dialog.Edit1 = text;
      return true;
    });
    F().Click(F().Pick1);
  }
};

TEST_F(PickTest, ReadsTheFieldInTheCheckedNotation) {
  struct Case {
    RadioButton TPickDlg::*notation;
    const char* text;
    int32_t expected;
  };
  // The current code is 40 and the range is 32 to 127. In decimal, "$41" is 65 because StrToIntDef
  // accepts the '$'. In hex the field takes bare digits, so "41" is 65 and "$41" is refused. ASCII
  // uses the first character. Refused text, empty text and codes outside the range such as 31, 128
  // and -1 leave 40 current.
  const Case cases[] = {
      {&TPickDlg::RadioButtonDecimal, "$41", 65}, {&TPickDlg::RadioButtonHex, "41", 65},
      {&TPickDlg::RadioButtonHex, "$41", 40},     {&TPickDlg::RadioButtonDecimal, " 65", 65},
      {&TPickDlg::RadioButtonDecimal, "65 ", 40}, {&TPickDlg::RadioButtonASCII, "Abc", 65},
      {&TPickDlg::RadioButtonASCII, "", 40},      {&TPickDlg::RadioButtonDecimal, "31", 40},
      {&TPickDlg::RadioButtonDecimal, "128", 40}, {&TPickDlg::RadioButtonDecimal, "-1", 40},
      {&TPickDlg::RadioButtonDecimal, "32", 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case clears the history. The checks then show that a single Pick adds exactly one step
    // and leaves nothing to redo.
    F().ClearUndoHistory();
    F().MakeCurrent(40);
    Pick(c.notation, c.text);
    EXPECT_EQ(F().Editor().CurrentGlyph(), c.expected);
    EXPECT_TRUE(F().Undo1.Enabled);  // a step even when nothing is picked
    EXPECT_FALSE(F().Redo1.Enabled);
  }
  EXPECT_FALSE(F().Prev1.Enabled);  // 32 is the first character
}

TEST_F(PickTest, PresetsTheFieldAndCancelChangesNothing) {
  // The dialog's notation stays between runs. With hex checked, the current code 65 is preset as
  // "41", and PickTextMode reads 2. Cancel adds no step.
  F().PickDlg.ClickRadio(F().PickDlg.RadioButtonHex);
  ui_.QueuePick([](TPickDlg& dialog) {
    EXPECT_EQ(dialog.Edit1, "41");
    EXPECT_EQ(dialog.PickTextMode, 2);
    return false;
  });
  F().Click(F().Pick1);
  EXPECT_EQ(ui_.pickShown, 1);
  EXPECT_FALSE(F().Undo1.Enabled);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
}

// Glyph 65 gets a pixel in column 3, and glyph 90 gets the grid's full width. Picking Z commits 65
// as 4 wide. Showing 90 disables Increase Width because the box is already as wide as the grid.
TEST_F(PickTest, PickingCommitsTheGlyphLeftAndUndoReturnsToIt) {
  Click(MouseButton::Left, CellX(3), CellY(0));
  EditGlyph(90).width = G().GridColumns;
  Pick(&TPickDlg::RadioButtonASCII, "Z");
  EXPECT_EQ(F().Editor().CurrentGlyph(), 90);
  EXPECT_FALSE(F().IncreaseWidth1.Enabled);
  EXPECT_EQ(GlyphArt(65), Art({"...#"}));

  F().Click(F().Undo1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
  EXPECT_EQ(PreviewArt(4, 1), Art({"...#"}));
}

TEST_F(PickTest, GoToGlyphIsPickWithoutTheDialog) {
  Click(MouseButton::Left, CellX(1), CellY(0));
  F().GoToGlyph(90);
  EXPECT_EQ(ui_.pickShown, 0);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 90);
  EXPECT_EQ(GlyphArt(65), Art({".#"}));
  // Code 127 is the last in the range, so Next is disabled there.
  F().GoToGlyph(127);
  EXPECT_FALSE(F().Next1.Enabled);
  // Outside the range: a step that changes nothing, as a pick of such a code.
  F().GoToGlyph(200);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 127);
  F().Click(F().Undo1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 127);
  F().Click(F().Undo1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 90);
  F().Click(F().Undo1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 65);
  EXPECT_EQ(PreviewArt(2, 1), Art({".#"}));
}

TEST_F(PickTest, NextAndPrevStopAtTheEndsOfTheRange) {
  F().MakeCurrent(126);
  F().Click(F().Next1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 127);
  EXPECT_FALSE(F().Next1.Enabled);
  EXPECT_TRUE(F().Prev1.Enabled);
  // F4 and Page Down both leave the last code 127 current, the same as the disabled Next item.
  F().KeyPress(FunctionKey(4), {});  // F4
  F().KeyPress(Key::PageDown, {});
  EXPECT_EQ(F().Editor().CurrentGlyph(), 127);

  F().MakeCurrent(33);
  F().Click(F().Prev1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 32);
  EXPECT_FALSE(F().Prev1.Enabled);
  EXPECT_TRUE(F().Next1.Enabled);
}

TEST_F(PickTest, SteppingFromOutsideTheRangeNeverLeavesTheTable) {
  // Undo can make a code outside a shrunk range current.
  F().MakeCurrent(254);
  F().Click(F().Next1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 255);
  EXPECT_FALSE(F().Next1.Enabled);
  FormAccess::Editor(F()).Next();  // the editor's own guard, past the disabled item
  EXPECT_EQ(F().Editor().CurrentGlyph(), 255);

  F().MakeCurrent(1);
  F().Click(F().Prev1);
  EXPECT_EQ(F().Editor().CurrentGlyph(), 0);
  EXPECT_FALSE(F().Prev1.Enabled);
  FormAccess::Editor(F()).Prev();
  EXPECT_EQ(F().Editor().CurrentGlyph(), 0);
}

}  // namespace
}  // namespace vz::test
