#pragma once
// The form controls as plain state: menu items, panels and shortcuts. The
// front ends mirror these; the handlers read and change them.
#include <cstdint>
#include <string>
#include <vector>

namespace vz {

class TForm1;

// Virtual-key codes as the forms receive them.
enum VirtualKey : int {
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_F1 = 0x70,  // VK_F1 + n - 1 is Fn
};

// Held modifiers and mouse buttons.
enum ShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
};

enum class MouseButton { Left, Right, Middle };

struct ShortCut {
  int key = 0;         // 0: none
  unsigned shift = 0;  // ssShift, ssAlt, ssCtrl only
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
