// New: a blank font of 96 or 256 characters.
#include "app/form1.h"
#include "app/texts.h"

namespace vz {

void TForm1::New1Click() {
  // The font is replaced only when it is unmodified or the user answers Yes; otherwise nothing
  // changes.
  if (document_.FontModified && !AskYesNo(texts::kModifiedContinue)) return;
  // This runs before the file name is cleared.
  AddRecentFile(document_.FontFileName);

  document_.DropModelFont();
  editor_.BlankFont();
  document_.FontFileName.clear();
  // The 256-character menu check chooses the range: 256 codes when checked, otherwise 96.
  document_.font.SetRange(N256CharacterFont1.Checked ? 256 : 96);
  document_.FontModified = false;
  document_.BackupPending = false;
  document_.fromOtherFormat = false;
  document_.properties = {};  // baseline 0, no family
  document_.propertiesInFile = false;
  SetCaption(texts::kNewFontTitle);
  // Undo is cleared after blanking, so no step leads back to the dropped font.
  editor_.ClearUndoHistory();
  editor_.UpdateNavigationItems();
  editor_.UpdateCharSizeItems();
}

}  // namespace vz
