#include "formats/glyph_assembly.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "model/cp1252.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

// Row r of a glyph, (width + 7) / 8 bytes, MSB leftmost.
const uint8_t* RowOf(const Glyph& glyph, int row) {
  return glyph.bitmap.Row(row);
}

// The bits of columns from..to-1 (0 <= from <= to <= 8 * bytes) of byte `index` of a row.
uint8_t BitsBetween(const uint8_t* row, int index, int from, int to) {
  const int first = std::max(from - index * 8, 0);
  const int last = std::min(to - index * 8, 8);
  if (first >= last) return 0;
  const unsigned mask = (0xFFu >> first) & (0xFF00u >> last);
  return static_cast<uint8_t>(row[index] & mask);
}

// The leftmost and rightmost ink columns of a row within from..to-1; -1 when none.
struct Span {
  int first = -1, last = -1;
};
Span InkSpan(const uint8_t* row, int from, int to) {
  Span span;
  if (from >= to) return span;
  for (int index = from / 8; index <= (to - 1) / 8; ++index) {
    const uint8_t bits = BitsBetween(row, index, from, to);
    if (bits == 0) continue;
    if (span.first < 0) span.first = index * 8 + std::countl_zero(bits);
    span.last = index * 8 + 7 - std::countr_zero(bits);
  }
  return span;
}

bool WellFormed(const Glyph& glyph) {
  const Bitmap& b = glyph.bitmap;
  if (b.width < 0 || b.height < 0) return false;
  return b.rows.size() >= static_cast<size_t>(b.RowBytes()) * static_cast<size_t>(b.height);
}

// Pixels of a glyph are placed by their position from the origin: x = xOffset
// + column rightward, y = yOffset + (height - 1 - row) upward, 0 the first row
// above the baseline.
int64_t YOf(const Glyph& glyph, int row) {
  return int64_t{glyph.yOffset} + (glyph.bitmap.height - 1 - row);
}

// The glyph's columns whose x lies in 0..limit-1.
Span ColumnsWithin(const Glyph& glyph, int limit) {
  const int64_t from = std::max<int64_t>(0, -int64_t{glyph.xOffset});
  const int64_t to = std::min<int64_t>(glyph.bitmap.width, int64_t{limit} - glyph.xOffset);
  if (from >= to) return {0, 0};
  return {static_cast<int>(from), static_cast<int>(to)};
}

// ORs `bits` (the byte of columns 8 * index.. of a glyph row) into a record
// row at x = xOffset + 8 * index; the caller has cleared the bits that fall
// outside the record.
void PlaceByte(uint8_t* target, int rowBytes, int64_t x, uint8_t bits) {
  if (x < 0) {
    target[0] |= static_cast<uint8_t>(bits << -x);
    return;
  }
  const int64_t index = x / 8;
  const int shift = static_cast<int>(x % 8);
  if (index < rowBytes) target[index] |= static_cast<uint8_t>(bits >> shift);
  if (shift != 0 && index + 1 < rowBytes)
    target[index + 1] |= static_cast<uint8_t>(bits << (8 - shift));
}

bool Lower(const std::string& text, const char* word) {
  if (text.size() != std::char_traits<char>::length(word)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return true;
}

// How glyphs find their Windows-1252 codes: by position when the font counts
// in Windows-1252 (or in nothing we know, and gives no characters either),
// else by their characters.
bool PositionsAreOurs(const BitmapFont& font) {
  if (Lower(font.charsetRegistry, "microsoft") && Lower(font.charsetEncoding, "cp1252"))
    return true;
  return !font.HasCodePoints() && std::none_of(font.glyphs.begin(), font.glyphs.end(),
                                               [](const Glyph& g) { return !g.sequences.empty(); });
}

int CodeOf(const Glyph& glyph, bool positions) {
  if (positions) return glyph.encoding >= 0 && glyph.encoding <= 255 ? glyph.encoding : -1;
  for (char32_t ch : glyph.codePoints) {
    if (const int code = UnicodeToCp1252(ch); code >= 0) return code;
  }
  return -1;
}

}  // namespace

