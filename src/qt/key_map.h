#pragma once
// Translation of Qt input events into the keys and modifiers the form expects.
#include <Qt>

#include "app/keys.h"

namespace vz {

// The form's key for a Qt key, or Key::None when the form has none for it.
Key KeyFromQt(int qtKey);

// Held modifier keys and mouse buttons.
Modifiers ModifiersFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace vz
