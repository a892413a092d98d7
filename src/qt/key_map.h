#pragma once
// Translation of Qt input events into the key codes and shift states the form expects.
#include <Qt>

namespace vz {

// The virtual-key code of a Qt key, or 0 when the form has no code for it.
int VirtualKeyFromQt(int qtKey);

// Held modifiers and mouse buttons as ssShift, ssCtrl, ssAlt, ssLeft, ssRight, ssMiddle.
unsigned ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace vz