Result<ImportedFont> AssembleFont(const BitmapFont& source, const std::string& path, int maxColumns,
                                  int maxRows) {
  ImportedFont out;
  std::array<const Glyph*, 256> byCode{};
  bool allPrintable = true;
  const bool positions = PositionsAreOurs(source);
  for (const Glyph& glyph : source.glyphs) {
    // A glyph serving several characters takes the code of each (a console
    // font's one dash for U+002D, U+00AD and U+2013); the first glyph for a code wins.
    std::vector<int> codes;
    if (positions) {
      if (const int code = CodeOf(glyph, true); code >= 0) codes.push_back(code);
    } else {
      for (char32_t ch : glyph.codePoints) {
        if (const int code = UnicodeToCp1252(ch); code >= 0) codes.push_back(code);
      }
    }
    // No character can take the code page's five unassigned codes: a drawn
    // glyph of no character keeps its place there (our PSF's slots 0x81, 0x8D...).
    const bool bare = glyph.codePoints.empty() && glyph.sequences.empty();
    if (codes.empty() && bare && glyph.encoding >= 0 && glyph.encoding <= 255 &&
        !Cp1252Character(static_cast<uint8_t>(glyph.encoding)) && WellFormed(glyph) &&
        glyph.bitmap.HasInk())
      codes.push_back(glyph.encoding);
    if (codes.empty() || !WellFormed(glyph)) {
      // Only a glyph that shows something was lost; empty slots were not glyphs.
      if (!bare || glyph.bitmap.HasInk()) ++out.withoutCode;
      continue;
    }
    for (const int code : codes) {
      if (byCode[code] != nullptr) continue;
      byCode[code] = &glyph;
      if (code < 32 || code > 127) allPrintable = false;
    }
  }

  // The cell reaches down to the font's descent, or to the lowest ink when a
  // glyph reaches further: nothing below the baseline is lost.
  int baseline = std::clamp(source.descent, 0, kMaxGridSize);
  for (const Glyph* glyph : byCode) {
    if (glyph == nullptr) continue;
    const Span columns = ColumnsWithin(*glyph, kMaxGridSize);
    // The lowest row with ink on the grid decides.
    for (int row = glyph->bitmap.height - 1; row >= 0; --row) {
      if (InkSpan(RowOf(*glyph, row), columns.first, columns.last).first < 0) continue;
      baseline =
          std::max(baseline, static_cast<int>(std::min<int64_t>(-YOf(*glyph, row), kMaxGridSize)));
      break;
    }
  }

  out.font.SetRange(allPrintable ? 96 : 256);
  out.properties = ZvkPropertiesOf(source);
  out.properties.baseline = baseline;
  const std::string doesNotFit =
      "The font file\r" + path +
      "\rcannot be loaded because it contains glyphs that are wider or taller than the current "
      "edit grid size.";

  for (int code = out.font.FirstChar; code <= out.font.LastChar; ++code) {
    // A new font's records are clear already; clearing them again costs as
    // much as the whole conversion of a small font.
    GlyphRecord& record = out.font.GlyphTable[code];
    const Glyph* glyph = byCode[code];
    if (glyph == nullptr) {
      record.width = 1;
      record.height = 1;
      continue;
    }
    int width = std::clamp(glyph->advance, 0, kMaxGridSize);
    int height = 0;
    bool cut = false;
    const Span onGrid = ColumnsWithin(*glyph, kMaxGridSize);
    for (int row = 0; row < glyph->bitmap.height; ++row) {
      const uint8_t* bits = RowOf(*glyph, row);
      const int64_t fromBottom = int64_t{baseline} + YOf(*glyph, row);
      // The glyph's box reaches the record's top, blank rows included.
      if (fromBottom >= 0 && fromBottom < kMaxGridSize && onGrid.first < onGrid.last)
        height = std::max(height, static_cast<int>(fromBottom) + 1);
      const Span ink = InkSpan(bits, 0, glyph->bitmap.width);
      if (ink.first < 0) continue;
      if (fromBottom < 0 || fromBottom >= kMaxGridSize) {
        cut = true;
        continue;
      }
      if (ink.first < onGrid.first || ink.last >= onGrid.last) cut = true;
      const int last =
          ink.last < onGrid.last ? ink.last : InkSpan(bits, onGrid.first, onGrid.last).last;
      if (last < onGrid.first) continue;  // all of this row's ink is off the grid
      width = std::max(width, glyph->xOffset + last + 1);
      height = std::max(height, static_cast<int>(fromBottom) + 1);
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width > maxColumns || height > maxRows) return Fail(doesNotFit);
    record.width = width;
    record.height = height;
    const int rowBytes = record.RowBytes();
    const Span inRecord = ColumnsWithin(*glyph, width);
    for (int row = 0; row < glyph->bitmap.height; ++row) {
      const int64_t fromBottom = int64_t{baseline} + YOf(*glyph, row);
      if (fromBottom < 0 || fromBottom >= height) continue;
      const uint8_t* bits = RowOf(*glyph, row);
      uint8_t* target = &record.bitmap[static_cast<size_t>((height - 1 - fromBottom) * rowBytes)];
      for (int index = inRecord.first / 8;
           inRecord.first < inRecord.last && index <= (inRecord.last - 1) / 8; ++index) {
        const uint8_t byte = BitsBetween(bits, index, inRecord.first, inRecord.last);
        if (byte != 0) PlaceByte(target, rowBytes, int64_t{glyph->xOffset} + index * 8, byte);
      }
    }
    if (cut) ++out.cut;
  }
  return out;
}

}  // namespace vz
