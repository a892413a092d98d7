// The Reopen submenu: the recent-file list and the items that show it.
#include "app/recent_file_list.h"
#include "settings/recent_files.h"

namespace vz {

void RecentFileList::ShowSlot(int slot) {
  MenuItem& item = Item(slot);
  item.Caption = RecentFileCaption(slot, names_[slot - 1]);
  item.Visible = true;
}

void RecentFileList::HideSlot(int slot) {
  MenuItem& item = Item(slot);
  item.Caption.clear();
  item.Visible = false;
}

void RecentFileList::Add(const std::string& name) {
  if (name.empty()) return;
  for (const std::string& listed : names_) {
    if (listed == name) return;  // a listed file keeps its place
  }
  for (int slot = kSlots; slot >= 2; --slot) {
    names_[slot - 1] = names_[slot - 2];
    // An item whose slot receives an empty name keeps its state: it is already hidden.
    if (!names_[slot - 1].empty()) ShowSlot(slot);
  }
  names_[0] = name;
  ShowSlot(1);
}

void RecentFileList::Remove(int n) {
  if (n < 1 || n > kSlots || names_[n - 1].empty()) return;
  for (int slot = n; slot <= kSlots - 1; ++slot) {
    names_[slot - 1] = names_[slot];
    if (names_[slot - 1].empty()) {
      HideSlot(slot);
    } else {
      ShowSlot(slot);
    }
  }
  names_[kSlots - 1].clear();
  HideSlot(kSlots);
}

bool RecentFileList::AnyListed() const {
  for (const std::string& name : names_) {
    if (!name.empty()) return true;
  }
  return false;
}

void RecentFileList::Load(int n, const std::string& name) {
  names_[n - 1] = name;
  if (name.empty()) {
    HideSlot(n);
  } else {
    ShowSlot(n);
  }
}

}  // namespace vz
