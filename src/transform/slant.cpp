// Slant: a shear about the baseline.
#include <algorithm>

#include "transform/bit_rows.h"
#include "transform/glyph_box.h"
#include "transform/glyph_transforms.h"

namespace vz {
namespace {

int FloorDiv(int a, int b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// How far the row `y` rows above the baseline moves right: one pixel for
// every `every` rows, the baseline's own row and those just above it staying
// put; a negative `every` leans the other way.
int ShiftOf(int y, int every) {
  return every > 0 ? FloorDiv(y, every) : -FloorDiv(y, -every);
}

}  // namespace

Status Slant(Glyph& glyph, const TransformContext& context) {
  const int every = context.parameter;
  const Bitmap& src = glyph.bitmap;
  if (every == 0 || src.width == 0 || src.height == 0) return {};
  const int lowShift = ShiftOf(glyph.yOffset, every);
  const int highShift = ShiftOf(glyph.yOffset + src.height - 1, every);
  const int least = std::min(lowShift, highShift);
  const int most = std::max(lowShift, highShift);
  if (Status size = CheckSize(glyph, src.width + static_cast<long>(most - least), src.height);
      !size) {
    return size;
  }
  Bitmap out(src.width + most - least, src.height);
  for (int row = 0; row < src.height; ++row) {
    const int y = glyph.yOffset + src.height - 1 - row;
    OrBits(src.Row(row), 0, out.Row(row), ShiftOf(y, every) - least, src.width);
  }
  glyph.bitmap = std::move(out);
  glyph.xOffset += least;
  return {};
}

}  // namespace vz
