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

namespace vz {

class GlyphEditor;

struct GlyphTool {
  std::string_view name;   // "line"; the driver's `tool line`
  std::string_view title;  // "Line" for menus and tool bars
  char key = 0;            // its one-key shortcut
  // Null for the pen, which paints as the pointer moves.
  std::vector<Cell> (*cells)(const CellGrid& grid, Cell from, Cell to, bool ink) = nullptr;
};

const std::vector<GlyphTool>& GlyphToolTable();
const GlyphTool* FindGlyphTool(std::string_view name);

// Operations on the whole current glyph; the box turns with a rotation.
enum class GlyphOperation { FlipHorizontal, FlipVertical, RotateLeft, RotateRight, Invert };
std::optional<GlyphOperation> GlyphOperationNamed(std::string_view name);  // "flip-h", ...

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

  // One undo step; nothing happens to a glyph with an empty box.
  void Apply(GlyphOperation operation);

 private:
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
};

}  // namespace vz
