// Changing the glyph box one column or row at a time, fitting it to the
// pixels, and shifting one glyph or the whole font by one pixel.
#include <array>

#include "editor/editor_internal.h"

namespace vz {

namespace {

enum class Direction { Left, Right, Up, Down };

GlyphRecord& Current(TForm1& form) { return form.Model.GlyphTable[form.CurrentGlyph]; }

// Before the shift: move the drawing point, and widen or heighten the box when
// the pixels move towards its open side.
void PrepareShift(TForm1& form, int32_t code, Direction direction) {
  GlyphRecord& glyph = form.Model.GlyphTable[code];
  switch (direction) {
    case Direction::Left: form.GlyphDrawX -= 1; break;
    case Direction::Right:
      form.GlyphDrawX += 1;
      if (glyph.width < form.Geo.GridColumns) glyph.width += 1;
      break;
    case Direction::Up:
      form.GlyphDrawY -= 1;
      if (glyph.height < form.Geo.GridRows) glyph.height += 1;
      break;
    case Direction::Down: form.GlyphDrawY += 1; break;
  }
}

// After the shift: narrow or lower the box by the column or row that left it.
// True when the size changed.
bool ShrinkAfterShift(TForm1& form, int32_t code, Direction direction) {
  GlyphRecord& glyph = form.Model.GlyphTable[code];
  if (direction == Direction::Left && glyph.width > 1) {
    glyph.width -= 1;
    return true;
  }
  if (direction == Direction::Down && glyph.height > 1) {
    glyph.height -= 1;
    return true;
  }
  return false;
}

void MoveCurrentGlyph(TForm1& form, Direction direction) {
  form.PushUndoSnapshot();
  PrepareShift(form, form.CurrentGlyph, direction);
  form.ShiftGlyph(form.CurrentGlyph);
  if (ShrinkAfterShift(form, form.CurrentGlyph, direction)) {
    form.DrawGlyphBounds(form.CurrentGlyph);
  }
  form.UpdateCharSizeItems();
}

void MoveWholeFont(TForm1& form, Direction direction, const char* question) {
  if (!AskYesNo(form, question)) return;
  form.ClearUndoHistory();
  // Pending edits of the current glyph take part in the move.
  form.CommitGlyph(form.CurrentGlyph);
  SetPointer(form, CursorShape::Hourglass);
  for (int32_t code = form.Model.FirstChar; code <= form.Model.LastChar; ++code) {
    RepaintPanelNow(form, form.Panel1);
    form.ShowGlyph(code);
    PrepareShift(form, code, direction);
    form.ShiftGlyph(code);
    ShrinkAfterShift(form, code, direction);
    form.CommitGlyph(code);
  }
  form.ShowGlyph(form.CurrentGlyph);
  SetPointer(form, CursorShape::Default);
  form.UpdateCharSizeItems();
}

}  // namespace

namespace {

// One of the glyph box's two sizes with the grid's limit for it and the two
// Char Size items that change it.
struct BoxSide {
  int32_t& size;
  int32_t gridLimit;
  MenuItem& decrease;
  MenuItem& increase;
};

BoxSide WidthSide(TForm1& form) {
  return {Current(form).width, form.Geo.GridColumns, form.DecreaseWidth1, form.IncreaseWidth1};
}

BoxSide HeightSide(TForm1& form) {
  return {Current(form).height, form.Geo.GridRows, form.DecreaseHeight1, form.IncreaseHeight1};
}

// Grows the box by one column at its right edge or one row at its top; the
// new column or row comes from the preview.
void IncreaseBox(TForm1& form, BoxSide side) {
  if (side.size >= side.gridLimit) return;
  form.PushUndoSnapshot();
  side.size += 1;
  form.CommitGlyph(form.CurrentGlyph);
  form.ShowGlyph(form.CurrentGlyph);
  form.FontModified = true;
  side.decrease.Enabled = true;
  if (side.size == side.gridLimit) side.increase.Enabled = false;
}

// Shrinks the box by one column or row, stopping at the extent the pixels use
// in that direction and never going below one.
void DecreaseBox(TForm1& form, BoxSide side, bool width) {
  if (side.size <= 1) return;
  form.PushUndoSnapshot();
  side.size -= 1;
  form.CommitGlyph(form.CurrentGlyph);
  form.ShowGlyph(form.CurrentGlyph);
  int32_t usedWidth = 0;
  int32_t usedHeight = 0;
  form.MeasureGlyphExtent(usedWidth, usedHeight);
  const int32_t used = width ? usedWidth : usedHeight;
  form.FontModified = true;
  side.increase.Enabled = true;
  if (side.size <= used || side.size <= 1) side.decrease.Enabled = false;
}

}  // namespace

void TForm1::IncreaseWidth1Click() { IncreaseBox(*this, WidthSide(*this)); }
void TForm1::DecreaseWidth1Click() { DecreaseBox(*this, WidthSide(*this), true); }
void TForm1::IncreaseHeight1Click() { IncreaseBox(*this, HeightSide(*this)); }
void TForm1::DecreaseHeight1Click() { DecreaseBox(*this, HeightSide(*this), false); }

void TForm1::Resize1Click() {
  int32_t usedWidth = 0;
  int32_t usedHeight = 0;
  MeasureGlyphExtent(usedWidth, usedHeight);
  GlyphRecord& glyph = Current(*this);
  // One clear spacing column on the right, as a new glyph gets.
  glyph.width = usedWidth < Geo.GridColumns ? usedWidth + 1 : Geo.GridColumns;
  glyph.height = usedHeight;
  DrawGlyphBounds(CurrentGlyph);
  UpdateCharSizeItems();
}

void TForm1::ShiftGlyph(int32_t code) {
  const Geometry& g = Geo;
  // The preview, with its pending edits, goes into the record at its present size.
  CommitGlyph(code);
  ClearPreviewArea();

  const GlyphRecord& glyph = Model.GlyphTable[code];
  const PackedSize size = PackedSizeOf(glyph.width, glyph.height);
  std::array<uint8_t, kGlyphBitmapBytes> staged;
  StageBottomFirst(glyph, size, staged.data());
  GxSetColor(InkColor);
  GxMoveTo(GlyphDrawX, GlyphDrawY);
  // Pixels pushed out of the preview are lost: there is no wrap-around.
  GxSetClip(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom);
  GxDrawMonoBitmap(staged.data(), size.rowBytes, size.rows);

  CommitGlyph(code);
  ShowGlyph(code);
  FontModified = true;
}

void TForm1::Left1Click() { MoveCurrentGlyph(*this, Direction::Left); }
void TForm1::Right1Click() { MoveCurrentGlyph(*this, Direction::Right); }
void TForm1::Up1Click() { MoveCurrentGlyph(*this, Direction::Up); }
void TForm1::Down1Click() { MoveCurrentGlyph(*this, Direction::Down); }

void TForm1::Left2Click() {
  MoveWholeFont(*this, Direction::Left,
                "You will not be able to undo the global move left operation. Continue?");
}
void TForm1::Right2Click() {
  MoveWholeFont(*this, Direction::Right,
                "You will not be able to undo the global move right operation. Continue?");
}
void TForm1::Up2Click() {
  MoveWholeFont(*this, Direction::Up,
                "You will not be able to undo the global move up operation. Continue?");
}
void TForm1::Down2Click() {
  MoveWholeFont(*this, Direction::Down,
                "You will not be able to undo the global move down operation. Continue?");
}

}  // namespace vz
