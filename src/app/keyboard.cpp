// Keys the main window answers itself: paging through the font, jumping to
// its ends, and moving the glyph or the whole font with the arrow keys.
#include "app/form1.h"

namespace vz {

namespace {

constexpr unsigned kModifiersAndButtons = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle;

}  // namespace

void TForm1::FormKeyDown(int key, unsigned shift) {
  const unsigned held = shift & kModifiersAndButtons;
  if (held == 0) {
    switch (key) {
      case VK_PRIOR:
        if (Prev1.Enabled) Prev1Click();
        break;
      case VK_NEXT:
        if (Next1.Enabled) Next1Click();
        break;
      case VK_HOME:
        editor_.JumpTo(document_.Model.FirstChar);
        Prev1.Enabled = false;
        Next1.Enabled = true;
        UpdateCharSizeItems();
        break;
      case VK_END:
        editor_.JumpTo(document_.Model.LastChar);
        Prev1.Enabled = true;
        Next1.Enabled = false;
        UpdateCharSizeItems();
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
  } else if (held == ssShift) {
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
}

}  // namespace vz
