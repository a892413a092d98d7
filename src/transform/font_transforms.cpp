/*
 * Holds the transform table with its parameter parsers, finds transforms by name, parses code
 * ranges and runs one step over a font. The glyph function runs on every glyph, or only on those
 * whose RangeCode lies in the range. The font-metrics function runs only when there is no range
 * and every glyph succeeded.
 */
#include "transform/font_transforms.h"

#include <charconv>

#include "transform/glyph_transforms.h"

namespace vz {
namespace {

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || next != end) return std::nullopt;
  return value;
}

std::optional<int> ParseRowsPerPixel(std::string_view text) {
  const std::optional<int> value = ParseInt(text);
  // Zero is refused as a count of rows per pixel; the sign gives the direction, and the size stays
  // within kMaxBitmapSide.
  if (!value || *value == 0 || *value < -kMaxBitmapSide || *value > kMaxBitmapSide) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> ParseAdvance(std::string_view text) {
  const std::optional<int> value = ParseInt(text);
  if (!value || *value < 0 || *value > kMaxBitmapSide) return std::nullopt;
  return value;
}

std::optional<int> ParseScale(std::string_view text) {
  // Only these exact spellings pass, so "2.0" and "0.50" fail; halving is the int kScaleHalve
  // because the parameter is an int.
  if (text == "2") return kScaleDouble;
  if (text == "0.5" || text == "1/2") return kScaleHalve;
  return std::nullopt;
}

std::optional<int> ParseQuarterTurns(std::string_view text) {
  const std::optional<int> value = ParseInt(text);
  if (!value || (*value != 90 && *value != 180 && *value != 270)) return std::nullopt;
  return value;
}

// A code: decimal, 0x hex or U+hex.
std::optional<int32_t> ParseCode(std::string_view text) {
  int base = 10;
  // The prefix is stripped only when something follows it, so "0x" alone is parsed as decimal and
  // fails on the "x".
  if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" ||
                          text.substr(0, 2) == "U+" || text.substr(0, 2) == "u+")) {
    text.remove_prefix(2);
    base = 16;
  }
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value, base);
  // value < 0 refuses a leading minus, which from_chars accepts for a signed type, e.g. "-5".
  if (text.empty() || error != std::errc() || next != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

const std::vector<FontTransform>& FontTransforms() {
  // Built once on the first call; FindFontTransform hands out pointers into this table, which stay
  // valid for the rest of the run.
  static const std::vector<FontTransform> table = {
      {"embolden", "", "each ink pixel also inks the one to its right; advance + 1", nullptr,
       Embolden},
      {"slant", "N", "one pixel right every N rows above the baseline (N < 0: left)",
       ParseRowsPerPixel, Slant},
      {"outline", "", "the ring around the ink becomes the ink; advance + 2", nullptr, Outline},
      {"underline", "", "a rule under the baseline across the advance", nullptr, Underline},
      {"strike", "", "a rule through the middle of the x-height across the advance", nullptr,
       StrikeThrough},
      {"crop", "", "boxes shrink to the ink; pixels stay where they are", nullptr, CropToInk},
      {"centre", "", "the ink centred in the advance", nullptr, CentreInAdvance},
      {"advance", "N", "every advance set to N", ParseAdvance, SetAdvance},
      {"scale", "2|0.5", "twice or half the size, nearest pixel, about the origin", ParseScale,
       Scale, ScaleFontMetrics},
      {"flip-h", "", "left and right swapped inside the box", nullptr, FlipHorizontal},
      {"flip-v", "", "top and bottom swapped inside the box", nullptr, FlipVertical},
      {"rotate", "90|180|270", "turned clockwise; the box turns with it", ParseQuarterTurns,
       Rotate},
      {"invert", "", "ink and paper swapped inside the box", nullptr, Invert},
      {"mirror", "", "the mirror image within the advance", nullptr, Mirror},
  };
  return table;
}

const FontTransform* FindFontTransform(std::string_view name) {
  for (const FontTransform& transform : FontTransforms()) {
    if (transform.name == name) return &transform;
  }
  return nullptr;
}

std::optional<CodeRange> ParseCodeRange(std::string_view text) {
  // The search starts at index 1, so a leading minus is not taken as the separator. "-5" is one
  // code and is refused. In "0x41-0x5A" the dash is at 4, giving 65 to 90.
  const size_t dash = text.find('-', 1);
  const std::optional<int32_t> first = ParseCode(text.substr(0, dash));
  const std::optional<int32_t> last =
      dash == std::string_view::npos ? first : ParseCode(text.substr(dash + 1));
  if (!first || !last || *last < *first) return std::nullopt;
  return CodeRange{*first, *last};
}

int32_t RangeCode(const BitmapFont& font, const Glyph& glyph) {
  if (font.IsUnicode() && glyph.encoding < 0 && !glyph.codePoints.empty()) {
    return static_cast<int32_t>(glyph.codePoints.front());
  }
  if (glyph.encoding < 0 && !font.IsUnicode() && font.charsetRegistry.empty() &&
      !glyph.codePoints.empty()) {
    // A font that names no encoding but gives characters is counted by them.
    return static_cast<int32_t>(glyph.codePoints.front());
  }
  return glyph.encoding;
}

Status ApplyTransform(BitmapFont& font, const TransformStep& step,
                      const TransformProgress& progress) {
  const TransformContext context{step.parameter, &font};
  const int total = static_cast<int>(font.glyphs.size());
  int done = 0;
  for (Glyph& glyph : font.glyphs) {
    ++done;
    const int32_t code = step.range ? RangeCode(font, glyph) : 0;
    if (!step.range || (code >= step.range->first && code <= step.range->last)) {
      // Stops at the first glyph that fails: earlier glyphs stay transformed and the rest stay
      // untouched.
      if (Status changed = step.transform->glyph(glyph, context); !changed) return changed;
    }
    // Progress counts every glyph, including those outside the range, so `total` is the whole
    // font.
    if (progress && !progress(done, total)) return Fail("The transform was stopped.");
  }
  // A range leaves the font's own metrics as they were.
  if (!step.range && step.transform->font) step.transform->font(font, step.parameter);
  return {};
}

}  // namespace vz
