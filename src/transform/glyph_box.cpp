/*
 * Reshapes glyph boxes in font coordinates. GrowBox forms the union of boxes and checks its size,
 * then Rebox moves the bitmap with PlaceBitmap. SetInkAt turns font y, which points up, into
 * bitmap rows, which count down.
 */
#include "transform/glyph_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "transform/bit_rows.h"

namespace vz {

GlyphBox BoxOf(const Glyph& glyph) {
  return {glyph.xOffset, glyph.yOffset, glyph.xOffset + glyph.bitmap.width,
          glyph.yOffset + glyph.bitmap.height};
}

Status CheckSize(const Glyph& glyph, long width, long height) {
  if (width <= kMaxBitmapSide && height <= kMaxBitmapSide) return {};
  std::string who = glyph.name;
  if (who.empty() && !glyph.codePoints.empty()) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.codePoints.front()));
    who = text;
  }
  if (who.empty()) who = "code " + std::to_string(glyph.encoding);
  return Fail("The glyph " + who + " would be " + std::to_string(width) + " x " +
              std::to_string(height) + " pixels, more than the " + std::to_string(kMaxBitmapSide) +
              " a side a font can hold.");
}

void Rebox(Glyph& glyph, const GlyphBox& box) {
  const GlyphBox old = BoxOf(glyph);
  if (box.left == old.left && box.bottom == old.bottom && box.right == old.right &&
      box.top == old.top) {
    return;
  }
  glyph.bitmap =
      PlaceBitmap(glyph.bitmap, box.Width(), box.Height(), old.left - box.left, box.top - old.top);
  glyph.xOffset = box.left;
  glyph.yOffset = box.bottom;
}

Status GrowBox(Glyph& glyph, const GlyphBox& box) {
  if (box.Width() <= 0 || box.Height() <= 0) return {};
  GlyphBox grown = BoxOf(glyph);
  // An empty glyph takes `box` as it is, so its zero-sized box does not widen the union.
  if (grown.Width() <= 0 || grown.Height() <= 0) {
    grown = box;
  } else {
    grown = {std::min(grown.left, box.left), std::min(grown.bottom, box.bottom),
             std::max(grown.right, box.right), std::max(grown.top, box.top)};
  }
  if (Status size = CheckSize(glyph, grown.Width(), grown.Height()); !size) return size;
  Rebox(glyph, grown);
  return {};
}

void SetInkAt(Glyph& glyph, int x, int y) {
  // Row = yOffset + height - 1 - y. With yOffset -2 and height 10, y 7 is row 0 and y -2 is row 9.
  glyph.bitmap.SetInk(x - glyph.xOffset, glyph.yOffset + glyph.bitmap.height - 1 - y, true);
}

void ChangeAdvance(Glyph& glyph, int advance) {
  if (glyph.scalableWidth) {
    if (glyph.advance > 0) {
      // Kept in proportion: 500 at advance 8 becomes 625 at advance 10; with no old advance there
      // is no ratio, so it is dropped.
      glyph.scalableWidth = static_cast<int32_t>(
          std::lround(static_cast<double>(*glyph.scalableWidth) * advance / glyph.advance));
    } else {
      glyph.scalableWidth.reset();
    }
  }
  glyph.advance = advance;
}

}  // namespace vz
