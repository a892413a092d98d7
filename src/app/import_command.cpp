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
  // A generic family is named by the family it gave.
  const FontRequest used = UsedRequest(*chosen, **font);
  FontDialog1.initial = used;

  AddRecentFile(document_.FontFileName);
  ui().SetCursor(CursorShape::Hourglass);
  // The old font is released only once the new one is selected.
  std::unique_ptr<Font> previous = std::move(importFont_);
  importFont_ = std::move(*font);
  document_.DropModelFont();
  ImportInstalledFont(editor_, document_, *importFont_, *chosen);
  editor_.UpdateNavigationItems();
  ui().SetCursor(CursorShape::Default);

  SetCaption(ImportTitle(used));
  N256CharacterFont1.Checked = true;
}

}  // namespace vz
