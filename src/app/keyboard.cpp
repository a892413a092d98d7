// Keys the main window answers itself: paging through the font, jumping to
// its ends, and moving the glyph or the whole font with the arrow keys.
#include "app/form1.h"

namespace vz {

void TForm1::FormKeyDown(Key key, Modifiers shift) {
  // The handler's steps keep the key names they were first written in.
  constexpr Key VK_PRIOR = Key::PageUp, VK_NEXT = Key::PageDown, VK_END = Key::End,
                VK_HOME = Key::Home, VK_LEFT = Key::Left, VK_RIGHT = Key::Right, VK_UP = Key::Up,
                VK_DOWN = Key::Down;
  constexpr Modifiers ssShift = Modifier::Shift;

  if (shift.None()) {
    // A selection takes the arrows; without one they move the glyph.
    const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    if ((dx != 0 || dy != 0) && editor_.Tools().MoveSelection(dx, dy)) return;
    switch (key) {
      case VK_PRIOR:
        if (editor_.CanGoPrev()) Prev1Click();
        break;
      case VK_NEXT:
        if (editor_.CanGoNext()) Next1Click();
        break;
      case VK_HOME:
        editor_.GoToFirst();
        break;
      case VK_END:
        editor_.GoToLast();
        break;
      case VK_LEFT:
        Left1Click();
        break;
      case VK_RIGHT:
        Right1Click();
        break;
      case VK_UP:
        Up1Click();
        break;
      case VK_DOWN:
        Down1Click();
        break;
      default:
        break;
    }
  } else if (shift == ssShift) {
    switch (key) {
      case VK_LEFT:
        Left2Click();
        break;
      case VK_RIGHT:
        Right2Click();
        break;
      case VK_UP:
        Up2Click();
        break;
      case VK_DOWN:
        Down2Click();
        break;
      default:
        break;
    }
  }
  UpdateActions();
}

}  // namespace vz
