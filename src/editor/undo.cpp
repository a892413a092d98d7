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

void TForm1::RebuildUndoRing(int32_t columns, int32_t rows) {
  FreeRingBuffers(Undo);
  Undo1.Enabled = false;
  Redo1.Enabled = false;
  Undo.UndoPosition = 0;

  int32_t lastCreated = 0;
  for (int32_t i = 1; i <= kUndoEntries; ++i) {
    const int32_t handle = GxCreateBuffer(columns, rows);
    Undo.entry[i].buffer = handle;
    if (handle > 0) {
      GxOpenBuffer(handle);
      GxSyncColorTable();
      lastCreated = i;
    }
  }
  // The entry after the last step is the spare that an Undo chain starts from.
  Undo.UndoCapacity = lastCreated - 1;
}

void TForm1::ClearUndoHistory() {
  Undo.UndoPosition = 0;
  Undo1.Enabled = false;
  Redo1.Enabled = false;
}

void TForm1::FreeUndoBuffers() {
  FreeRingBuffers(Undo);
  for (UndoSnapshot& snapshot : Undo.entry) snapshot.buffer = 0;
  Undo.UndoCapacity = 0;
  Undo.UndoPosition = 0;
}

namespace {

// Copies the whole preview, with its uncommitted edits, into `snapshot` and
// notes the glyph it belongs to and that glyph's present size.
void TakeSnapshot(TForm1& form, UndoSnapshot& snapshot) {
  const Geometry& g = form.Geo;
  GxCopyBufferRegion(g.PreviewLeft, g.PreviewRight, g.PreviewTop, g.PreviewBottom, 0,
                     g.GridRows - 1, form.MainBuffer, snapshot.buffer);
  snapshot.code = form.CurrentGlyph;
  snapshot.width = form.Model.GlyphTable[form.CurrentGlyph].width;
  snapshot.height = form.Model.GlyphTable[form.CurrentGlyph].height;
}

// Makes the state held in `snapshot` current: the glyph being left keeps its
// edits, the preview gets the snapshot's pixels, the record its size.
void RestoreSnapshot(TForm1& form, const UndoSnapshot& snapshot) {
  const Geometry& g = form.Geo;
  if (snapshot.code != form.CurrentGlyph) form.CommitGlyph(form.CurrentGlyph);
  GxCopyBufferRegion(0, g.GridColumns - 1, 0, g.GridRows - 1, g.PreviewLeft, g.PreviewBottom,
                     snapshot.buffer, form.MainBuffer);
  form.CurrentGlyph = snapshot.code;
  form.Model.GlyphTable[snapshot.code].width = snapshot.width;
  form.Model.GlyphTable[snapshot.code].height = snapshot.height;
  form.CommitGlyph(form.CurrentGlyph);
  form.ShowGlyph(form.CurrentGlyph);
}

}  // namespace

void TForm1::PushUndoSnapshot() {
  // With fewer than two buffers there is no room for a step and the spare.
  if (Undo.UndoCapacity <= 0) return;
  const int32_t capacity = std::min(Undo.UndoCapacity, kUndoEntries - 1);

  Undo.UndoPosition += 1;
  if (Undo.UndoPosition > capacity) {
    // Full: drop the oldest step and reuse its buffer; only bookkeeping moves.
    const int32_t oldestBuffer = Undo.entry[1].buffer;
    for (int32_t k = 1; k < capacity; ++k) Undo.entry[k] = Undo.entry[k + 1];
    Undo.UndoPosition = capacity;
    Undo.entry[capacity].buffer = oldestBuffer;
  }
  TakeSnapshot(*this, Undo.entry[Undo.UndoPosition]);
  Undo1.Enabled = true;
  Redo1.Enabled = false;
}

void TForm1::Undo1Click() {
  if (Undo.UndoPosition <= 0 || Undo.UndoPosition > kUndoEntries - 1) return;

  if (!Redo1.Enabled) {
    // The first Undo after a change keeps the present state for Redo.
    Undo.UndoPosition += 1;
    TakeSnapshot(*this, Undo.entry[Undo.UndoPosition]);
    Undo.RedoLimit = Undo.UndoPosition;
    Undo.UndoPosition -= 1;
    Redo1.Enabled = true;
  }
  RestoreSnapshot(*this, Undo.entry[Undo.UndoPosition]);
  Undo.UndoPosition -= 1;
  if (Undo.UndoPosition == 0) Undo1.Enabled = false;
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

void TForm1::Redo1Click() {
  // A redo chain exists exactly while Redo1 is enabled.
  if (!Redo1.Enabled) return;
  const int32_t target = Undo.UndoPosition + 2;
  if (target > Undo.RedoLimit || target > kUndoEntries || target < 1) return;

  Undo.UndoPosition = target;
  RestoreSnapshot(*this, Undo.entry[Undo.UndoPosition]);
  if (Undo.UndoPosition == Undo.RedoLimit) Redo1.Enabled = false;
  Undo.UndoPosition -= 1;
  Undo1.Enabled = true;
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

}  // namespace vz
