// Flips, turns and the mirror image. A glyph's box keeps its bottom-left
// corner; a turned box swaps its width and height.
#include <algorithm>

#include "transform/bit_rows.h"
#include "transform/glyph_box.h"
#include "transform/glyph_transforms.h"

namespace vz {
namespace {

Bitmap FlippedLeftRight(const Bitmap& src) {
  Bitmap out(src.width, src.height);
  const int bytes = src.RowBytes();
  // Reversed, a row's padding comes first: shift it out.
  const int padding = bytes * 8 - src.width;
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* in = src.Row(y);
    uint8_t* row = out.Row(y);
    if (padding == 0) {
      for (int i = 0; i < bytes; ++i) row[i] = ReverseByte(in[bytes - 1 - i]);
      continue;
    }
    for (int i = 0; i < bytes; ++i) {
      const unsigned here = ReverseByte(in[bytes - 1 - i]);
      const unsigned next = i + 1 < bytes ? ReverseByte(in[bytes - 2 - i]) : 0u;
      row[i] = static_cast<uint8_t>((here << padding) | (next >> (8 - padding)));
    }
  }
  return out;
}

Bitmap FlippedUpDown(const Bitmap& src) {
  Bitmap out(src.width, src.height);
  const int bytes = src.RowBytes();
  for (int y = 0; y < src.height; ++y) {
    std::copy(src.Row(y), src.Row(y) + bytes, out.Row(src.height - 1 - y));
  }
  return out;
}

// A quarter turn clockwise (or anticlockwise): the left column becomes the
// top row (the bottom row).
Bitmap QuarterTurn(const Bitmap& src, bool clockwise) {
  Bitmap out(src.height, src.width);
  for (int y = 0; y < src.height; ++y) {
    const uint8_t* in = src.Row(y);
    for (int x = 0; x < src.width; ++x) {
      if (((in[x / 8] >> (7 - x % 8)) & 1) == 0) continue;
      if (clockwise) {
        out.SetInk(src.height - 1 - y, x, true);
      } else {
        out.SetInk(y, src.width - 1 - x, true);
      }
    }
  }
  return out;
}

}  // namespace

Status FlipHorizontal(Glyph& glyph, const TransformContext&) {
  glyph.bitmap = FlippedLeftRight(glyph.bitmap);
  return {};
}

Status FlipVertical(Glyph& glyph, const TransformContext&) {
  glyph.bitmap = FlippedUpDown(glyph.bitmap);
  return {};
}

Status Rotate(Glyph& glyph, const TransformContext& context) {
  switch (context.parameter) {
    case 90:
      glyph.bitmap = QuarterTurn(glyph.bitmap, true);
      break;
    case 180:
      glyph.bitmap = FlippedUpDown(FlippedLeftRight(glyph.bitmap));
      break;
    case 270:
      glyph.bitmap = QuarterTurn(glyph.bitmap, false);
      break;
    default:
      return Fail("A glyph turns by 90, 180 or 270 degrees, not " +
                  std::to_string(context.parameter) + ".");
  }
  return {};
}

// The mirror image within the advance: the left side bearing becomes the right one.
Status Mirror(Glyph& glyph, const TransformContext&) {
  glyph.bitmap = FlippedLeftRight(glyph.bitmap);
  glyph.xOffset = glyph.advance - (glyph.xOffset + glyph.bitmap.width);
  return {};
}

}  // namespace vz
