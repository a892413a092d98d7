#pragma once
// The font dialog keeps the chosen style while the family changes: Qt's own
// dialog takes the first style of each family passed on the way (typing
// "DejaVu Sans Mono" ends on Oblique), so the style the user last chose, or
// the initial one (Regular), is chosen again in every new family.
class QFontDialog;

namespace vz {

// Call before the dialog runs; the initial font's style is the first one kept.
void KeepStyleAcrossFamilies(QFontDialog& dialog);

}  // namespace vz
