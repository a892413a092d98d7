// Edit > Add Glyph, Remove Glyph and Glyph Metrics: the glyphs a font of
// another format holds and their places against the origin. A ZVK font has
// every code of its range already and no metrics beyond a glyph's width.
#include <cstdio>
#include <optional>
#include <string>

#include "app/form1.h"
#include "model/cp1252.h"
#include "model/glyph_cell.h"
#include "model/utf8.h"

namespace vz {

namespace {

// What the Add Glyph field names: a character (typed, or U+XXXX) or a code
// (0xHEX or decimal), which names a character in a font with characters and
// a position of the encoding in one without.
struct TypedCode {
  int64_t value = 0;
  // True for a typed character or the U+ form; false for 0xHEX or decimal, whose meaning
  // AddGlyph1Click settles by the font.
  bool isCharacter = false;
};

// Reads unsigned digits of one base, with no sign or spaces. An empty text, more than 10 digits, a
// digit outside the base or a value above INT32_MAX gives nothing. Ten digits keep even base 16
// far inside int64_t (16^10 is about 1.1e12): "7FFFFFFF" gives 2147483647, while "80000000" gives
// nothing.
std::optional<int64_t> DigitsValue(const std::string& digits, int base) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // In base 10 a letter leaves digit at -1, so it fails here like any other character.
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
  }
  if (value > INT32_MAX) return std::nullopt;
  return value;
}

// One character stands for itself, a digit too; longer texts are codes.
std::optional<TypedCode> ReadTypedCode(const std::string& typed) {
  // Tested before any trimming. "7" is one character and gives U+0037, while "07" fails this test
  // and is read below as decimal 7.
  if (const std::optional<char32_t> ch = FirstUtf8Character(typed);
      ch && Utf8Of(*ch).size() == typed.size()) {
    return TypedCode{*ch, true};
  }
  // Spaces are trimmed only for the longer forms.
  std::string text = typed;
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
    const std::optional<char32_t> value = CodePointOfText(text);
    if (!value) return std::nullopt;
    return TypedCode{*value, true};
  }
  // "0x41" gives 65 as a code, not as a character.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::optional<int64_t> value = DigitsValue(text.substr(2), 16);
    if (!value) return std::nullopt;
    return TypedCode{*value, false};
  }
  // Anything else must be plain decimal: "65" gives code 65, and a sign, an inner space or a
  // letter gives nothing.
  const std::optional<int64_t> value = DigitsValue(text, 10);
  if (!value) return std::nullopt;
  return TypedCode{*value, false};
}

