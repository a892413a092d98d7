/*
 * Connects the tool table to the editor's mouse and menu commands. A press reads the grid once
 * into grid_; each move asks the current tool's cell function for the shape from the press cell to
 * the pointer and draws it on the grid only; the release erases that pending shape and paints the
 * cells through the editor as one undo step. The select tool is routed to selection_tool.cpp, and
 * the pen, whose cell function is null, makes Press, Move and Release return false so the editor
 * paints by itself. Apply turns the glyph's box by running it through the font transforms as a
 * one-glyph font.
 */
#include "editor/tools/glyph_tools.h"

#include <algorithm>

#include "editor/editor_internal.h"
#include "transform/font_transforms.h"

namespace vz {

// Built once, on the first call; its first row is the pen, which is where a new GlyphTools starts.
const std::vector<GlyphTool>& GlyphToolTable() {
  static const std::vector<GlyphTool> table = {
      {"pen", "Pen", 'P', nullptr},
      {"line", "Line", 'L', LineCells},
      {"rect", "Rectangle", 'R', RectangleCells},
      {"filled-rect", "Filled Rectangle", 'B', FilledRectangleCells},
      {"ellipse", "Ellipse", 'E', EllipseCells},
      {"fill", "Flood Fill", 'F', FillCells},
      {"select", "Select", 'S', nullptr, true},
  };
  return table;
}

// A linear search by name; an unknown name gives null.
const GlyphTool* FindGlyphTool(std::string_view name) {
  for (const GlyphTool& tool : GlyphToolTable()) {
    if (tool.name == name) return &tool;
  }
  return nullptr;
}

// Only these five names map to operations; any other name gives nullopt.
std::optional<GlyphOperation> GlyphOperationNamed(std::string_view name) {
  if (name == "flip-h") return GlyphOperation::FlipHorizontal;
  if (name == "flip-v") return GlyphOperation::FlipVertical;
  if (name == "rotate-left") return GlyphOperation::RotateLeft;
  if (name == "rotate-right") return GlyphOperation::RotateRight;
  if (name == "invert") return GlyphOperation::Invert;
  return std::nullopt;
}

// A drag still in progress is released first, so its shape is painted, and any selection is
// dropped, so the new tool starts with neither.
void GlyphTools::Select(const GlyphTool& tool) {
  if (dragging_) Release();
  DropSelection();
  tool_ = &tool;
}

// Example with CellSize 10 and GridLeft 20: x = 35 gives offset 15, which is column 1. With clamp
// set, a point left of the grid gives -1, which clamps to column 0, and a point past the right
// edge clamps to the last column; without clamp, such a point gives nullopt.
std::optional<Cell> GlyphTools::CellAt(int x, int y, bool clamp) const {
  const Geometry& g = editor_.Layout();
  // As painting: the grid's left and top outer lines belong to no cell.
  const bool inside = g.GridLeft < x && x < g.GridLeft + g.GridColumns * g.CellSize &&
                      g.GridTop < y && y < g.GridTop + g.GridRows * g.CellSize;
  if (!inside && !clamp) return std::nullopt;
  const auto index = [](int pixel, int origin, int size, int count) {
    const int offset = pixel - origin;
    const int cell = offset >= 0 ? offset / size : -1;
    return std::clamp(cell, 0, count - 1);
  };
  return Cell{index(x, g.GridLeft, g.CellSize, g.GridColumns),
              index(y, g.GridTop, g.CellSize, g.GridRows)};
}

// Reads each grid row from the preview row at the same offset below PreviewTop; a preview row
// wider than the grid is cut off, and columns past a short row's count are not written.
CellGrid GlyphTools::ReadGrid() const {
  const Geometry& g = editor_.Layout();
  CellGrid grid(g.GridColumns, g.GridRows);
  const GxBufferView picture = editor_.Picture();
  for (int32_t row = 0; row < g.GridRows; ++row) {
    const PreviewRow line = PreviewRowOf(picture, g, g.PreviewTop + row);
    for (int32_t column = 0; column < std::min(line.count, g.GridColumns); ++column) {
      grid.ink[static_cast<size_t>(row) * g.GridColumns + column] =
          line.values[column] == InkColor ? 1 : 0;
    }
  }
  return grid;
}

namespace {

// Paints a cell of the grid only, not the preview: the pending shape.
void DrawGridCell(const Geometry& g, Cell cell, int32_t color) {
  // The +1 and -2 keep the fill inside the grid lines: with CellSize 10, column 0 fills GridLeft+1
  // to GridLeft+9, leaving the lines at GridLeft and GridLeft+10 alone.
  const int32_t cx = g.GridLeft + cell.column * g.CellSize + 1;
  const int32_t cy = g.GridTop + cell.row * g.CellSize + 1;
  GxSetColor(color);
  GxFillRect(cx, cx + g.CellSize - 2, cy, cy + g.CellSize - 2);
  GxCopyToWindow(cx, cx + g.CellSize - 2, cy, cy + g.CellSize - 2, cx, cy + g.CellSize - 2);
}

// The screen point at the middle of a cell, where the pen would paint it.
void PlotAtCentre(GlyphEditor& editor, Cell cell) {
  // Aims at the cell's centre, so the editor's own screen-to-cell mapping lands on the same cell
  // that a pen click would.
  const Geometry& g = editor.Layout();
  editor.PlotCell(g.GridLeft + cell.column * g.CellSize + g.CellSize / 2,
                  g.GridTop + cell.row * g.CellSize + g.CellSize / 2);
}

}  // namespace

void GlyphTools::DrawPending(const std::vector<Cell>& cells) {
  // The old shape is erased first, so cells the drag has left behind do not stay on screen. Cells
  // off the grid are not drawn but are kept in pending_; Release filters them out.
  ErasePending();
  const Geometry& g = editor_.Layout();
  for (const Cell& cell : cells) {
    if (grid_.Inside(cell)) DrawGridCell(g, cell, ink_ ? InkColor : PaperColor);
  }
  pending_ = cells;
}

// The grid's cells under the pending shape as the preview has them.
void GlyphTools::ErasePending() {
  // Restores from grid_, the picture as it was at the press, not from the live preview.
  const Geometry& g = editor_.Layout();
  for (const Cell& cell : pending_) {
    if (grid_.Inside(cell)) DrawGridCell(g, cell, grid_.Ink(cell) ? InkColor : PaperColor);
  }
  pending_.clear();
}

// A second press during a drag is ignored, and a press outside the grid is taken without starting
// a drag. The first pending shape runs from the press cell to itself.
bool GlyphTools::Press(bool ink, int x, int y) {
  if (tool_->selects) return SelectPress(x, y);
  if (tool_->cells == nullptr) return false;
  if (dragging_) return true;
  const std::optional<Cell> cell = CellAt(x, y, false);
  if (!cell) return true;
  dragging_ = true;
  ink_ = ink;
  from_ = *cell;
  grid_ = ReadGrid();
  DrawPending(tool_->cells(grid_, from_, from_, ink_));
  return true;
}

bool GlyphTools::Move(int x, int y) {
  if (tool_->selects) {
    SelectMove(x, y);
    return true;
  }
  if (tool_->cells == nullptr) return false;
  if (!dragging_) return true;
  // With clamp set, CellAt returns a cell for any point, so a drag past the grid's edge keeps
  // aiming at the nearest edge cell.
  DrawPending(tool_->cells(grid_, from_, *CellAt(x, y, true), ink_));
  return true;
}

bool GlyphTools::Release() {
  if (tool_->selects) {
    dragging_ = false;
    moving_ = false;
    return true;
  }
  if (tool_->cells == nullptr) return false;
  if (!dragging_) return true;
  dragging_ = false;
  // Copied before ErasePending, which empties pending_.
  std::vector<Cell> cells = pending_;
  ErasePending();
  cells.erase(std::remove_if(cells.begin(), cells.end(),
                             [this](const Cell& cell) { return !grid_.Inside(cell); }),
              cells.end());
  if (cells.empty()) return true;
  // One undo step; the cells are painted as the pen paints them, so the box
  // grows and the flags follow as they do for painting. Erasing measures the
  // glyph once, at the last cell.
  editor_.PushUndoSnapshot();
  const Geometry& g = editor_.Layout();
  GxSetColor(ink_ ? InkColor : PaperColor);
  // Ink cells all go through PlotCell. When erasing, every cell except the last is painted with
  // paper directly on the grid and preview, and only the last goes through PlotCell, so the editor
  // measures the glyph just once.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (ink_ || i + 1 == cells.size()) {
      PlotAtCentre(editor_, cells[i]);
      continue;
    }
    // DrawGridCell leaves the colour set to paper, so the point drawn next into the preview is
    // paper as well.
    DrawGridCell(g, cells[i], PaperColor);
    const int32_t px = g.PreviewLeft + cells[i].column;
    const int32_t py = g.PreviewTop + cells[i].row;
    GxDrawPoint(px, py);
    GxCopyToWindow(px, px, py, py, px, py);
  }
  return true;
}

