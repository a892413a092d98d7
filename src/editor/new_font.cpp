// New: a blank font of 96 or 256 characters.
#include "editor/editor_internal.h"

namespace vz {

void TForm1::New1Click() {
  if (FontModified && !AskYesNo(*this, "Font has been modified. Continue anyway?")) return;
  AddRecentFile(FontFileName);

  // Every glyph of a new font is the empty glyph the cleared preview fits to.
  ClearPreviewArea();
  FitAndCommitGlyph(0);
  for (int code = 1; code < 256; ++code) Model.GlyphTable[code] = Model.GlyphTable[0];

  CurrentGlyph = 65;
  ShowGlyph(65);
  FontFileName.clear();
  Model.SetRange(N256CharacterFont1.Checked ? 256 : 96);
  FontModified = false;
  BackupPending = false;
  SetCaption("VUZeviv - new font");
  ClearUndoHistory();

  Save1.Enabled = false;
  SaveAs1.Enabled = true;
  Status1.Enabled = false;
  Next1.Enabled = true;
  Prev1.Enabled = true;
  UpdateCharSizeItems();
}

}  // namespace vz
