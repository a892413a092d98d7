// Underline and strike-through: a rule across the whole advance, so the rules
// of neighbouring glyphs join.
#include <algorithm>
#include <charconv>

#include "transform/glyph_box.h"
#include "transform/glyph_transforms.h"

namespace vz {
namespace {

std::optional<int> IntProperty(const BitmapFont* font, const char* name) {
  if (font == nullptr) return std::nullopt;
  const FontProperty* property = font->Property(name);
  if (property == nullptr || property->isString) return std::nullopt;
  int value = 0;
  const char* end = property->value.data() + property->value.size();
  const auto [next, error] = std::from_chars(property->value.data(), end, value);
  if (error != std::errc() || next != end) return std::nullopt;
  return value;
}

int RuleThickness(const BitmapFont* font) {
  return std::clamp(IntProperty(font, "UNDERLINE_THICKNESS").value_or(1), 1, 16);
}

// Rows `top` down to `top - thickness + 1` inked from the origin to the advance.
Status DrawRule(Glyph& glyph, int top, int thickness) {
  if (glyph.advance <= 0) return {};
  const GlyphBox rule{0, top - thickness + 1, glyph.advance, top + 1};
  if (Status grown = GrowBox(glyph, rule); !grown) return grown;
  for (int y = rule.bottom; y < rule.top; ++y) {
    for (int x = rule.left; x < rule.right; ++x) SetInkAt(glyph, x, y);
  }
  return {};
}

}  // namespace

// Where the font's UNDERLINE_POSITION says (rows below the baseline to the
// rule's top), else the row just below the baseline.
Status Underline(Glyph& glyph, const TransformContext& context) {
  const int below = IntProperty(context.font, "UNDERLINE_POSITION").value_or(1);
  return DrawRule(glyph, -below, RuleThickness(context.font));
}

// Half the x-height up when the font gives X_HEIGHT, else a third of the ascent.
Status StrikeThrough(Glyph& glyph, const TransformContext& context) {
  const std::optional<int> xHeight = IntProperty(context.font, "X_HEIGHT");
  const int ascent = context.font != nullptr ? context.font->ascent : 0;
  const int row = xHeight && *xHeight > 0 ? *xHeight / 2 : ascent / 3;
  return DrawRule(glyph, row, RuleThickness(context.font));
}

}  // namespace vz
