// The undo ring's buffers and counters.
#include "editor/undo_ring.h"

#include <algorithm>

#include "gx/gx.h"

namespace vz {

void UndoRing::Rebuild(int32_t columns, int32_t rows) {
  Free();
  int32_t lastCreated = 0;
  for (int32_t i = 1; i <= kUndoEntries; ++i) {
    const int32_t handle = GxCreateBuffer(columns, rows);
    entries_[i].buffer = handle;
    if (handle > 0) {
      GxOpenBuffer(handle);
      GxSyncColorTable();
      lastCreated = i;
    }
  }
  // The entry after the last step is the spare that an Undo chain starts from.
  capacity_ = lastCreated - 1;
  Clear();
}

void UndoRing::Clear() {
  position_ = 0;
  chainOpen_ = false;
  for (UndoSnapshot& snapshot : entries_) snapshot.font.reset();
}

void UndoRing::Free() {
  // Entries 1..capacity + 1 are the ones whose buffers were created; never
  // more than the 31 entries that exist.
  const int32_t last = std::clamp(capacity_ + 1, 0, kUndoEntries);
  for (int32_t i = 1; i <= last; ++i) {
    if (entries_[i].buffer > 0) GxFreeBuffer(entries_[i].buffer);
  }
  for (UndoSnapshot& snapshot : entries_) snapshot.buffer = 0;
  capacity_ = 0;
  Clear();
}

UndoSnapshot* UndoRing::NextStep() {
  // With fewer than two buffers there is no room for a step and the spare.
  if (capacity_ <= 0) return nullptr;
  const int32_t capacity = std::min(capacity_, kUndoEntries - 1);
  chainOpen_ = false;  // a new step ends any redo chain
  position_ += 1;
  if (position_ > capacity) {
    // Full: drop the oldest step and reuse its buffer; only bookkeeping moves.
    const int32_t oldestBuffer = entries_[1].buffer;
    for (int32_t k = 1; k < capacity; ++k) entries_[k] = entries_[k + 1];
    position_ = capacity;
    entries_[capacity].buffer = oldestBuffer;
  }
  // The new step and the states of the chain it ends hold no font any more.
  for (int32_t k = position_; k <= kUndoEntries; ++k) entries_[k].font.reset();
  return &entries_[position_];
}

UndoSnapshot& UndoRing::KeepPresent() {
  redoLimit_ = position_ + 1;
  chainOpen_ = true;
  entries_[redoLimit_].font.reset();
  return entries_[redoLimit_];
}

const UndoSnapshot* UndoRing::StepForward(bool& atLimit) {
  const int32_t target = position_ + 2;
  if (target > redoLimit_ || target > kUndoEntries || target < 1) return nullptr;
  atLimit = target == redoLimit_;
  if (atLimit) chainOpen_ = false;
  position_ = target - 1;
  return &entries_[target];
}

UndoSnapshot* UndoRing::RedoTarget() {
  const int32_t target = position_ + 2;
  if (!chainOpen_ || target > redoLimit_ || target > kUndoEntries || target < 1) return nullptr;
  return &entries_[target];
}

}  // namespace vz
