// The Options menu (display aids, character range, grid spacing, resolution),
// the Help menu and the About box.
#include "app/form1.h"
#include "app/texts.h"

namespace vz {

namespace {

bool AnyGlyphLargerThan(const FontDocument& document, int32_t columns, int32_t rows) {
  if (document.model) return document.AnyCellLargerThan(columns, rows);
  for (const GlyphRecord& glyph : document.font.GlyphTable) {
    if (glyph.width > columns || glyph.height > rows) return true;
  }
  return false;
}

bool HasInk(const GlyphRecord& glyph) {
  for (int32_t y = 0; y < glyph.height; ++y) {
    for (int32_t x = 0; x < glyph.width; ++x) {
      const size_t at = static_cast<size_t>(y) * glyph.RowBytes() + x / 8;
      if (at < glyph.bitmap.size() && (glyph.bitmap[at] & (0x80 >> (x % 8))) != 0) return true;
    }
  }
  return false;
}

// The glyphs a 96-character font leaves out of its file that have pixels set.
int InkedGlyphsOutside96(const FontModel& model) {
  int count = 0;
  for (int code = 0; code < 256; ++code) {
    if ((code < 32 || code > 127) && HasInk(model.GlyphTable[code])) ++count;
  }
  return count;
}

}  // namespace

void TForm1::ASCIIinfo1Click() {
  Panel1.Visible = !ASCIIinfo1.Checked;
  ASCIIinfo1.Checked = !ASCIIinfo1.Checked;
}

void TForm1::Coordinates1Click() {
  Panel2.Visible = !Coordinates1.Checked;
  Coordinates1.Checked = !Coordinates1.Checked;
}

void TForm1::Grid1Click() {
  Grid1.Checked = !Grid1.Checked;
  editor_.SetGridShown(Grid1.Checked);
  editor_.DrawGlyphBounds(editor_.CurrentGlyph());
}

void TForm1::N256CharacterFont1Click() {
  if (N256CharacterFont1.Checked) {
    // The working copy counts: its glyph may be the one outside the range.
    editor_.CommitGlyph(editor_.CurrentGlyph());
    const int leftOut = InkedGlyphsOutside96(document_.font);
    if (leftOut > 0 && !AskYesNo(texts::LeaveOutGlyphs(leftOut))) return;
    document_.font.SetRange(96);
    N256CharacterFont1.Checked = false;
    // The glyph being left keeps its edits.
    const int32_t current = editor_.CurrentGlyph();
    const int32_t inRange = current < 32 ? 32 : current > 127 ? 127 : current;
    if (inRange != current) {
      editor_.CommitGlyph(current);
      editor_.MakeCurrent(inRange);
      editor_.UpdateCharSizeItems();
    }
  } else {
    document_.font.SetRange(256);
    N256CharacterFont1.Checked = true;
  }
  editor_.UpdateNavigationItems();
  document_.FontModified = true;
}

// Switches to Normal (`normal`) or Compressed spacing: a new layout and undo
// ring, with the current glyph carried over.
void TForm1::ChangeGridSpacing(bool normal) {
  MenuItem& chosen = normal ? Normal1 : Compressed1;
  MenuItem& other = normal ? Compressed1 : Normal1;
  if (chosen.Checked) return;
  // Every record counts, also those outside the font's range: they come back
  // with the 256-character range.
  if (normal && AnyGlyphLargerThan(document_, editor_.Layout().NormalGridColumns,
                                   editor_.Layout().NormalGridRows)) {
    ShowError(texts::kSpacingRefused);
    return;
  }
  if ((editor_.CanUndo() || editor_.CanRedo()) && !AskYesNo(texts::kEraseUndoQuestion)) return;
  chosen.Checked = true;
  other.Checked = false;
  editor_.CommitGlyph(editor_.CurrentGlyph());  // still with the old geometry
  editor_.SetNormalSpacing(normal);
  editor_.LayoutScreen();
  editor_.ShowGlyph(editor_.CurrentGlyph());
  editor_.UpdateCharSizeItems();
}

void TForm1::Normal1Click() {
  ChangeGridSpacing(true);
}
void TForm1::Compressed1Click() {
  ChangeGridSpacing(false);
}

// Checks one resolution item for the next start and says so.
void TForm1::ChooseResolution(MenuItem& item, const std::string& what) {
  if (item.Checked) return;
  for (MenuItem* each : Resolution1.Items) each->Checked = each == &item;
  ShowInfo(texts::ResolutionChange(what));
}

void TForm1::MatchDisplay1Click() {
  ChooseResolution(MatchDisplay1, "match the display settings");
}
void TForm1::Res640x480Click() {
  ChooseResolution(Res640x480, "640x480");
}
void TForm1::Res800x600Click() {
  ChooseResolution(Res800x600, "800x600");
}
void TForm1::Res1024x768Click() {
  ChooseResolution(Res1024x768, "1024x768");
}
void TForm1::Res1280x1024Click() {
  ChooseResolution(Res1280x1024, "1280x1024");
}

void TForm1::Contents1Click() {
  ui().HelpContext("contents");
}
void TForm1::TopicSearch1Click() {
  ui().HelpSearch("");
}
void TForm1::About1Click() {
  ui().ShowAboutBox(AboutBox);
}

}  // namespace vz
