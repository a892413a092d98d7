/*
 * Builds the New font: every record a blank 2 x 1 glyph, then the requested range.
 */
#include "model/blank_font.h"

namespace vz {

void MakeBlankFont(int charCount, FontModel& font) {
  GlyphRecord blank;
  blank.width = 2;
  blank.height = 1;
  font.GlyphTable.Fill(blank);
  font.SetRange(charCount);
}

}  // namespace vz
