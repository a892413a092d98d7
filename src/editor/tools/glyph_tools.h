#pragma once
// The glyph editor's drawing tools and glyph operations. The pen is the
// editor's own painting (mouse.cpp) and stays the default; every other tool
// is a row of `GlyphToolTable()`: a name, a title, a one-key shortcut and the
// function that gives the cells a drag paints (tool_cells.h). A drag shows the
// pending cells on the grid; its release paints them as one undo step, with
// painting's rules for the box and the modified flag.
#include <optional>
#include <string_view>
#include <vector>

#include "editor/tools/tool_cells.h"
#include "model/bitmap_font.h"

namespace vz {

class GlyphEditor;

struct GlyphTool {
  std::string_view name;   // "line"; the driver's `tool line`
  std::string_view title;  // "Line" for menus and tool bars
  char key = 0;            // its one-key shortcut
  // Null for the pen, which paints as the pointer moves.
  std::vector<Cell> (*cells)(const CellGrid& grid, Cell from, Cell to, bool ink) = nullptr;
  bool selects = false;  // the rectangular selection (selection_tool.cpp)
};

// Cells `left` to `right` and `top` to `bottom`, all included.
struct CellRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left + 1; }
  int32_t Height() const { return bottom - top + 1; }
  bool Contains(Cell cell) const {
    return cell.column >= left && cell.column <= right && cell.row >= top && cell.row <= bottom;
  }
};

const std::vector<GlyphTool>& GlyphToolTable();
const GlyphTool* FindGlyphTool(std::string_view name);

// Operations on the whole current glyph; the box turns with a rotation.
enum class GlyphOperation { FlipHorizontal, FlipVertical, RotateLeft, RotateRight, Invert };
std::optional<GlyphOperation> GlyphOperationNamed(std::string_view name);  // "flip-h", ...
// The picture flipped, turned (a quarter turn swaps its sides) or inverted.
Bitmap TurnedBitmap(Bitmap bitmap, GlyphOperation operation);

class GlyphTools {
 public:
  explicit GlyphTools(GlyphEditor& editor) : editor_(editor) {}

  const GlyphTool& Current() const { return *tool_; }
  void Select(const GlyphTool& tool);

  // The mouse on the editor's screen. False when the pen has it (the editor
  // paints as before).
  bool Press(bool ink, int x, int y);
  bool Move(int x, int y);
  bool Release();

  // One undo step on the selection when there is one, else on the glyph
  // (nothing happens to a glyph with an empty box).
  void Apply(GlyphOperation operation);

  // ---- The selection (selection_tool.cpp) ----
  // A selection is dragged out with the select tool; dragging inside it, or
  // the arrows, move its pixels, which float over what was beneath them until
  // the selection is dropped (Escape, another tool, another glyph). Each
  // returns false, doing nothing, when there is no selection, so the command
  // does what it does without one.
  std::optional<CellRect> Selection() const;
  bool MoveSelection(int32_t columns, int32_t rows);  // one undo step
  bool ClearSelection();                              // Delete; one undo step
  bool CopySelection();                               // into the selection clipboard
  bool CutSelection();
  // Pastes the selection clipboard as a floating selection where it was
  // copied from; false when the tool is not select or nothing was copied.
  bool PasteSelection();
  void DropSelection();

 private:
  bool SelectPress(int x, int y);
  void SelectMove(int x, int y);
  bool HasSelection() const;
  void Lift();
  void Place(const CellRect& rect);
  void ShowMarquee(bool shown);
  void ApplyToSelection(GlyphOperation operation);

  std::optional<Cell> CellAt(int x, int y, bool clamp) const;
  CellGrid ReadGrid() const;
  void DrawPending(const std::vector<Cell>& cells);
  void ErasePending();

  GlyphEditor& editor_;
  const GlyphTool* tool_ = &GlyphToolTable().front();
  bool dragging_ = false;
  bool ink_ = true;
  Cell from_;
  CellGrid grid_;  // the grid as it was at the press
  std::vector<Cell> pending_;

  // The selection: its cells, the glyph and undo step it belongs to (an undo
  // or another glyph ends it), and once lifted, its floating pixels and the
  // grid beneath them.
  std::optional<CellRect> selection_;
  int32_t selectionGlyph_ = -1;
  int32_t selectionUndo_ = -1;
  bool moving_ = false;
  Cell grab_;
  CellRect grabbed_;
  bool lifted_ = false;
  CellGrid floating_;
  CellGrid beneath_;
  CellGrid clip_;  // the selection clipboard
  CellRect clipRect_;
};

}  // namespace vz
