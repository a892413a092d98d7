#pragma once
// The main menu as a tree: the top-level menus in order and the walks over
// their items that the form and the front ends need. The items themselves are
// the form's controls; the tree only links them.
#include <string>
#include <vector>

#include "app/controls.h"

namespace vz {

class MenuTree {
 public:
  explicit MenuTree(std::vector<MenuItem*>& top) : top_(top) {}

  // Every item of the tree, depth first.
  std::vector<MenuItem*> All() const;
  MenuItem* Find(const std::string& name) const;
  // The enabled, visible item with a handler that `pressed` is the shortcut of.
  MenuItem* FindShortcut(const ShortCut& pressed) const;

 private:
  std::vector<MenuItem*>& top_;
};

}  // namespace vz