// Invert is the default name; a left turn is a 270 rotation and a right turn a 90 rotation. The
// result of ApplyTransform is discarded.
Bitmap TurnedBitmap(Bitmap bitmap, GlyphOperation operation) {
  // The picture as a one-glyph font, turned by the font transforms.
  BitmapFont font;
  font.glyphs.emplace_back();
  font.glyphs.back().bitmap = std::move(bitmap);
  const char* name = "invert";
  int parameter = 0;
  switch (operation) {
    case GlyphOperation::FlipHorizontal:
      name = "flip-h";
      break;
    case GlyphOperation::FlipVertical:
      name = "flip-v";
      break;
    case GlyphOperation::RotateLeft:
      name = "rotate";
      parameter = 270;
      break;
    case GlyphOperation::RotateRight:
      name = "rotate";
      parameter = 90;
      break;
    case GlyphOperation::Invert:
      break;
  }
  // Within the grid's 240 pixels a turn cannot pass the model's limits.
  (void)ApplyTransform(font, {FindFontTransform(name), parameter});
  return std::move(font.glyphs.front().bitmap);
}

void GlyphTools::Apply(GlyphOperation operation) {
  if (dragging_) Release();
  if (HasSelection()) {
    ApplyToSelection(operation);
    return;
  }
  GlyphEditor& e = editor_;
  const Geometry& g = e.Layout();
  GlyphRecord& record = e.doc_.font.GlyphTable[e.currentGlyph_];
  // The record's size is clamped to the grid; a box with no width or no height returns before any
  // undo step is pushed.
  const int32_t width = std::min(record.width, g.GridColumns);
  const int32_t height = std::min(record.height, g.GridRows);
  if (width <= 0 || height <= 0) return;

  const CellGrid grid = ReadGrid();
  Bitmap box(width, height);
  // The box lies at the bottom of the grid: with 16 grid rows and a height of 10, it takes rows 6
  // to 15.
  const int32_t boxTop = g.GridRows - height;
  for (int32_t row = 0; row < height; ++row) {
    for (int32_t column = 0; column < width; ++column) {
      if (grid.Ink({column, boxTop + row})) box.SetInk(column, row, true);
    }
  }
  const Bitmap turned = TurnedBitmap(std::move(box), operation);

  e.PushUndoSnapshot();
  // The turned box keeps its bottom-left corner; what passes the grid is cut.
  const int32_t newWidth = std::min(turned.width, g.GridColumns);
  const int32_t newHeight = std::min(turned.height, g.GridRows);
  // Clears the union of the old and new boxes, so ink from the old box outside the new one is
  // removed. Example: a 5-wide, 8-tall box turned becomes 8 wide and 5 tall; the clear is 8 wide
  // and covers the grid's bottom 8 rows.
  const int32_t clearWidth = std::max(width, newWidth);
  const int32_t clearTop = g.GridRows - std::max(height, newHeight);
  GxSetColor(PaperColor);
  GxFillRect(g.PreviewLeft, g.PreviewLeft + clearWidth - 1, g.PreviewTop + clearTop,
             g.PreviewBottom);
  GxSetColor(InkColor);
  const int32_t newTop = g.GridRows - newHeight;
  for (int32_t row = 0; row < newHeight; ++row) {
    for (int32_t column = 0; column < newWidth; ++column) {
      // When the turned picture is taller than the grid, its top rows are dropped: reading starts
      // at turned.height - newHeight, so the bottom rows are kept.
      if (turned.Ink(column, turned.height - newHeight + row)) {
        GxDrawPoint(g.PreviewLeft + column, g.PreviewTop + newTop + row);
      }
    }
  }
  // The record takes the cut size before CommitGlyph writes the preview into it.
  record.width = newWidth;
  record.height = newHeight;
  e.CommitGlyph(e.currentGlyph_);
  e.ShowGlyph(e.currentGlyph_);
  e.UpdateCharSizeItems();
  e.doc_.FontModified = true;
}

}  // namespace vz
