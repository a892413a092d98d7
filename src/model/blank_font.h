#pragma once
// The font New gives: every one of the 256 glyphs blank, 2 pixels wide and 1
// row high, with an all-clear bitmap.
#include "model/font.h"

namespace vz {

// Fills all 256 records with the blank glyph and sets the range (96 or 256).
void MakeBlankFont(int charCount, FontModel& font);

}  // namespace vz
