#pragma once
// Keys, held modifiers and mouse buttons as the form receives them from a
// front end: the Qt window maps its events to these, the script driver its
// "key" and "mouse" lines.

namespace vz {

// A key. Letters and digits are their upper-case ASCII codes (Key{'N'},
// Key{'0'}); F1 to F24 follow each other (FunctionKey); any other key the form
// knows no name for keeps a number of its own.
enum class Key : int {
  None = 0,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  F1 = 0x70,
};

inline constexpr int kFunctionKeyCount = 24;

// Fn for n in 1..24.
constexpr Key FunctionKey(int n) {
  return Key{static_cast<int>(Key::F1) + n - 1};
}
// n for Fn; 0 for any other key.
constexpr int FunctionKeyNumber(Key key) {
  const int n = static_cast<int>(key) - static_cast<int>(Key::F1) + 1;
  return n >= 1 && n <= kFunctionKeyCount ? n : 0;
}

enum class MouseButton { Left, Right, Middle };

// One modifier key or held mouse button.
enum class Modifier : unsigned {
  Shift = 1,
  Alt = 2,
  Ctrl = 4,
  LeftButton = 8,
  RightButton = 16,
  MiddleButton = 32,
};

// The modifier keys and mouse buttons held while a key or the mouse acts.
class Modifiers {
 public:
  constexpr Modifiers() = default;
  constexpr Modifiers(Modifier one) : bits_(static_cast<unsigned>(one)) {}

  constexpr bool Has(Modifier one) const { return (bits_ & static_cast<unsigned>(one)) != 0; }
  constexpr bool None() const { return bits_ == 0; }
  // Shift, Alt and Ctrl only: what a shortcut is made of.
  constexpr Modifiers KeysOnly() const {
    return Modifiers(bits_ & (static_cast<unsigned>(Modifier::Shift) |
                              static_cast<unsigned>(Modifier::Alt) |
                              static_cast<unsigned>(Modifier::Ctrl)));
  }
  constexpr Modifiers Without(Modifiers other) const { return Modifiers(bits_ & ~other.bits_); }

  constexpr Modifiers& operator|=(Modifiers other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr Modifiers operator|(Modifiers a, Modifiers b) { return a |= b; }
  constexpr bool operator==(const Modifiers&) const = default;

 private:
  constexpr explicit Modifiers(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

constexpr Modifiers operator|(Modifier a, Modifier b) {
  return Modifiers(a) | Modifiers(b);
}

// The flag of a held mouse button.
constexpr Modifier HeldButton(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return Modifier::LeftButton;
    case MouseButton::Right:
      return Modifier::RightButton;
    case MouseButton::Middle:
      break;
  }
  return Modifier::MiddleButton;
}

}  // namespace vz
