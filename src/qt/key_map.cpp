/*
 * Maps Qt key codes, held modifier keys and mouse buttons onto the form's own Key and Modifiers
 * types.
 */
#include "qt/key_map.h"

namespace vz {

Key KeyFromQt(int qtKey) {
  switch (qtKey) {
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Down:
      return Key::Down;
    default:
      break;
  }
  // F1..F24 become function keys numbered from 1: Qt::Key_F5 gives FunctionKey(5).
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return FunctionKey(qtKey - Qt::Key_F1 + 1);
  // Qt's codes for letters and digits are their upper-case ASCII codes, as are the form's.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return Key{qtKey};
  }
  // Every other key, punctuation included, gives Key::None.
  return Key::None;
}

// Modifier keys and mouse buttons fold into one set; flags not tested here, such as Meta, are
// dropped.
Modifiers ModifiersFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  Modifiers held;
  if (modifiers & Qt::ShiftModifier) held |= Modifier::Shift;
  if (modifiers & Qt::ControlModifier) held |= Modifier::Ctrl;
  if (modifiers & Qt::AltModifier) held |= Modifier::Alt;
  if (buttons & Qt::LeftButton) held |= Modifier::LeftButton;
  if (buttons & Qt::RightButton) held |= Modifier::RightButton;
  if (buttons & Qt::MiddleButton) held |= Modifier::MiddleButton;
  return held;
}

}  // namespace vz
