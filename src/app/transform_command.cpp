// Edit > Transform Font: one of the whole-font transforms over every glyph,
// a range of codes or the current glyph, as one undo step.
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/texts.h"
#include "transform/font_transforms.h"

namespace vz {

namespace {

std::optional<CodeRange> ScopeRange(const TransformChoice& choice, int32_t currentGlyph) {
  switch (choice.scope) {
    case TransformScope::AllGlyphs:
      return std::nullopt;
    case TransformScope::CurrentGlyph:
      return CodeRange{currentGlyph, currentGlyph};
    case TransformScope::CodeRange:
      break;
  }
  return ParseCodeRange(choice.range);
}

}  // namespace

int32_t TForm1::CurrentRangeCode() const {
  const int32_t current = editor_.CurrentGlyph();
  if (!document_.model) return current;
  // A range counts a font of another format by its characters or encoding.
  const std::optional<Glyph> glyph = editor_.ModelGlyphNow(current);
  return glyph ? RangeCode(document_.model->font, *glyph) : -1;
}

void TForm1::TransformFont1Click() {
  TransformDialogOptions& dialog = TransformDialog1;
  dialog.transforms.clear();
  for (const FontTransform& transform : FontTransforms()) {
    dialog.transforms.push_back({std::string(transform.name), std::string(transform.summary),
                                 std::string(transform.parameter)});
  }
  dialog.currentGlyph = CurrentRangeCode();
  if (dialog.initial.name.empty()) dialog.initial.name = dialog.transforms.front().name;
  const std::optional<TransformChoice> chosen = ui_.RunTransformDialog(dialog);
  if (!chosen) return;
  dialog.initial = *chosen;

  const FontTransform* transform = FindFontTransform(chosen->name);
  if (transform == nullptr) {
    ShowError("There is no font transform \"" + chosen->name + "\".");
    return;
  }
  TransformStep step{transform};
  if (transform->parse != nullptr) {
    const std::optional<int> parameter = transform->parse(chosen->parameter);
    if (!parameter) {
      ShowError("\"" + chosen->parameter + "\" is not a value the " + chosen->name +
                " transform takes: give " + std::string(transform->parameter) + ".");
      return;
    }
    step.parameter = *parameter;
  }
  if (chosen->scope == TransformScope::CurrentGlyph && CurrentRangeCode() < 0) {
    ShowError("The current glyph has no code a range can name: transform all glyphs.");
    return;
  }
  step.range = ScopeRange(*chosen, CurrentRangeCode());
  if (chosen->scope == TransformScope::CodeRange && !step.range) {
    ShowError("\"" + chosen->range +
              "\" is not a range of codes: give FIRST-LAST or one code, each decimal, 0x hex "
              "or U+hex.");
    return;
  }
  if (!editor_.CanUndoFontChange() && !AskYesNo(texts::kTransformCannotBeUndone)) return;

  // The transform runs on a copy: a glyph that would not fit, or a stop,
  // leaves the document as it was.
  editor_.Tools().DropSelection();
  BitmapFont font = editor_.FontNow();
  const char* what = "Transforming the font";
  const int total = static_cast<int>(font.glyphs.size());
  bool stopped = false;
  ui_.SetCursor(CursorShape::Hourglass);
  Status done = ApplyTransform(font, step, [&](int glyphs, int count) {
    stopped = !ui_.ShowProgress(what, glyphs, count);
    return !stopped;
  });
  if (!stopped) ui_.ShowProgress(what, total, total);  // a refused glyph ends the run early too
  if (done) done = editor_.ReplaceFont(font);
  ui_.SetCursor(CursorShape::Default);
  if (!done && !stopped) ShowError(done.message());
}

}  // namespace vz
