// Invert: ink and paper change places inside the glyph's box.
#include "transform/glyph_transforms.h"

namespace vz {

Status Invert(Glyph& glyph, const TransformContext&) {
  for (uint8_t& byte : glyph.bitmap.rows) byte = static_cast<uint8_t>(~byte);
  glyph.bitmap.ClearPadding();
  return {};
}

}  // namespace vz
