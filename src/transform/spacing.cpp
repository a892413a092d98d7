// Spacing: the box around the ink and the ink within the advance.
#include "transform/glyph_box.h"
#include "transform/glyph_transforms.h"

namespace vz {
namespace {

// The ink's box in the font's coordinates; nullopt for a glyph of no ink.
std::optional<GlyphBox> InkBoxOf(const Glyph& glyph) {
  const std::optional<Bitmap::Box> ink = glyph.bitmap.InkBox();
  if (!ink) return std::nullopt;
  const int top = glyph.yOffset + glyph.bitmap.height;
  return GlyphBox{glyph.xOffset + ink->left, top - ink->bottom, glyph.xOffset + ink->right,
                  top - ink->top};
}

}  // namespace

// The box shrinks to the ink; every pixel stays where it was. A glyph of no
// ink keeps its place and loses its box.
Status CropToInk(Glyph& glyph, const TransformContext&) {
  if (const std::optional<GlyphBox> ink = InkBoxOf(glyph)) {
    Rebox(glyph, *ink);
  } else {
    glyph.bitmap = Bitmap();
  }
  return {};
}

// The ink moves sideways so the space left and right of it within the
// advance is even (the odd pixel on the right).
Status CentreInAdvance(Glyph& glyph, const TransformContext&) {
  const std::optional<GlyphBox> ink = InkBoxOf(glyph);
  if (!ink) return {};
  const int spare = glyph.advance - ink->Width();
  const int left = spare >= 0 ? spare / 2 : -((-spare + 1) / 2);
  glyph.xOffset += left - ink->left;
  return {};
}

Status SetAdvance(Glyph& glyph, const TransformContext& context) {
  ChangeAdvance(glyph, context.parameter);
  return {};
}

}  // namespace vz
