#pragma once
// A glyph's box in the font's coordinates: x right from the origin, y up from
// the baseline. The transforms grow, shrink and move boxes through these.
#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

struct GlyphBox {
  int left = 0, bottom = 0, right = 0, top = 0;  // right and top exclusive

  int Width() const { return right - left; }
  int Height() const { return top - bottom; }
};

GlyphBox BoxOf(const Glyph& glyph);

// Fails with a message naming the glyph when a side would pass kMaxBitmapSide.
Status CheckSize(const Glyph& glyph, long width, long height);

// Gives the glyph the box `box`, keeping every pixel where it is in the font;
// pixels outside the new box are dropped.
void Rebox(Glyph& glyph, const GlyphBox& box);

// Grows the box to hold `box` too (an empty `box` grows nothing).
Status GrowBox(Glyph& glyph, const GlyphBox& box);

// Sets ink at font coordinates inside the glyph's box.
void SetInkAt(Glyph& glyph, int x, int y);

// A new advance; a scalable width is kept in proportion, or dropped when it
// cannot be.
void ChangeAdvance(Glyph& glyph, int advance);

}  // namespace vz
