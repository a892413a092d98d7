// The Edit and Display menus' handlers and the form's mouse events: each
// turns into the glyph editor's command, with the question or dialog the
// command needs asked here.
#include <cstdio>
#include <optional>

#include "app/form1.h"
#include "app/texts.h"
#include "model/cp1252.h"
#include "model/utf8.h"

namespace vz {

namespace {

// The code Pick1's edit field names in the notation of the checked radio button.
int32_t ReadPickedCode(const TPickDlg& dialog, int32_t current) {
  if (dialog.RadioButtonASCII.Checked) {
    return dialog.Edit1.empty() ? current : static_cast<unsigned char>(dialog.Edit1[0]);
  }
  if (dialog.RadioButtonDecimal.Checked) return StrToIntDef(dialog.Edit1, current);
  return StrToIntDef("$" + dialog.Edit1, current);
}

std::string PickPresetText(const TPickDlg& dialog, int32_t code) {
  if (dialog.RadioButtonASCII.Checked) {
    // Code 0 cannot stand in an edit field; it shows as an empty field.
    return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
  }
  if (dialog.RadioButtonDecimal.Checked) return DecimalText(code);
  return HexText(code);
}

// The glyph the Pick field names in a font of another format: U+XXXX, a
// glyph name, #N, a character typed, or a code in the checked notation (a
// code point in a font with characters, else a position in its encoding).
std::optional<int32_t> PickedModelGlyph(const TPickDlg& dialog, const FontDocument& document) {
  const std::string& text = dialog.Edit1;
  if (const std::optional<char32_t> ch = CodePointOfText(text))
    return document.CodeOfCharacter(*ch);
  if (const std::optional<int32_t> named = document.CodeOfName(text)) return named;
  // "#N": the font's Nth glyph from 0, as zvk dump counts; an unencoded glyph has no other way.
  if (text.size() > 1 && text[0] == '#') {
    const int32_t index = StrToIntDef(text.substr(1), -1);
    if (index >= 0 && index < document.font.FontCharCount) return index;
    return std::nullopt;
  }
  if (dialog.RadioButtonASCII.Checked) {
    const std::optional<char32_t> ch = FirstUtf8Character(text);
    if (!ch) return std::nullopt;
    return document.CodeOfCharacter(*ch);
  }
  const int32_t value =
      dialog.RadioButtonDecimal.Checked ? StrToIntDef(text, -1) : StrToIntDef("$" + text, -1);
  if (value < 0) return std::nullopt;
  return document.CodeOfCharacter(value);
}

// The current glyph in the Pick field's notation, for a font of another format.
std::string ModelPresetText(const TPickDlg& dialog, const Glyph& glyph) {
  const bool hasCharacter = !glyph.codePoints.empty();
  const int64_t code = hasCharacter ? glyph.codePoints.front() : glyph.encoding;
  if (code < 0) return glyph.name;
  if (dialog.RadioButtonASCII.Checked) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return hasCharacter && code > 0x20 ? Utf8Of(static_cast<char32_t>(code)) : text;
  }
  if (dialog.RadioButtonDecimal.Checked) return DecimalText(static_cast<int32_t>(code));
  return HexText(static_cast<int32_t>(code));
}

}  // namespace

bool TForm1::AskYesNo(const std::string& text) {
  return ui_.MessageBox(MessageKind::Confirm, text) == MessageAnswer::Yes;
}

void TForm1::ShowError(const std::string& text) {
  ui_.MessageBox(MessageKind::Error, text);
}

void TForm1::ShowInfo(const std::string& text) {
  ui_.MessageBox(MessageKind::Info, text);
}

void TForm1::FormMouseDown(MouseButton button, Modifiers shift, int x, int y) {
  if (button == MouseButton::Middle) return;
  editor_.MouseDown(button == MouseButton::Left, x, y);
  UpdateActions();
}

void TForm1::FormMouseMove(Modifiers shift, int x, int y) {
  editor_.MouseMove(x, y);
  if (Coordinates1.Checked) {
    const Geometry& g = editor_.Layout();
    if (g.GridLeft < x && x <= g.GridRight && g.GridTop < y && y <= g.GridBottom) {
      const int32_t column = (x - g.GridLeft) / g.CellSize;
      const int32_t rowFromTop = (y - g.GridTop) / g.CellSize;
      Panel2.Caption =
          "x = " + std::to_string(column) + ", y = " + std::to_string(g.GridRows - 1 - rowFromTop);
      Panel2.Visible = true;
    } else {
      Panel2.Visible = false;
    }
  }
  UpdateActions();
}

