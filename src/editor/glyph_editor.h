#pragma once
// The glyph editor: the screen layout, the current glyph shown in the preview
// and on the magnified grid, the working copy and its commits to the font
// document, painting, size and move, and the undo history. It has no menus and
// asks nothing: it answers whether each of its commands can run now (CanUndo,
// CanGoNext, ...), its owner shows those answers as enabled items, and the
// owner asks the user before a command that needs it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor/font_document.h"
#include "editor/geometry.h"
#include "editor/tools/glyph_tools.h"
#include "editor/undo_ring.h"
#include "gx/gx.h"
#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

constexpr int32_t PaperColor = 0;
constexpr int32_t InkColor = 20;
constexpr int32_t GridLineColor = 17;
constexpr int32_t BackgroundColor = 19;
constexpr int32_t GuideColor = 255;

enum class Direction { Left, Right, Up, Down };

// A glyph's place against its origin: the pen advance, the left column of its
// box from the origin (the left bearing) and the bottom row of its box from
// the baseline.
struct GlyphMetrics {
  int32_t advance = 0;
  int32_t xOffset = 0;
  int32_t yOffset = 0;

  bool operator==(const GlyphMetrics&) const = default;
};

class GlyphEditor {
 public:
  explicit GlyphEditor(FontDocument& document);
  GlyphEditor(const GlyphEditor&) = delete;
  GlyphEditor& operator=(const GlyphEditor&) = delete;

  // ---- View options, set by the owner ----
  // Grid lines between the cells; the next drawing follows it.
  void SetGridShown(bool shown) { gridShown_ = shown; }
  // Normal or compressed cells; the next LayoutScreen follows it.
  void SetNormalSpacing(bool normal) { normalSpacing_ = normal; }

  // ---- Whether each command can run now ----
  bool CanUndo() const { return undo_.CanStepBack(); }
  bool CanRedo() const { return undo_.CanStepForward(); }
  bool CanGoPrev() const { return can_.prev; }
  bool CanGoNext() const { return can_.next; }
  bool CanDecreaseWidth() const { return can_.decreaseWidth; }
  bool CanIncreaseWidth() const { return can_.increaseWidth; }
  bool CanDecreaseHeight() const { return can_.decreaseHeight; }
  bool CanIncreaseHeight() const { return can_.increaseHeight; }
  // The glyph panel's text: " ASCII 65 (41 hex) " for the glyph last shown,
  // empty before the first.
  const std::string& GlyphPanelText() const { return glyphPanelText_; }

  // ---- Screen ----
  void LayoutScreen();
  void DrawGridLines(bool withGuides);
  void DrawGlyphBounds(int32_t code);
  void ShowGlyph(int32_t code);
  // ShowGlyph with the record decoded as packed for packedWidth x packedHeight,
  // without noting the committed size.
  void ShowGlyphPacked(int32_t code, int32_t packedWidth, int32_t packedHeight);
  void ClearPreviewArea();
  void CopyGridToWindow();
  // Copies the whole screen picture to the window.
  void CopyScreenToWindow();

  // ---- Working copy ----
  void CommitGlyph(int32_t code);
  void FitAndCommitGlyph(int32_t code);
  void MeasureGlyphExtent(int32_t& usedWidth, int32_t& usedHeight);
  // Prev and Next from where the current glyph lies in the range.
  void UpdateNavigationItems();
  // The Char Size commands from the current glyph's box and the pixels it holds.
  void UpdateCharSizeItems();

  // ---- Undo ----
  void PushUndoSnapshot();
  void RebuildUndoRing(int32_t columns, int32_t rows);
  void ClearUndoHistory();
  void FreeUndoBuffers();
  void Undo();
  void Redo();

  // ---- Screen buffers ----
  // Creates the main buffer for the screen size and lays the screen out.
  void CreateScreen();
  // Frees the main buffer and the undo buffers.
  void FreeScreen();

