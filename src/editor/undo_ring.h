#pragma once
// Storage of the undo and redo history: pixel snapshots of the PreviewArea in
// virtual buffers, one per step.
#include <array>
#include <cstdint>

namespace vz {

struct UndoSnapshot {
  int32_t buffer = 0;  // VirtualBuffer handle; negative when it could not be created
  int32_t code = 0;
  int32_t width = 0;
  int32_t height = 0;
};

constexpr int kUndoEntries = 31;

struct UndoRing {
  // Entries are numbered 1..31; index 0 is never used.
  std::array<UndoSnapshot, kUndoEntries + 1> entry{};
  int32_t UndoCapacity = 0;
  int32_t UndoPosition = 0;
  int32_t RedoLimit = 0;
};

}  // namespace vz
