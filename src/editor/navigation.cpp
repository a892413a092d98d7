// Stepping to the neighbouring glyph and picking one by character or code.
#include "editor/editor_internal.h"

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

}  // namespace

void TForm1::Next1Click() {
  // An Undo may have made a code outside the range current; never step off the table.
  if (CurrentGlyph >= 255) return;
  PushUndoSnapshot();
  CommitGlyph(CurrentGlyph);
  ClearPreviewArea();
  CurrentGlyph += 1;
  ShowGlyph(CurrentGlyph);
  Prev1.Enabled = true;
  if (CurrentGlyph >= Model.LastChar) Next1.Enabled = false;
  UpdateCharSizeItems();
}

void TForm1::Prev1Click() {
  if (CurrentGlyph <= 0) return;
  PushUndoSnapshot();
  CommitGlyph(CurrentGlyph);
  ClearPreviewArea();
  CurrentGlyph -= 1;
  ShowGlyph(CurrentGlyph);
  Next1.Enabled = true;
  if (CurrentGlyph <= Model.FirstChar) Prev1.Enabled = false;
  UpdateCharSizeItems();
}

void TForm1::Pick1Click() {
  PickDlg.Edit1 = PickPresetText(PickDlg, CurrentGlyph);
  if (platform().ui == nullptr || !ui().ShowPickDialog(PickDlg)) return;

  PushUndoSnapshot();
  const int32_t code = ReadPickedCode(PickDlg, CurrentGlyph);
  if (code < Model.FirstChar || code > Model.LastChar) return;
  CommitGlyph(CurrentGlyph);
  CurrentGlyph = code;
  ShowGlyph(code);
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

}  // namespace vz