  // ---- Painting ----
  void PlotCell(int32_t x, int32_t y);
  void MouseDown(bool ink, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp();

  // ---- Navigation ----
  void Next();
  void Prev();
  // Leaves the current glyph as Prev and Next do and shows `code`.
  void JumpTo(int32_t code);
  // JumpTo the first or the last code of the range.
  void GoToFirst();
  void GoToLast();
  // Makes `code` current after a pick; false when it lies outside the range.
  bool Pick(int32_t code);

  // ---- What views of the font read ----
  // Glyph `code` as it stands now: for the current glyph the working copy (what
  // a commit would store: the record's size, the preview's pixels), for any
  // other its record. Reads only; a code outside the table gives an empty glyph.
  GlyphRecord GlyphNow(int32_t code) const;
  // In a font of another format, glyph `code` of its model as it stands now
  // (GlyphNow's pixels, with its metrics); nullopt for a ZVK font or a code
  // outside the font.
  std::optional<Glyph> ModelGlyphNow(int32_t code) const;

  // ---- Whole font ----
  // The whole font as it stands: every code of the range as GlyphNow gives it,
  // with the document's properties as line metrics.
  BitmapFont FontNow() const;
  // The document takes `font` back, as one undo step: each glyph of a code of
  // the range on its record's bottom-left at the font's descent, its advance
  // the record's width. Where the document cannot hold it as it is, the cell
  // reaches down to the lowest ink and a record right to its ink, as a font
  // read from another format is placed. Refuses, changing nothing, a changed
  // glyph larger than the edit grid or with ink left of its origin.
  Status ReplaceFont(const BitmapFont& font);
  // Whether a ReplaceFont can be undone: the undo ring has room for a step.
  bool CanUndoFontChange() const { return undo_.Capacity() > 0; }

  // ---- Size and move ----
  void IncreaseWidth();
  void DecreaseWidth();
  void IncreaseHeight();
  void DecreaseHeight();
  void Resize();
  void ShiftGlyph(int32_t code);
  void MoveGlyph(Direction direction);
  // Moves every glyph of the range; `beforeEach` runs ahead of each glyph.
  void MoveFont(Direction direction, const std::function<void()>& beforeEach);

  // ---- Whole-glyph commands ----
  void CopyToClipboard();
  void Cut();
  void Clear();
  // False, changing nothing, when the clipboard holds no picture that can be pasted.
  bool Paste();
  void Restore();

  // Every glyph becomes the empty glyph and 65 is shown; the caller sets the range.
  void BlankFont();
  // Draws each code of the selected text font into its glyph and fits it.
  void DrawFontGlyphs(int32_t leftOverhang);
  // Redraws the area around the preview that drawing text may have touched.
  void RestorePreviewSurroundings();

  // ---- The glyphs of a font of another format (glyph_set.cpp) ----
  // Adds `glyph` in code order and makes it current (one undo step: the
  // steps before stay with their glyphs); its table code, -1 for a ZVK font.
  int32_t AddGlyph(Glyph glyph);
  // Removes the current glyph, the next one becoming current, and forgets
  // the undo history. Nothing for a ZVK font or the font's last glyph.
  void RemoveGlyph();
  // Gives the current glyph these metrics, as it stands with its edits.
  // False, changing nothing, when its cell, or any glyph's cell when the
  // font's bottom row moves, would no longer fit the grid. The undo history
  // is forgotten: its steps hold the cells as they were.
  bool SetGlyphMetrics(const GlyphMetrics& metrics);
  // Sets the font's descent; when the font's bottom row moves with it, as
  // SetGlyphMetrics does. False, changing nothing, when a cell would not fit.
  bool SetFontDescent(int32_t descent);

  // ---- Screen size, before CreateScreen ----
  void SetScreenSize(int32_t width, int32_t height);
  // Makes `code` the current glyph and shows it; the glyph left is not committed.
  void MakeCurrent(int32_t code);

  // ---- What the owner and the front ends read ----
  const Geometry& Layout() const { return layout_; }
  const UndoRing& UndoHistory() const { return undo_; }
  // The screen picture as drawn: preview, grid and surroundings. Empty before
  // CreateScreen and after FreeScreen.
  GxBufferView Picture() const;
  bool HasScreen() const { return mainBuffer_ >= 0; }
  int32_t CurrentGlyph() const { return currentGlyph_; }
  int32_t GlyphDrawX() const { return glyphDrawX_; }
  int32_t GlyphDrawY() const { return glyphDrawY_; }
  bool DragActive() const { return dragActive_; }
  // Size of the current glyph at its last commit or show, so Restore can decode it.
  int32_t CommittedWidth() const { return committedWidth_; }
  int32_t CommittedHeight() const { return committedHeight_; }

  // ---- Drawing tools and glyph operations (editor/tools) ----
  GlyphTools& Tools() { return tools_; }
  const GlyphTools& Tools() const { return tools_; }

 private:
  friend class GlyphTools;
  GlyphRecord& Current() { return doc_.font.GlyphTable[currentGlyph_]; }
  // The last code of the glyph table: 255, or the last glyph of another format's font.
  int32_t LastTableCode() const;
  int32_t Neighbour(int32_t code, int32_t step) const;
  bool AtFirst(int32_t code) const;
  bool AtLast(int32_t code) const;
  // Commits the current glyph before another becomes current; a font of
  // another format takes the glyph back into its model.
  void LeaveGlyph();
  // The glyph panel's text for `code`.
  std::string CaptionOf(int32_t code) const;
  // Whether every glyph's cell from bottom row `bottom` fits the grid.
  bool CellsFitFrom(int32_t bottom) const;
  // The current glyph drawn afresh after the model changed under it.
  void ShowAfterModelChange();
  void PrepareShift(int32_t code, Direction direction);
  bool ShrinkAfterShift(int32_t code, Direction direction);
  void IncreaseBox(bool width);
  void DecreaseBox(bool width);
  void ClearCurrentGlyph();
  void RestoreSnapshot(const UndoSnapshot& snapshot);
  // ReplaceFont's two halves: the records `font` gives (no change yet), and
  // the document taking them.
  struct PlacedFont;
  Result<PlacedFont> PlaceFont(const BitmapFont& font) const;
  void TakePlacedFont(const PlacedFont& placed);
  // The document takes back a font it held before, with no undo step.
  void RestoreWholeFont(const BitmapFont& font);
  // The same for a font of another format: it must fit the grid glyph for
  // glyph (a message naming the first that does not), and is taken whole.
  Status CheckModelFits(const BitmapFont& font) const;
  void TakeModelFont(const BitmapFont& font);
  // PushUndoSnapshot for a whole-font change: the step keeps the font too.
  void PushWholeFontSnapshot();
  // MeasureGlyphExtent for a preview whose pixels other than paper all lie in
  // the given part of it: only that part is read.
  void MeasureExtentWithin(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy,
                           int32_t& usedWidth, int32_t& usedHeight);
  // FitAndCommitGlyph with the extent already measured.
  void FitAndCommitMeasured(int32_t code, int32_t usedWidth, int32_t usedHeight);

  // The commands whose state follows the editing rather than a rule: the
  // Char Size items change only as the commands and painting leave them (a
  // box painted narrower than its ink still shrinks), Next leaves Prev on.
  struct CommandStates {
    bool prev = true;
    bool next = true;
    bool decreaseWidth = true;
    bool increaseWidth = true;
    bool decreaseHeight = true;
    bool increaseHeight = true;
  };

  FontDocument& doc_;
  bool gridShown_ = true;
  bool normalSpacing_ = true;
  CommandStates can_;
  std::string glyphPanelText_;
  Geometry layout_;
  UndoRing undo_;
  int32_t mainBuffer_ = -1;
  int32_t currentGlyph_ = 65;
  int32_t glyphDrawX_ = 0;
  int32_t glyphDrawY_ = 0;
  bool dragActive_ = false;
  int32_t dragColor_ = InkColor;
  int32_t dragX_ = 0;  // the pointer's last position in the stroke
  int32_t dragY_ = 0;
  int32_t committedWidth_ = 0;
  int32_t committedHeight_ = 0;
  GlyphTools tools_{*this};
};

}  // namespace vz