void TForm1::FormMouseUp(MouseButton button, Modifiers shift, int x, int y) {
  editor_.MouseUp();
  UpdateActions();
}

void TForm1::Undo1Click() {
  editor_.Undo();
}
void TForm1::Redo1Click() {
  editor_.Redo();
}
void TForm1::Cut1Click() {
  editor_.Cut();
}
void TForm1::Copy1Click() {
  editor_.CopyToClipboard();
}
void TForm1::Paste1Click() {
  if (!editor_.Paste()) ShowError(texts::kNothingToPaste);
}
void TForm1::Clear1Click() {
  editor_.Clear();
}
void TForm1::Restore1Click() {
  editor_.Restore();
}
void TForm1::Resize1Click() {
  editor_.Resize();
}
void TForm1::IncreaseWidth1Click() {
  editor_.IncreaseWidth();
}
void TForm1::DecreaseWidth1Click() {
  editor_.DecreaseWidth();
}
void TForm1::IncreaseHeight1Click() {
  editor_.IncreaseHeight();
}
void TForm1::DecreaseHeight1Click() {
  editor_.DecreaseHeight();
}
void TForm1::Left1Click() {
  editor_.MoveGlyph(Direction::Left);
}
void TForm1::Right1Click() {
  editor_.MoveGlyph(Direction::Right);
}
void TForm1::Up1Click() {
  editor_.MoveGlyph(Direction::Up);
}
void TForm1::Down1Click() {
  editor_.MoveGlyph(Direction::Down);
}

void TForm1::MoveWholeFont(Direction direction, const char* question) {
  if (!AskYesNo(question)) return;
  ui_.SetCursor(CursorShape::Hourglass);
  editor_.MoveFont(direction, [this] {
    Panel1.Caption = editor_.GlyphPanelText();
    ui_.RepaintPanel(Panel1);
  });
  ui_.SetCursor(CursorShape::Default);
  editor_.UpdateCharSizeItems();
}

void TForm1::Left2Click() {
  MoveWholeFont(Direction::Left, texts::kGlobalMoveLeft);
}
void TForm1::Right2Click() {
  MoveWholeFont(Direction::Right, texts::kGlobalMoveRight);
}
void TForm1::Up2Click() {
  MoveWholeFont(Direction::Up, texts::kGlobalMoveUp);
}
void TForm1::Down2Click() {
  MoveWholeFont(Direction::Down, texts::kGlobalMoveDown);
}

void TForm1::Next1Click() {
  editor_.Next();
}
void TForm1::Prev1Click() {
  editor_.Prev();
}

void TForm1::Pick1Click() {
  if (document_.model) {
    PickModelGlyph();
    return;
  }
  PickDlg.Edit1 = PickPresetText(PickDlg, editor_.CurrentGlyph());
  if (!ui_.ShowPickDialog(PickDlg)) return;
  if (const std::optional<char32_t> ch = CodePointOfText(PickDlg.Edit1)) {
    const int code = UnicodeToCp1252(*ch);
    if (code >= 0) editor_.Pick(code);
    return;
  }
  editor_.Pick(ReadPickedCode(PickDlg, editor_.CurrentGlyph()));
}

void TForm1::PickModelGlyph() {
  const auto current = static_cast<size_t>(editor_.CurrentGlyph());
  PickDlg.Edit1 = ModelPresetText(PickDlg, document_.model->font.glyphs.at(current));
  if (!ui_.ShowPickDialog(PickDlg)) return;
  const std::optional<int32_t> code = PickedModelGlyph(PickDlg, document_);
  if (!code) {
    ShowError("The font has no glyph for \"" + PickDlg.Edit1 + "\".");
    return;
  }
  editor_.Pick(*code);
}

void TForm1::GoToGlyph(int32_t code) {
  editor_.Pick(code);
  UpdateActions();
}

void TForm1::SelectTool(const GlyphTool& tool) {
  editor_.Tools().Select(tool);
  UpdateActions();
}

void TForm1::ApplyGlyphOperation(GlyphOperation operation) {
  editor_.Tools().Apply(operation);
  UpdateActions();
}

void TForm1::DropSelection() {
  editor_.Tools().DropSelection();
  UpdateActions();
}

}  // namespace vz
