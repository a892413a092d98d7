#pragma once
// The recent-file list: up to five file names, newest first, shown by the
// Reopen submenu's items (slot n by item n, hidden while the slot is empty).
#include <array>
#include <string>

#include "app/controls.h"

namespace vz {

class RecentFileList {
 public:
  static constexpr int kSlots = 5;

  // `reopen` is the Reopen submenu; its items are read when the list changes.
  explicit RecentFileList(MenuItem& reopen) : reopen_(reopen) {}
  RecentFileList(const RecentFileList&) = delete;
  RecentFileList& operator=(const RecentFileList&) = delete;

  // Slot n at index n - 1; an empty name is an empty slot.
  const std::array<std::string, kSlots>& Names() const { return names_; }
  // Whether any slot holds a name: the Reopen submenu is enabled then.
  bool AnyListed() const;

  // Puts `name` on top unless it is empty or already listed.
  void Add(const std::string& name);
  // Takes slot n out; the slots below move up.
  void Remove(int n);
  // Fills slot n as stored settings hold it, an empty name leaving it empty.
  void Load(int n, const std::string& name);

 private:
  MenuItem& Item(int slot) { return *reopen_.Items[slot - 1]; }
  void ShowSlot(int slot);
  void HideSlot(int slot);

  MenuItem& reopen_;
  std::array<std::string, kSlots> names_;
};

}  // namespace vz
