#pragma once
// The form controls as plain state: menu items, panels and shortcuts. The
// front ends mirror these; the handlers read and change them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/keys.h"

namespace vz {

class TForm1;

struct ShortCut {
  Key key = Key::None;
  Modifiers modifiers;  // Shift, Alt and Ctrl only
  bool operator==(const ShortCut&) const = default;
  // "Ctrl+N", "F9", "Shift+F5"; empty for none.
  std::string Text() const;
  // Parses the Text() form; {} when the text is not a shortcut.
  static ShortCut Parse(const std::string& text);
};

struct MenuItem {
  std::string Name;
  std::string Caption;  // '&' marks the access key, "-" a separator
  ShortCut Shortcut;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  void (TForm1::*OnClick)() = nullptr;
  std::vector<MenuItem*> Items;  // submenu

  bool IsSeparator() const { return Caption == "-"; }
};

struct Panel {
  std::string Name;
  std::string Caption;
  bool Visible = true;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

}  // namespace vz
