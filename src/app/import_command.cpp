// Import: draws every code 0-255 of an installed font into the preview and
// fits each drawing as that code's glyph of a new 256-character font.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/form1.h"

namespace vz {

namespace {

// The smallest A width, or 0 when none is negative: how far the pen must
// start right of the preview's left edge so that no black box starts left of it.
int32_t LeftOverhang(const Font& font) {
  std::array<AbcWidth, 256> widths{};
  if (!font.AbcWidths(0, 255, widths.data())) return 0;  // no widths: 0 for every A
  int32_t overhang = 0;
  for (const AbcWidth& abc : widths) overhang = std::min(overhang, abc.a);
  return overhang;
}

}  // namespace

void TForm1::Import1Click() {
  if (FontModified && ui().MessageBox(MessageKind::Confirm,
                                      "Font has been modified. Continue anyway?") ==
                          MessageAnswer::No) {
    return;
  }
  FontDialog1.trueTypeOnly = true;
  FontDialog1.effects = true;
  const std::optional<FontRequest> chosen = ui().RunFontDialog(FontDialog1);
  if (!chosen) return;
  FontDialog1.initial = *chosen;  // the next import starts from this choice

  // A font that cannot be made leaves the editor as it was.
  std::unique_ptr<Font> font =
      platform().fonts != nullptr ? platform().fonts->CreateFont(*chosen) : nullptr;
  if (font == nullptr) {
    ui().MessageBox(MessageKind::Error, "Unable to create the font\r" + chosen->face + " " +
                                            std::to_string(chosen->pointSize) + "pt");
    return;
  }

  AddRecentFile(FontFileName);
  GxSelectFont(font.get());
  ImportFont = std::move(font);  // the old font is released only once no longer selected
  ui().SetCursor(CursorShape::Hourglass);

  const int32_t overhang = LeftOverhang(*ImportFont);
  editor_.DrawFontGlyphs(overhang);
  ui().SetCursor(CursorShape::Default);

  // Large characters may have drawn over the screen outside the preview.
  editor_.RestorePreviewSurroundings();

  CurrentGlyph = 65;
  ShowGlyph(65);

  FontFileName.clear();
  Model.SetRange(256);
  FontModified = false;
  BackupPending = false;

  SetCaption("VUZeviv - imported " + chosen->face + " " + std::to_string(chosen->pointSize) +
             "pt");
  const bool plain =
      !chosen->bold && !chosen->italic && !chosen->underline && !chosen->strikeout;
  if (plain) SetCaption(Caption + " regular");
  if (chosen->bold) SetCaption(Caption + " bold");
  if (chosen->italic) SetCaption(Caption + " italic");
  if (chosen->underline) SetCaption(Caption + " underline");
  if (chosen->strikeout) SetCaption(Caption + " strikeout");

  ClearUndoHistory();
  UpdateCharSizeItems();
  Save1.Enabled = false;
  SaveAs1.Enabled = true;
  Status1.Enabled = false;
  Next1.Enabled = true;
  Prev1.Enabled = true;
  N256CharacterFont1.Checked = true;
}

}  // namespace vz
