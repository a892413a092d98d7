// Stroke weight: embolden and outline.
#include <algorithm>

#include "transform/bit_rows.h"
#include "transform/glyph_box.h"
#include "transform/glyph_transforms.h"

namespace vz {

// Every ink pixel also inks the pixel to its right: the box and the advance
// grow by one to the right, so nothing is cut at the box's edge.
Status Embolden(Glyph& glyph, const TransformContext&) {
  const Bitmap& src = glyph.bitmap;
  if (src.width > 0 && src.height > 0) {
    if (Status size = CheckSize(glyph, src.width + 1L, src.height); !size) return size;
    Bitmap out(src.width + 1, src.height);
    const int srcBytes = src.RowBytes();
    const int outBytes = out.RowBytes();
    for (int y = 0; y < src.height; ++y) {
      const uint8_t* in = src.Row(y);
      uint8_t* row = out.Row(y);
      unsigned previous = 0;
      for (int i = 0; i < outBytes; ++i) {
        const unsigned current = i < srcBytes ? in[i] : 0u;
        row[i] = static_cast<uint8_t>(current | (current >> 1) | (previous << 7));
        previous = current;
      }
    }
    glyph.bitmap = std::move(out);
  }
  ChangeAdvance(glyph, glyph.advance + 1);
  return {};
}

namespace {

// `row` with each ink bit spread to its left and right neighbours.
void SpreadRow(const uint8_t* row, int bytes, uint8_t* out) {
  for (int i = 0; i < bytes; ++i) {
    const unsigned current = row[i];
    const unsigned left = i > 0 ? row[i - 1] : 0u;
    const unsigned right = i + 1 < bytes ? row[i + 1] : 0u;
    out[i] = static_cast<uint8_t>(current | (current >> 1) | (current << 1) | (left << 7) |
                                  (right >> 7));
  }
}

}  // namespace

// The ring of paper pixels touching the ink (sides and corners) becomes the
// ink, the ink becomes paper. The glyph grows one pixel on every side; its
// left side bearing is kept, so the ink moves one pixel right and the advance
// grows by two.
Status Outline(Glyph& glyph, const TransformContext&) {
  const Bitmap& src = glyph.bitmap;
  if (src.width > 0 && src.height > 0) {
    if (Status size = CheckSize(glyph, src.width + 2L, src.height + 2L); !size) return size;
    // The ink placed one pixel in from the top left of the grown box.
    const Bitmap ink = PlaceBitmap(src, src.width + 2, src.height + 2, 1, 1);
    const int bytes = ink.RowBytes();
    Bitmap spread(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y) SpreadRow(ink.Row(y), bytes, spread.Row(y));
    Bitmap out(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y) {
      uint8_t* row = out.Row(y);
      const uint8_t* above = spread.Row(std::max(0, y - 1));
      const uint8_t* here = spread.Row(y);
      const uint8_t* below = spread.Row(std::min(ink.height - 1, y + 1));
      const uint8_t* own = ink.Row(y);
      for (int i = 0; i < bytes; ++i) {
        row[i] = static_cast<uint8_t>((above[i] | here[i] | below[i]) & ~own[i]);
      }
    }
    out.ClearPadding();
    glyph.bitmap = std::move(out);
    glyph.yOffset -= 1;
  }
  ChangeAdvance(glyph, glyph.advance + 2);
  return {};
}

}  // namespace vz
