// The whole font between the document and the font model: the font as it
// stands for the commands that work on every glyph, and the document taking a
// changed font back. These two are the only place the editor converts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_internal.h"
#include "model/glyph_cell.h"
#include "model/zvk_view.h"

namespace vz {

struct GlyphEditor::PlacedFont {
  FontProperties properties;
  // The records that change, by code; a record that stays is not listed.
  std::vector<std::pair<int32_t, GlyphRecord>> records;
  bool propertiesChange = false;

  bool Changes() const { return propertiesChange || !records.empty(); }
};

namespace {

std::string GlyphName(int32_t code) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(code));
  return "Glyph " + std::to_string(code) + " (" + hex + " hex)";
}

constexpr const char* kLeftAsItWas = "The font is left as it was.";

bool SameRecord(const GlyphRecord& a, const GlyphRecord& b) {
  if (a.width != b.width || a.height != b.height) return false;
  const PackedSize size = PackedSizeOf(a.width, a.height);
  return std::memcmp(a.bitmap.data(), b.bitmap.data(),
                     static_cast<size_t>(size.rowBytes) * size.rows) == 0;
}

}  // namespace

BitmapFont GlyphEditor::FontNow() const {
  if (doc_.model) {
    // The model, with the glyphs the editor holds records of as they stand.
    BitmapFont font = doc_.model->font;
    for (size_t code = 0; code < font.glyphs.size(); ++code) {
      if (!doc_.font.GlyphTable.Reached(code) && static_cast<int32_t>(code) != currentGlyph_)
        continue;
      if (std::optional<Glyph> glyph = ModelGlyphNow(static_cast<int32_t>(code)))
        font.glyphs[code] = std::move(*glyph);
    }
    return font;
  }
  const FontModel& model = doc_.font;
  if (currentGlyph_ < model.FirstChar || currentGlyph_ > model.LastChar || mainBuffer_ < 0) {
    return FontFromZvk(model, doc_.properties);
  }
  FontModel withWorkingCopy = model;
  withWorkingCopy.GlyphTable[currentGlyph_] = GlyphNow(currentGlyph_);
  return FontFromZvk(withWorkingCopy, doc_.properties);
}

Result<GlyphEditor::PlacedFont> GlyphEditor::PlaceFont(const BitmapFont& font) const {
  const FontModel& model = doc_.font;
  const Geometry& g = layout_;
  // The glyph of each code of the range, the first one a code has; by code - FirstChar.
  const int32_t first = model.FirstChar;
  std::vector<const Glyph*> byCode(static_cast<size_t>(std::max(model.LastChar - first + 1, 0)));
  for (const Glyph& glyph : font.glyphs) {
    const int32_t code = glyph.encoding;
    if (code < first || code > model.LastChar || byCode[code - first] != nullptr) continue;
    byCode[code - first] = &glyph;
  }

  // Every record starts at the cell's bottom, so the cell reaches down to the
  // lowest ink when a glyph now reaches below the font's descent.
  int64_t descent = std::max(font.descent, 0);
  for (const Glyph* glyph : byCode) {
    if (glyph == nullptr) continue;
    if (const std::optional<Bitmap::Box> ink = glyph->bitmap.InkBox()) {
      const int64_t lowest = int64_t{glyph->yOffset} + glyph->bitmap.height - ink->bottom;
      descent = std::max(descent, -lowest);
    }
  }

  PlacedFont placed;
  for (int32_t code = first; code <= model.LastChar; ++code) {
    if (byCode[code - first] == nullptr) continue;
    const Glyph& glyph = *byCode[code - first];
    const Bitmap& bitmap = glyph.bitmap;
    const std::optional<Bitmap::Box> ink = bitmap.InkBox();
    // The record is the advance wide, wider where ink reaches past it, and
    // reaches up to the top of the glyph's box, blank rows included.
    int64_t width = std::max(glyph.advance, 0);
    if (ink) {
      const int64_t left = int64_t{glyph.xOffset} + ink->left;
      if (left < 0) {
        const std::string pixels = -left == 1 ? " pixel" : " pixels";
        return Fail(GlyphName(code) + " would have ink " + std::to_string(-left) + pixels +
                    " left of its origin, where a glyph of this font cannot reach (Global Move "
                    "right makes room).\r" +
                    kLeftAsItWas);
      }
      width = std::max(width, int64_t{glyph.xOffset} + ink->right);
    }
    const int64_t height = std::max<int64_t>(0, glyph.yOffset + descent + bitmap.height);
    if (width > std::min(g.GridColumns, kMaxGridSize) ||
        height > std::min(g.GridRows, kMaxGridSize)) {
      return Fail(GlyphName(code) + " would be " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels, wider or taller than the " +
                  std::to_string(g.GridColumns) + " x " + std::to_string(g.GridRows) +
                  " edit grid.\r" + kLeftAsItWas);
    }

    GlyphRecord record{};
    record.width = static_cast<int32_t>(width);
    record.height = static_cast<int32_t>(height);
    const int32_t rowBytes = record.RowBytes();
    for (int32_t row = ink ? ink->top : 0; ink && row < ink->bottom; ++row) {
      // Rows below the cell hold no ink: the descent reaches the lowest.
      const int64_t fromBottom = glyph.yOffset + descent + (bitmap.height - 1 - row);
      uint8_t* out = record.bitmap.data() + (height - 1 - fromBottom) * rowBytes;
      for (int32_t x = ink->left; x < ink->right; ++x) {
        if (!bitmap.Ink(x, row)) continue;
        const int64_t column = int64_t{glyph.xOffset} + x;
        out[column / 8] |= static_cast<uint8_t>(0x80u >> (column % 8));
      }
    }
    if (!SameRecord(record, GlyphNow(code))) placed.records.emplace_back(code, record);
  }

  placed.properties = ZvkPropertiesOf(font);
  placed.properties.baseline = static_cast<int32_t>(std::min<int64_t>(descent, kMaxGridSize));
  placed.propertiesChange = placed.properties != doc_.properties;
  return placed;
}

