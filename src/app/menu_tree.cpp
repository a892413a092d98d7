/*
 * Flattens the menu depth first, each item before its children, and searches that list in order.
 * Find and FindShortcut give the first match or null, and each search rebuilds the list.
 */
#include "app/menu_tree.h"

namespace vz {

std::vector<MenuItem*> MenuTree::All() const {
  std::vector<MenuItem*> all;
  auto walk = [&all](auto&& self, MenuItem* item) -> void {
    all.push_back(item);
    for (MenuItem* child : item->Items) self(self, child);
  };
  for (MenuItem* top : top_) walk(walk, top);
  return all;
}

MenuItem* MenuTree::Find(const std::string& name) const {
  for (MenuItem* item : All()) {
    if (item->Name == name) return item;
  }
  return nullptr;
}

MenuItem* MenuTree::FindShortcut(const ShortCut& pressed) const {
  for (MenuItem* item : All()) {
    // An item with no key never matches, even a pressed shortcut without a key.
    if (item->Shortcut.key != Key::None && item->Shortcut == pressed && item->Enabled &&
        item->Visible && item->OnClick != nullptr) {
      return item;
    }
  }
  return nullptr;
}

}  // namespace vz
