#pragma once
// The glyph functions of the transform table, one family a file.
#include "transform/font_transforms.h"

namespace vz {

// weight.cpp
Status Embolden(Glyph& glyph, const TransformContext& context);
Status Outline(Glyph& glyph, const TransformContext& context);
// slant.cpp
Status Slant(Glyph& glyph, const TransformContext& context);
// rules.cpp
Status Underline(Glyph& glyph, const TransformContext& context);
Status StrikeThrough(Glyph& glyph, const TransformContext& context);
// spacing.cpp
Status CropToInk(Glyph& glyph, const TransformContext& context);
Status CentreInAdvance(Glyph& glyph, const TransformContext& context);
Status SetAdvance(Glyph& glyph, const TransformContext& context);
// scale.cpp; the parameter is kScaleDouble or kScaleHalve
constexpr int kScaleDouble = 2;
constexpr int kScaleHalve = -2;
Status Scale(Glyph& glyph, const TransformContext& context);
void ScaleFontMetrics(BitmapFont& font, int parameter);
// orientation.cpp
Status FlipHorizontal(Glyph& glyph, const TransformContext& context);
Status FlipVertical(Glyph& glyph, const TransformContext& context);
Status Rotate(Glyph& glyph, const TransformContext& context);  // 90, 180 or 270 clockwise
Status Mirror(Glyph& glyph, const TransformContext& context);
// invert.cpp
Status Invert(Glyph& glyph, const TransformContext& context);

}  // namespace vz
