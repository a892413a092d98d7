// The Reopen submenu: the recent-file list and the items that show it.
#include "app/form1.h"
#include "settings/recent_files.h"

namespace vz {

namespace {

MenuItem& RecentItem(TForm1& form, int slot) { return *form.Reopen1.Items[slot - 1]; }

void ShowSlot(TForm1& form, int slot) {
  MenuItem& item = RecentItem(form, slot);
  item.Caption = RecentFileCaption(slot, form.RecentFiles[slot - 1]);
  item.Visible = true;
  form.Reopen1.Enabled = true;
}

void HideSlot(TForm1& form, int slot) {
  MenuItem& item = RecentItem(form, slot);
  item.Caption.clear();
  item.Visible = false;
}

}  // namespace

void TForm1::AddRecentFile(const std::string& name) {
  if (name.empty()) return;
  for (const std::string& listed : RecentFiles) {
    if (listed == name) return;  // a listed file keeps its place
  }
  for (int slot = 5; slot >= 2; --slot) {
    RecentFiles[slot - 1] = RecentFiles[slot - 2];
    // An item whose slot receives an empty name keeps its state: it is already hidden.
    if (!RecentFiles[slot - 1].empty()) ShowSlot(*this, slot);
  }
  RecentFiles[0] = name;
  ShowSlot(*this, 1);
}

void TForm1::RemoveRecentFile(int n) {
  if (n < 1 || n > 5 || RecentFiles[n - 1].empty()) return;
  if (n == 1) Reopen1.Enabled = false;  // entries moving up enable it again
  for (int slot = n; slot <= 4; ++slot) {
    RecentFiles[slot - 1] = RecentFiles[slot];
    if (RecentFiles[slot - 1].empty()) {
      HideSlot(*this, slot);
    } else {
      ShowSlot(*this, slot);
    }
  }
  RecentFiles[4].clear();
  HideSlot(*this, 5);
}

}  // namespace vz
