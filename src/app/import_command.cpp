// File > Import: the font dialog, then the editor's import of the chosen font.
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/texts.h"
#include "editor/font_import.h"

namespace vz {

void TForm1::Import1Click() {
  if (document_.FontModified && !AskYesNo(texts::kModifiedContinue)) return;
  FontDialog1.trueTypeOnly = true;
  FontDialog1.effects = true;
  const std::optional<FontRequest> chosen = ui().RunFontDialog(FontDialog1);
  if (!chosen) return;
  FontDialog1.initial = *chosen;  // the next import starts from this choice

  Result<std::unique_ptr<Font>> font = CreateImportFont(platform().fonts, *chosen);
  if (!font) {
    ShowError(font.message());
    return;
  }

  AddRecentFile(document_.FontFileName);
  ui().SetCursor(CursorShape::Hourglass);
  // The old font is released only once the new one is selected.
  std::unique_ptr<Font> previous = std::move(ImportFont);
  ImportFont = std::move(*font);
  ImportInstalledFont(editor_, document_, *ImportFont, *chosen);
  ui().SetCursor(CursorShape::Default);

  SetCaption(ImportTitle(*chosen));
  Save1.Enabled = false;
  SaveAs1.Enabled = true;
  Status1.Enabled = false;
  Next1.Enabled = true;
  Prev1.Enabled = true;
  N256CharacterFont1.Checked = true;
}

}  // namespace vz
