#pragma once
// The undo and redo history's storage: pixel snapshots of the preview in
// virtual buffers, one per step, with the counters that walk them. The
// editor fills and restores the snapshots; readers see only the counters.
#include <array>
#include <cstdint>
#include <memory>

#include "model/bitmap_font.h"

namespace vz {

struct UndoSnapshot {
  int32_t buffer = 0;  // VirtualBuffer handle; negative when it could not be created
  int32_t code = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The whole font, for a state a whole-font change leads to or from: the
  // preview alone cannot give such a state back. Null for the others.
  std::shared_ptr<const BitmapFont> font;
};

constexpr int kUndoEntries = 31;

class UndoRing {
 public:
  // The step last taken, 0 when there is none to undo.
  int32_t Position() const { return position_; }
  // How many steps fit; one more buffer is kept as the spare a chain starts from.
  int32_t Capacity() const { return capacity_; }
  // The entry that holds the state a redo chain ends at.
  int32_t RedoLimit() const { return redoLimit_; }

  // Frees the buffers, creates a buffer of columns x rows for each entry that
  // the layer has room for and forgets every step.
  void Rebuild(int32_t columns, int32_t rows);
  // Forgets every step; the buffers stay.
  void Clear();
  // A glyph came in at table code `code`: the steps of glyphs from there on
  // move one code up with them. A whole-font step keeps its code: it belongs
  // to the font it holds.
  void GlyphInserted(int32_t code) {
    for (UndoSnapshot& snapshot : entries_) {
      if (!snapshot.font && snapshot.code >= code) snapshot.code += 1;
    }
  }
  // Gives every buffer back to the layer.
  void Free();

  // The entry the next step's snapshot goes into; when the ring is full the
  // oldest step is dropped and its buffer reused. Null without room for a step.
  UndoSnapshot* NextStep();
  // Whether there is a step to undo.
  bool CanStepBack() const { return position_ > 0 && position_ <= kUndoEntries - 1; }
  // Whether a redo chain leads on from the present state: from the first
  // Undo after a change until a new step or the chain's last Redo.
  bool CanStepForward() const { return chainOpen_; }
  // The entry after the last step, where the first Undo of a chain keeps the
  // present state for Redo; the chain ends there.
  UndoSnapshot& KeepPresent();
  // The step to go back to; the position moves below it.
  const UndoSnapshot& StepBack() { return entries_[position_--]; }
  // The state after the present one in a redo chain, or null at its end;
  // `atLimit` tells whether it is the chain's last.
  const UndoSnapshot* StepForward(bool& atLimit);
  // The entry a Redo from the present state would go to, or null when none.
  UndoSnapshot* RedoTarget();

 private:
  // Entries are numbered 1..31; index 0 is never used.
  std::array<UndoSnapshot, kUndoEntries + 1> entries_{};
  int32_t capacity_ = 0;
  int32_t position_ = 0;
  int32_t redoLimit_ = 0;
  bool chainOpen_ = false;
};

}  // namespace vz
