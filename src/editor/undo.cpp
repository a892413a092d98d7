// The undo and redo history: snapshots of the preview kept in a ring of
// virtual buffers, and the Undo and Redo commands that walk them.
#include <algorithm>

#include "editor/editor_internal.h"

namespace vz {

namespace {

// Entries 1..UndoCapacity + 1 are the ones whose buffers were created; never
// more than the 31 entries that exist.
int32_t LastCreatedEntry(const UndoRing& ring) {
  return std::clamp(ring.UndoCapacity + 1, 0, kUndoEntries);
}

void FreeRingBuffers(UndoRing& ring) {
  const int32_t last = LastCreatedEntry(ring);
  for (int32_t i = 1; i <= last; ++i) {
    if (ring.entry[i].buffer > 0) GxFreeBuffer(ring.entry[i].buffer);
  }
}

}  // namespace

void GlyphEditor::RebuildUndoRing(int32_t columns, int32_t rows) {
  FreeRingBuffers(UndoHistory);
  flags_.undo = false;
  flags_.redo = false;
  UndoHistory.UndoPosition = 0;

  int32_t lastCreated = 0;
  for (int32_t i = 1; i <= kUndoEntries; ++i) {
    const int32_t handle = GxCreateBuffer(columns, rows);
    UndoHistory.entry[i].buffer = handle;
    if (handle > 0) {
      GxOpenBuffer(handle);
      GxSyncColorTable();
      lastCreated = i;
    }
  }
  // The entry after the last step is the spare that an Undo chain starts from.
  UndoHistory.UndoCapacity = lastCreated - 1;
}

void GlyphEditor::ClearUndoHistory() {
  UndoHistory.UndoPosition = 0;
  flags_.undo = false;
  flags_.redo = false;
}

void GlyphEditor::FreeUndoBuffers() {
  FreeRingBuffers(UndoHistory);
  for (UndoSnapshot& snapshot : UndoHistory.entry) snapshot.buffer = 0;
  UndoHistory.UndoCapacity = 0;
  UndoHistory.UndoPosition = 0;
}

namespace {

// Copies the whole preview, with its uncommitted edits, into `snapshot` and
// notes the glyph it belongs to and that glyph's present size.
void TakeSnapshot(const Geometry& g, int32_t mainBuffer, int32_t code, const GlyphRecord& glyph,
                  UndoSnapshot& snapshot) {
  GxCopyBufferRegion(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom, 0,
                     g.GridRows - 1, mainBuffer, snapshot.buffer);
  snapshot.code = code;
  snapshot.width = glyph.width;
  snapshot.height = glyph.height;
}

// Makes the state held in `snapshot` current: the glyph being left keeps its
// edits, the preview gets the snapshot's pixels, the record its size.
}  // namespace

void GlyphEditor::RestoreSnapshot(const UndoSnapshot& snapshot) {
  const Geometry& g = Geo;
  if (snapshot.code != CurrentGlyph) CommitGlyph(CurrentGlyph);
  GxCopyBufferRegion(0, g.GridColumns - 1, 0, g.GridRows - 1, g.PreviewLeft, g.PreviewBottom,
                     snapshot.buffer, MainBuffer);
  CurrentGlyph = snapshot.code;
  doc_.Model.GlyphTable[snapshot.code].width = snapshot.width;
  doc_.Model.GlyphTable[snapshot.code].height = snapshot.height;
  CommitGlyph(CurrentGlyph);
  ShowGlyph(CurrentGlyph);
}

void GlyphEditor::PushUndoSnapshot() {
  // With fewer than two buffers there is no room for a step and the spare.
  if (UndoHistory.UndoCapacity <= 0) return;
  const int32_t capacity = std::min(UndoHistory.UndoCapacity, kUndoEntries - 1);

  UndoHistory.UndoPosition += 1;
  if (UndoHistory.UndoPosition > capacity) {
    // Full: drop the oldest step and reuse its buffer; only bookkeeping moves.
    const int32_t oldestBuffer = UndoHistory.entry[1].buffer;
    for (int32_t k = 1; k < capacity; ++k) UndoHistory.entry[k] = UndoHistory.entry[k + 1];
    UndoHistory.UndoPosition = capacity;
    UndoHistory.entry[capacity].buffer = oldestBuffer;
  }
  TakeSnapshot(Geo, MainBuffer, CurrentGlyph, Current(), UndoHistory.entry[UndoHistory.UndoPosition]);
  flags_.undo = true;
  flags_.redo = false;
}

void GlyphEditor::Undo() {
  if (UndoHistory.UndoPosition <= 0 || UndoHistory.UndoPosition > kUndoEntries - 1) return;

  if (!flags_.redo) {
    // The first Undo after a change keeps the present state for Redo.
    UndoHistory.UndoPosition += 1;
    TakeSnapshot(Geo, MainBuffer, CurrentGlyph, Current(), UndoHistory.entry[UndoHistory.UndoPosition]);
    UndoHistory.RedoLimit = UndoHistory.UndoPosition;
    UndoHistory.UndoPosition -= 1;
    flags_.redo = true;
  }
  RestoreSnapshot(UndoHistory.entry[UndoHistory.UndoPosition]);
  UndoHistory.UndoPosition -= 1;
  if (UndoHistory.UndoPosition == 0) flags_.undo = false;
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

void GlyphEditor::Redo() {
  // A redo chain exists exactly while Redo is enabled.
  if (!flags_.redo) return;
  const int32_t target = UndoHistory.UndoPosition + 2;
  if (target > UndoHistory.RedoLimit || target > kUndoEntries || target < 1) return;

  UndoHistory.UndoPosition = target;
  RestoreSnapshot(UndoHistory.entry[UndoHistory.UndoPosition]);
  if (UndoHistory.UndoPosition == UndoHistory.RedoLimit) flags_.redo = false;
  UndoHistory.UndoPosition -= 1;
  flags_.undo = true;
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

}  // namespace vz
