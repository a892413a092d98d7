#include "formats/glyph_assembly.h"

#include <algorithm>
#include <array>

#include "model/cp1252.h"

namespace vz {
namespace {

bool InkAt(const SourceGlyph& glyph, int column, int row) {
  const size_t rowBytes = static_cast<size_t>(glyph.width + 7) / 8;
  const uint8_t byte = glyph.rows[static_cast<size_t>(row) * rowBytes + column / 8];
  return (byte & (0x80 >> (column % 8))) != 0;
}

// A glyph's pixels as positions from the origin: x rightward, y upward with 0
// the first row above the baseline.
template <class Visit>
void ForEachInk(const SourceGlyph& glyph, Visit visit) {
  for (int row = 0; row < glyph.height; ++row) {
    const int y = glyph.yOffset + (glyph.height - 1 - row);
    for (int column = 0; column < glyph.width; ++column) {
      if (InkAt(glyph, column, row)) visit(glyph.xOffset + column, y);
    }
  }
}

bool WellFormed(const SourceGlyph& glyph) {
  if (glyph.width < 0 || glyph.height < 0) return false;
  const size_t rowBytes = static_cast<size_t>(glyph.width + 7) / 8;
  return glyph.rows.size() >= rowBytes * static_cast<size_t>(glyph.height);
}

int CodeOf(const SourceGlyph& glyph) {
  if (glyph.code >= 0) return glyph.code <= 255 ? glyph.code : -1;
  if (glyph.character < 0) return -1;
  return UnicodeToCp1252(static_cast<char32_t>(glyph.character));
}

}  // namespace

Result<ImportedFont> AssembleFont(SourceFont source, const std::string& path, int maxColumns,
                                  int maxRows) {
  ImportedFont out;
  std::array<const SourceGlyph*, 256> byCode{};
  bool allPrintable = true;
  for (const SourceGlyph& glyph : source.glyphs) {
    const int code = CodeOf(glyph);
    if (code < 0 || !WellFormed(glyph)) {
      ++out.withoutCode;
      continue;
    }
    if (byCode[code] != nullptr) continue;  // the first glyph for a code wins
    byCode[code] = &glyph;
    if (code < 32 || code > 127) allPrintable = false;
  }

  // The cell reaches down to the font's descent, or to the lowest ink when a
  // glyph reaches further: nothing below the baseline is lost.
  int baseline = std::clamp(source.properties.baseline, 0, kMaxGridSize);
  for (const SourceGlyph* glyph : byCode) {
    if (glyph == nullptr) continue;
    ForEachInk(*glyph, [&](int x, int y) {
      if (x >= 0 && x < kMaxGridSize) baseline = std::max(baseline, std::min(-y, kMaxGridSize));
    });
  }

  out.font.SetRange(allPrintable ? 96 : 256);
  out.properties = source.properties;
  out.properties.baseline = baseline;
  const std::string doesNotFit =
      "The font file\r" + path +
      "\rcannot be loaded because it contains glyphs that are wider or taller than the current "
      "edit grid size.";

  for (int code = out.font.FirstChar; code <= out.font.LastChar; ++code) {
    // A new font's records are clear already; clearing them again costs as
    // much as the whole conversion of a small font.
    GlyphRecord& record = out.font.GlyphTable[code];
    const SourceGlyph* glyph = byCode[code];
    if (glyph == nullptr) {
      record.width = 1;
      record.height = 1;
      continue;
    }
    int width = std::clamp(glyph->advance, 0, kMaxGridSize);
    int height = 0;
    bool cut = false;
    ForEachInk(*glyph, [&](int x, int y) {
      const int fromBottom = baseline + y;
      if (x < 0 || x >= kMaxGridSize || fromBottom < 0 || fromBottom >= kMaxGridSize) {
        cut = true;
        return;
      }
      width = std::max(width, x + 1);
      height = std::max(height, fromBottom + 1);
    });
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width > maxColumns || height > maxRows) return Fail(doesNotFit);
    record.width = width;
    record.height = height;
    const int rowBytes = record.RowBytes();
    ForEachInk(*glyph, [&](int x, int y) {
      const int fromBottom = baseline + y;
      if (x < 0 || x >= width || fromBottom < 0 || fromBottom >= height) return;
      const int row = height - 1 - fromBottom;
      record.bitmap[static_cast<size_t>(row * rowBytes + x / 8)] |=
          static_cast<uint8_t>(0x80 >> (x % 8));
    });
    if (cut) ++out.cut;
  }
  return out;
}

}  // namespace vz
