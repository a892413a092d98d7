// The rectangular selection: drag to select, drag inside it or use the arrows
// to move its pixels, which float over the grid beneath them until it is dropped.
#include <algorithm>

#include "editor/editor_internal.h"
#include "editor/tools/glyph_tools.h"

namespace vz {
namespace {

// A normalised rectangle from two corners given in any order.
CellRect RectOf(Cell a, Cell b) {
  return {std::min(a.column, b.column), std::min(a.row, b.row), std::max(a.column, b.column),
          std::max(a.row, b.row)};
}

// A copy of the rectangle's ink in row-major order; cells off the grid read as paper, so the
// rectangle may reach past the grid.
CellGrid Part(const CellGrid& grid, const CellRect& rect) {
  CellGrid part(rect.Width(), rect.Height());
  for (int32_t row = 0; row < part.rows; ++row) {
    for (int32_t column = 0; column < part.columns; ++column) {
      const Cell at{rect.left + column, rect.top + row};
      if (grid.Inside(at) && grid.Ink(at))
        part.ink[static_cast<size_t>(row * part.columns + column)] = 1;
    }
  }
  return part;
}

}  // namespace

// Every step this tool pushes records the new undo position in selectionUndo_, so only other undo
// steps or a glyph change end the selection.
bool GlyphTools::HasSelection() const {
  // An undo, or stepping to another glyph, ends the selection.
  return selection_ && selectionGlyph_ == editor_.CurrentGlyph() &&
         selectionUndo_ == editor_.UndoHistory().Position();
}

std::optional<CellRect> GlyphTools::Selection() const {
  return HasSelection() ? selection_ : std::nullopt;
}

// The selection's outline on the grid lines, in the guide colour; hidden by
// drawing the grid lines and the glyph's bounds again.
void GlyphTools::ShowMarquee(bool shown) {
  if (!selection_) return;
  if (!shown) {
    editor_.DrawGlyphBounds(editor_.CurrentGlyph());
    return;
  }
  const Geometry& g = editor_.Layout();
  // Clamped to the grid, so a selection floating partly off the grid shows only its visible part.
  // Example with CellSize 10: columns 2 to 4 give GridLeft+20 to GridLeft+50, the line after the
  // right cell. A selection lying wholly off the grid draws nothing.
  const int32_t left = g.GridLeft + std::max(selection_->left, 0) * g.CellSize;
  const int32_t right = g.GridLeft + std::min(selection_->right + 1, g.GridColumns) * g.CellSize;
  const int32_t top = g.GridTop + std::max(selection_->top, 0) * g.CellSize;
  const int32_t bottom = g.GridTop + std::min(selection_->bottom + 1, g.GridRows) * g.CellSize;
  if (left >= right || top >= bottom) return;
  GxSetColor(GuideColor);
  GxFillRect(left, right, top, top);
  GxFillRect(left, right, bottom, bottom);
  GxFillRect(left, left, top, bottom);
  GxFillRect(right, right, top, bottom);
  GxCopyToWindow(left, right, top, bottom, left, bottom);
}

void GlyphTools::DropSelection() {
  // The outline is hidden only while the selection still belongs to the current glyph and undo
  // step.
  if (selection_ && HasSelection()) ShowMarquee(false);
  selection_.reset();
  lifted_ = false;
  moving_ = false;
}

// A press inside the active selection starts a move: it pushes an undo step, records its position
// and lifts the pixels. Any other press drops the selection and starts a new one-cell selection
// that the drag widens.
bool GlyphTools::SelectPress(int x, int y) {
  const std::optional<Cell> cell = CellAt(x, y, false);
  if (!cell) return true;
  if (HasSelection() && selection_->Contains(*cell)) {
    editor_.PushUndoSnapshot();
    selectionUndo_ = editor_.UndoHistory().Position();
    Lift();
    moving_ = true;
    grab_ = *cell;
    grabbed_ = *selection_;
    return true;
  }
  DropSelection();
  dragging_ = true;
  from_ = *cell;
  selection_ = RectOf(*cell, *cell);
  selectionGlyph_ = editor_.CurrentGlyph();
  selectionUndo_ = editor_.UndoHistory().Position();
  ShowMarquee(true);
  return true;
}

void GlyphTools::SelectMove(int x, int y) {
  const Cell cell = *CellAt(x, y, true);
  if (moving_ && HasSelection()) {
    // The offset is measured from the grab cell and added to the rectangle as it was at the grab,
    // not step by step. Grabbing at column 3 and pointing at column 5 places grabbed_ two columns
    // to the right.
    const int32_t dx = cell.column - grab_.column;
    const int32_t dy = cell.row - grab_.row;
    Place({grabbed_.left + dx, grabbed_.top + dy, grabbed_.right + dx, grabbed_.bottom + dy});
  } else if (dragging_ && selection_) {
    ShowMarquee(false);
    selection_ = RectOf(from_, cell);
    ShowMarquee(true);
  }
}

// Takes the selected pixels off the grid into the floating picture; the
// screen does not change until they are placed elsewhere.
void GlyphTools::Lift() {
  // The pixels are lifted only once per selection; later moves reuse beneath_ and floating_.
  if (lifted_) return;
  beneath_ = ReadGrid();
  floating_ = Part(beneath_, *selection_);
  for (int32_t row = selection_->top; row <= selection_->bottom; ++row) {
    for (int32_t column = selection_->left; column <= selection_->right; ++column) {
      if (beneath_.Inside({column, row})) {
        // Only cells on the grid are cleared in beneath_.
        beneath_.ink[static_cast<size_t>(row * beneath_.columns + column)] = 0;
      }
    }
  }
  lifted_ = true;
}

// The floating pixels over the grid beneath them at `rect`: the cells that
// change are painted as the pen paints them (ink grows the box); the part
// that lies off the grid is kept while the selection floats.
void GlyphTools::Place(const CellRect& rect) {
  ShowMarquee(false);
  // The target picture is compared with the current preview, and only the cells that differ are
  // redrawn. Ink goes through PlotCell; paper is drawn straight onto the grid and the preview.
  const CellGrid now = ReadGrid();
  const Geometry& g = editor_.Layout();
  bool erased = false;
  for (int32_t row = 0; row < now.rows; ++row) {
    for (int32_t column = 0; column < now.columns; ++column) {
      const Cell at{column, row};
      bool ink = beneath_.Ink(at);
      if (rect.Contains(at)) {
        ink = floating_.Ink({column - rect.left, row - rect.top});
      }
      if (ink == now.Ink(at)) continue;
      if (ink) {
        GxSetColor(InkColor);
        editor_.PlotCell(g.GridLeft + column * g.CellSize + g.CellSize / 2,
                         g.GridTop + row * g.CellSize + g.CellSize / 2);
        continue;
      }
      const int32_t cx = g.GridLeft + column * g.CellSize + 1;
      const int32_t cy = g.GridTop + row * g.CellSize + 1;
      GxSetColor(PaperColor);
      GxFillRect(cx, cx + g.CellSize - 2, cy, cy + g.CellSize - 2);
      GxCopyToWindow(cx, cx + g.CellSize - 2, cy, cy + g.CellSize - 2, cx, cy + g.CellSize - 2);
      const int32_t px = g.PreviewLeft + column;
      const int32_t py = g.PreviewTop + row;
      GxDrawPoint(px, py);
      GxCopyToWindow(px, px, py, py, px, py);
      erased = true;
    }
  }
  // The size items are refreshed only when something was erased, since PlotCell takes care of ink.
  // The font is marked modified even when no cell changed.
  if (erased) editor_.UpdateCharSizeItems();
  editor_.doc_.FontModified = true;
  selection_ = rect;
  ShowMarquee(true);
}

bool GlyphTools::MoveSelection(int32_t columns, int32_t rows) {
  if (!HasSelection()) return false;
  editor_.PushUndoSnapshot();
  selectionUndo_ = editor_.UndoHistory().Position();
  Lift();
  const CellRect& r = *selection_;
  // The rectangle may move off the grid; floating_ keeps every pixel, so moving it back restores
  // them.
  Place({r.left + columns, r.top + rows, r.right + columns, r.bottom + rows});
  return true;
}

bool GlyphTools::ClearSelection() {
  if (!HasSelection()) return false;
  editor_.PushUndoSnapshot();
  selectionUndo_ = editor_.UndoHistory().Position();
  Lift();
  // With beneath_ already cleared under the rectangle, an empty floating picture placed in the
  // same spot leaves all of its cells as paper.
  std::fill(floating_.ink.begin(), floating_.ink.end(), 0);
  Place(*selection_);
  return true;
}

bool GlyphTools::CopySelection() {
  if (!HasSelection()) return false;
  // Copies the floating pixels when they are lifted, otherwise the grid under the rectangle; the
  // rectangle is kept so a paste lands in the same place.
  clip_ = lifted_ ? floating_ : Part(ReadGrid(), *selection_);
  clipRect_ = *selection_;
  return true;
}

bool GlyphTools::CutSelection() {
  // Clearing runs only after a successful copy and makes the only undo step.
  return CopySelection() && ClearSelection();
}

bool GlyphTools::PasteSelection() {
  // Needs the select tool and a clipboard with columns. The cells under the pasted picture are not
  // lifted: beneath_ is the whole grid as it is now.
  if (!tool_->selects || clip_.columns == 0) return false;
  DropSelection();
  editor_.PushUndoSnapshot();
  selection_ = clipRect_;
  selectionGlyph_ = editor_.CurrentGlyph();
  selectionUndo_ = editor_.UndoHistory().Position();
  beneath_ = ReadGrid();
  floating_ = clip_;
  lifted_ = true;
  Place(clipRect_);
  return true;
}

// The floating picture turned in place: its rectangle keeps its bottom-left corner.
void GlyphTools::ApplyToSelection(GlyphOperation operation) {
  // Example: a rectangle 3 wide and 2 tall at columns 4 to 6 and rows 5 to 6 that is turned
  // becomes 2 wide and 3 tall, at columns 4 to 5 and rows 4 to 6.
  editor_.PushUndoSnapshot();
  selectionUndo_ = editor_.UndoHistory().Position();
  Lift();
  Bitmap picture(floating_.columns, floating_.rows);
  for (int32_t row = 0; row < floating_.rows; ++row) {
    for (int32_t column = 0; column < floating_.columns; ++column) {
      if (floating_.Ink({column, row})) picture.SetInk(column, row, true);
    }
  }
  const Bitmap turned = TurnedBitmap(std::move(picture), operation);
  // Rebuilt at the turned size, because a quarter turn swaps the width and height.
  floating_ = CellGrid(turned.width, turned.height);
  for (int32_t row = 0; row < turned.height; ++row) {
    for (int32_t column = 0; column < turned.width; ++column) {
      if (turned.Ink(column, row))
        floating_.ink[static_cast<size_t>(row * turned.width + column)] = 1;
    }
  }
  const CellRect& r = *selection_;
  Place({r.left, r.bottom - turned.height + 1, r.left + turned.width - 1, r.bottom});
}

}  // namespace vz
