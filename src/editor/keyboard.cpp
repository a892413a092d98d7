// Keys the main window answers itself: paging through the font, jumping to
// its ends, and moving the glyph or the whole font with the arrow keys.
#include "editor/editor_internal.h"

namespace vz {

namespace {

constexpr unsigned kModifiersAndButtons = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle;

// Home and End: leave the glyph as Prev and Next do, then show `code`.
void JumpTo(TForm1& form, int32_t code) {
  form.PushUndoSnapshot();
  form.CommitGlyph(form.CurrentGlyph);
  form.CurrentGlyph = code;
  form.ShowGlyph(form.CurrentGlyph);
}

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
        JumpTo(*this, Model.FirstChar);
        Prev1.Enabled = false;
        Next1.Enabled = true;
        UpdateCharSizeItems();
        break;
      case VK_END:
        JumpTo(*this, Model.LastChar);
        Prev1.Enabled = true;
        Next1.Enabled = false;
        UpdateCharSizeItems();
        break;
      case VK_LEFT: Left1Click(); break;
      case VK_RIGHT: Right1Click(); break;
      case VK_UP: Up1Click(); break;
      case VK_DOWN: Down1Click(); break;
      default: break;
    }
  } else if (held == ssShift) {
    switch (key) {
      case VK_LEFT: Left2Click(); break;
      case VK_RIGHT: Right2Click(); break;
      case VK_UP: Up2Click(); break;
      case VK_DOWN: Down2Click(); break;
      default: break;
    }
  }
}

}  // namespace vz
