#include "model/blank_font.h"

namespace vz {

void MakeBlankFont(int charCount, FontModel& font) {
  for (GlyphRecord& glyph : font.GlyphTable) {
    glyph.width = 2;
    glyph.height = 1;
    glyph.bitmap.fill(0);
  }
  font.SetRange(charCount);
}

}  // namespace vz
