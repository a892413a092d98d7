#pragma once
// Whole-font transforms (embolden, slant, outline, scale, rotate ...) over the
// font model, on every glyph or on a range of codes. Every transform is one
// row of `FontTransforms()`: the command line, the driver and the editor list
// and run them from that table. Adding one is a function in a file of its
// family (declared in glyph_transforms.h) and one row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

// What a glyph transform sees besides the glyph: its parameter and the font's
// line metrics (ascent, descent, properties), read-only.
struct TransformContext {
  int parameter = 0;
  const BitmapFont* font = nullptr;
};

struct FontTransform {
  std::string_view name;       // "embolden"; on the command line --embolden
  std::string_view parameter;  // its form for usage texts ("N", "90|180|270"); empty: none
  std::string_view summary;    // one line for people
  // The parameter's value from its text; nullopt when the text is not one.
  std::optional<int> (*parse)(std::string_view text) = nullptr;
  // Changes one glyph; fails (leaving it as it was) when the result would not fit the model.
  Status (*glyph)(Glyph& glyph, const TransformContext& context) = nullptr;
  // Changes the font's own metrics, when the whole font is transformed; may be null.
  void (*font)(BitmapFont& font, int parameter) = nullptr;
};

const std::vector<FontTransform>& FontTransforms();
const FontTransform* FindFontTransform(std::string_view name);

// Codes `first` to `last`, both included.
struct CodeRange {
  int32_t first = 0;
  int32_t last = 0;
};
// "FIRST-LAST" or one code, each decimal, 0x hex or U+hex; nullopt when malformed.
std::optional<CodeRange> ParseCodeRange(std::string_view text);

// The code a range counts a glyph by: its code point in a Unicode font, its
// position in the font's encoding otherwise; -1 when it has none.
int32_t RangeCode(const BitmapFont& font, const Glyph& glyph);

struct TransformStep {
  const FontTransform* transform = nullptr;
  int parameter = 0;
  std::optional<CodeRange> range = std::nullopt;  // nullopt: every glyph, and the font's metrics
};

// Told after each glyph how many of the font's glyphs are done; false stops the run.
using TransformProgress = std::function<bool(int done, int total)>;

// Runs one step over the font. A failure names the glyph that would not fit;
// it and the glyphs after it are as they were, those before it transformed
// (a caller that must give the font back keeps a copy). A run `progress`
// stops fails the same way.
Status ApplyTransform(BitmapFont& font, const TransformStep& step,
                      const TransformProgress& progress = {});

}  // namespace vz