void GlyphEditor::TakePlacedFont(const PlacedFont& placed) {
  // The working copy was compared as part of the font; it is the record now.
  CommitGlyph(currentGlyph_);
  for (const auto& [code, record] : placed.records) doc_.font.GlyphTable[code] = record;
  if (placed.propertiesChange) doc_.properties = placed.properties;
  if (placed.Changes()) doc_.FontModified = true;
  ShowGlyph(currentGlyph_);
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

Status GlyphEditor::CheckModelFits(const BitmapFont& font) const {
  if (font.glyphs.empty())
    return Fail(std::string("The font would have no glyphs.\r") + kLeftAsItWas);
  const int32_t bottom = FontCellBottom(font);
  const std::optional<size_t> beyond =
      FirstGlyphBeyond(font, bottom, layout_.GridColumns, layout_.GridRows);
  if (!beyond) return {};
  const Glyph& glyph = font.glyphs[*beyond];
  const GlyphCell cell = CellOf(glyph, bottom);
  char name[24];
  if (!glyph.codePoints.empty())
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(glyph.codePoints.front()));
  else
    std::snprintf(name, sizeof name, "%d", static_cast<int>(*beyond));
  return Fail("Glyph " + std::string(name) + " would be " + std::to_string(cell.width) + " x " +
              std::to_string(cell.height) + " pixels, wider or taller than the " +
              std::to_string(layout_.GridColumns) + " x " + std::to_string(layout_.GridRows) +
              " edit grid.\r" + kLeftAsItWas);
}

void GlyphEditor::TakeModelFont(const BitmapFont& font) {
  CommitGlyph(currentGlyph_);
  const std::string format = doc_.model->format;
  doc_.TakeModelFont(font, format);  // every record drawn afresh from the new glyphs
  currentGlyph_ = std::clamp(currentGlyph_, 0, doc_.font.LastChar);
  doc_.FontModified = true;
  ShowGlyph(currentGlyph_);
  UpdateNavigationItems();
  UpdateCharSizeItems();
}

void GlyphEditor::RestoreWholeFont(const BitmapFont& font) {
  if (doc_.model) {
    if (CheckModelFits(font)) TakeModelFont(font);
    return;
  }
  // The font was the document's own under the same grid (a change of grid
  // clears the history), so it fits.
  if (Result<PlacedFont> placed = PlaceFont(font)) TakePlacedFont(*placed);
}

Status GlyphEditor::ReplaceFont(const BitmapFont& font) {
  tools_.DropSelection();
  if (doc_.model) {
    if (Status fits = CheckModelFits(font); !fits) return fits;
    if (font == FontNow()) return {};
    PushWholeFontSnapshot();
    TakeModelFont(font);
    return {};
  }
  Result<PlacedFont> placed = PlaceFont(font);
  if (!placed) return placed.error();
  if (!placed->Changes()) return {};
  PushWholeFontSnapshot();
  TakePlacedFont(*placed);
  return {};
}

}  // namespace vz