// At least four upper-case hex digits: 65 gives "U+0041" and 0x1F600 gives "U+1F600". Its only
// caller passes values already checked against the Unicode range.
std::string CodePointName(int64_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// Strips leading and trailing spaces only. An empty caption, or one of spaces alone, gives an
// empty string.
std::string Trimmed(const std::string& caption) {
  const size_t first = caption.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Reads a code from the dialog. A ZVK font only gets a report. A model font gets the glyph
// NewModelGlyph makes, but only when the code is new, valid for the font and its cell fits the
// grid.
void TForm1::AddGlyph1Click() {
  AddGlyphDialogOptions options;
  options.hint = "Character, U+XXXX, 0xHEX or decimal code:";
  const std::optional<std::string> typed = ui_.RunAddGlyphDialog(options);
  if (!typed) return;
  const std::optional<TypedCode> code = ReadTypedCode(*typed);
  if (!code) {
    ShowError("\"" + *typed +
              "\" names no character: type one character, U+XXXX, 0xHEX or a decimal code.");
    return;
  }
  if (!document_.model) {
    // A ZVK font has a glyph for every code of its range and none beyond.
    const int64_t zvkCode =
        code->isCharacter ? UnicodeToCp1252(static_cast<char32_t>(code->value)) : code->value;
    const std::string range =
        std::to_string(document_.font.FirstChar) + " to " + std::to_string(document_.font.LastChar);
    // Either way nothing is added: inside the range the glyph already exists, and outside it the
    // font cannot take one.
    if (zvkCode >= document_.font.FirstChar && zvkCode <= document_.font.LastChar) {
      ShowInfo("The font already has a glyph for code " + std::to_string(zvkCode) + ".");
    } else {
      ShowError("A ZVK font holds the codes " + range +
                " of Windows-1252 and no others: it cannot take \"" + *typed + "\".");
    }
    return;
  }
  const BitmapFont& font = document_.model->font;
  // A number names a character when the font has code points or is Unicode. Only in a font with
  // neither is it a position of the encoding, and then any value up to INT32_MAX goes on.
  const bool byCharacter = code->isCharacter || font.HasCodePoints() || font.IsUnicode();
  // Above U+10FFFF, or a surrogate from U+D800 to U+DFFF: 0xD800 is refused, while 0xFFFF passes.
  if (byCharacter && (code->value > 0x10FFFF || (code->value >= 0xD800 && code->value <= 0xDFFF))) {
    ShowError("\"" + *typed + "\" is no Unicode character.");
    return;
  }
  const std::string name =
      byCharacter ? CodePointName(code->value) : "code " + std::to_string(code->value);
  // A duplicate code changes nothing.
  if (document_.CodeOfCharacter(code->value)) {
    ShowInfo("The font already has a glyph for " + name + ".");
    return;
  }
  // The glyph is made before the fit test, because its cell against the model's bottom row decides
  // the fit. A glyph that does not fit never reaches the editor.
  const Glyph glyph = document_.NewModelGlyph(static_cast<char32_t>(code->value));
  const GlyphCell cell = CellOf(glyph, document_.model->cellBottom);
  const Geometry& g = editor_.Layout();
  // For example, a 10 x 20 cell on a 16 x 16 grid fails on its height.
  if (cell.width > g.GridColumns || cell.height > g.GridRows) {
    ShowError("A glyph of this font's cell (" + std::to_string(cell.width) + " x " +
              std::to_string(cell.height) + ") does not fit the current edit grid size.");
    return;
  }
  editor_.AddGlyph(glyph);
  document_.FontModified = true;
}

void TForm1::RemoveGlyph1Click() {
  // Only a model font with two or more glyphs can lose one, so this command never empties a font;
  // otherwise it does nothing.
  if (!document_.model || document_.model->font.glyphs.size() < 2) return;
  const std::string caption = Trimmed(document_.ModelCaption(editor_.CurrentGlyph()));
  if (!AskYesNo("Remove the glyph " + caption +
                " from the font? This cannot be undone, and it erases all undo and redo "
                "information.")) {
    return;
  }
  editor_.RemoveGlyph();
  document_.FontModified = true;
}

void TForm1::GlyphMetrics1Click() {
  // When ModelGlyphNow gives nothing, the command does nothing.
  const std::optional<Glyph> glyph = editor_.ModelGlyphNow(editor_.CurrentGlyph());
  if (!glyph) return;
  GlyphMetricsDialogOptions options;
  options.glyph = Trimmed(document_.ModelCaption(editor_.CurrentGlyph()));
  options.metrics = {glyph->advance, glyph->xOffset, glyph->yOffset};
  // The dialog is told the advance may be as large as the grid is wide.
  options.maxAdvance = editor_.Layout().GridColumns;
  const std::optional<GlyphMetrics> chosen = ui_.RunGlyphMetricsDialog(options);
  // A cancelled dialog, or metrics left as they were, leaves the font unmodified.
  if (!chosen || *chosen == options.metrics) return;
  // When SetGlyphMetrics reports false, nothing is marked modified.
  if (!editor_.SetGlyphMetrics(*chosen)) {
    const Geometry& g = editor_.Layout();
    ShowError(
        "These metrics do not fit: the advance must be 0 or more, and the glyph's cell "
        "(from its left bearing or origin to its advance, from the font's bottom row to "
        "its top) must fit the edit grid of " +
        std::to_string(g.GridColumns) + " x " + std::to_string(g.GridRows) + " cells.");
    return;
  }
  document_.FontModified = true;
}

}  // namespace vz
