// BDF 2.1 out of our glyph records: each glyph as its ink box on the
// baseline, with the properties X11 and the usual converters look for.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/encoders.h"
#include "model/cp1252.h"

namespace vz {
namespace {

constexpr int kDefaultResolution = 75;
constexpr int kMaxSize = 10000;

// A glyph's ink relative to the origin: x rightward, y upward, 0 the first
// row above the baseline.
struct InkBox {
  int left = 0, bottom = 0, width = 0, height = 0;
  bool Empty() const { return width == 0 || height == 0; }
};

// The bits of columns 8 * index.. of row `row`, cleared from column `end` on.
uint8_t ByteAt(const GlyphRecord& record, int row, int index, int end) {
  const uint8_t bits = record.bitmap[static_cast<size_t>(row * record.RowBytes() + index)];
  const int kept = end - index * 8;
  return kept >= 8 ? bits : static_cast<uint8_t>(bits & (0xFF00u >> std::max(kept, 0)));
}

InkBox InkOf(const GlyphRecord& record, int baseline) {
  int minX = record.width, maxX = -1, minRow = record.height, maxRow = -1;
  for (int row = 0; row < record.height; ++row) {
    for (int index = 0; index < record.RowBytes(); ++index) {
      const uint8_t bits = ByteAt(record, row, index, record.width);
      if (bits == 0) continue;
      minX = std::min(minX, index * 8 + std::countl_zero(bits));
      maxX = std::max(maxX, index * 8 + 7 - std::countr_zero(bits));
      minRow = std::min(minRow, row);
      maxRow = std::max(maxRow, row);
    }
  }
  if (maxX < 0) return {};
  // Row r of a glyph H high lies H-1-r rows above the cell's bottom.
  return {minX, record.height - 1 - maxRow - baseline, maxX - minX + 1, maxRow - minRow + 1};
}

// Text safe inside a BDF string property and an XLFD field: printable, no
// quote trouble, no field separators.
std::string Printable(const std::string& text, bool forXlfd) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) c = ' ';
    if (forXlfd && (c == '-' || c == '*' || c == '?' || c == ',' || c == '"')) c = ' ';
    if (!forXlfd && c == '"') out += '"';  // quotes inside are doubled
    out += static_cast<char>(c);
  }
  return out;
}

// A number in upper-case hexadecimal, at least `digits` digits.
struct Hex {
  unsigned value;
  int digits;
};

// The file's text, built in one buffer: lines of words and decimal numbers.
class Writer {
 public:
  Writer() { text_.reserve(64 * 1024); }

  void Line(const auto&... parts) {
    Append(parts...);
    text_.push_back('\n');
  }
  void Append(const auto&... parts) { (Put(parts), ...); }
  Bytes Take() { return std::move(text_); }

 private:
  void Put(std::string_view text) { text_.insert(text_.end(), text.begin(), text.end()); }
  void Put(const char* text) { Put(std::string_view(text)); }
  void Put(const std::string& text) { Put(std::string_view(text)); }
  void Put(char c) { text_.push_back(static_cast<uint8_t>(c)); }
  void Put(Hex hex) {
    char buffer[8];
    int length = 0;
    unsigned value = hex.value;
    do {
      buffer[length++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value != 0 || length < hex.digits);
    while (length > 0) text_.push_back(static_cast<uint8_t>(buffer[--length]));
  }
  void Put(std::integral auto value) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.insert(text_.end(), buffer, end);
  }

  Bytes text_;
};

}  // namespace

Result<Bytes> EncodeBdf(const FontModel& font, const FontProperties& properties) {
  if (font.FirstChar < 0 || font.LastChar > 255 || font.FirstChar > font.LastChar) {
    return Fail("The font's range of characters is damaged; it cannot be written as BDF.");
  }
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    if (record.width < 0 || record.height < 0 || record.width > kMaxGridSize ||
        record.height > kMaxGridSize) {
      return Fail("The glyph of code " + std::to_string(code) +
                  " has a size beyond the grid; the font cannot be written as BDF.");
    }
  }
  const int baseline = std::clamp(properties.baseline, 0, kMaxGridSize);

  struct Placed {
    int code;
    std::optional<char32_t> character;
    InkBox ink;
  };
  std::vector<Placed> glyphs;
  int cellHeight = 1;
  int64_t advanceSum = 0;
  int firstAdvance = font.GlyphTable[font.FirstChar].width;
  bool sameAdvance = true;
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    glyphs.push_back({code, Cp1252Character(static_cast<uint8_t>(code)), InkOf(record, baseline)});
    cellHeight = std::max(cellHeight, record.height);
    advanceSum += record.width;
    sameAdvance = sameAdvance && record.width == firstAdvance;
  }
  cellHeight = std::max(cellHeight, baseline);

  // The font's box: every glyph's ink box inside it.
  InkBox box;
  for (const Placed& glyph : glyphs) {
    if (glyph.ink.Empty()) continue;
    if (box.Empty()) {
      box = glyph.ink;
      continue;
    }
    const int right = std::max(box.left + box.width, glyph.ink.left + glyph.ink.width);
    const int top = std::max(box.bottom + box.height, glyph.ink.bottom + glyph.ink.height);
    box.left = std::min(box.left, glyph.ink.left);
    box.bottom = std::min(box.bottom, glyph.ink.bottom);
    box.width = right - box.left;
    box.height = top - box.bottom;
  }

  // Sizes out of all reason count as unknown.
  const auto known = [](int32_t value) { return value > 0 && value <= kMaxSize ? value : 0; };
  const int resolution = known(properties.resolution) ? properties.resolution : kDefaultResolution;
  int pixelSize = known(properties.pixelSize);
  if (pixelSize == 0 && known(properties.pointSize) && known(properties.resolution)) {
    pixelSize = static_cast<int>(std::lround(properties.pointSize * resolution / 72.0));
  }
  // Consumers take PIXEL_SIZE for the line height FONT_ASCENT + FONT_DESCENT
  // and complain when they differ; the line holds the tallest glyph.
  pixelSize = std::max(pixelSize, cellHeight);
  const int ascent = pixelSize - baseline;
  // Character cell: every glyph's ink inside the one cell all glyphs share.
  bool inCell = true;
  for (const Placed& glyph : glyphs) {
    const InkBox& ink = glyph.ink;
    if (ink.Empty()) continue;
    inCell = inCell && ink.left >= 0 && ink.left + ink.width <= firstAdvance &&
             ink.bottom >= -baseline && ink.bottom + ink.height <= ascent;
  }
  const int decipoints =
      std::max(1, known(properties.pointSize)
                      ? properties.pointSize * 10
                      : static_cast<int>(std::lround(pixelSize * 720.0 / resolution)));
  const std::string family = properties.family.empty() ? std::string("VUZeviv") : properties.family;
  const char spacing = sameAdvance ? (inCell ? 'C' : 'M') : 'P';
  const int averageWidth = static_cast<int>(
      std::lround(static_cast<double>(advanceSum) * 10 / static_cast<double>(glyphs.size())));
  // '?' stands for missing characters; every range we write holds it.
  const int defaultChar = '?';

  Writer out;
  out.Line("STARTFONT 2.1");
  out.Line("FONT -VUZeviv-", Printable(family, true), "-Medium-R-Normal--", pixelSize, '-',
           decipoints, '-', resolution, '-', resolution, '-', spacing, '-', averageWidth,
           "-ISO10646-1");
  out.Line("SIZE ", (decipoints + 5) / 10, ' ', resolution, ' ', resolution);
  out.Line("FONTBOUNDINGBOX ", box.width, ' ', box.height, ' ', box.left, ' ', box.bottom);
  out.Line("STARTPROPERTIES ", 19);
  out.Line("FOUNDRY \"VUZeviv\"");
  out.Line("FAMILY_NAME \"", Printable(family, false), '"');
  out.Line("WEIGHT_NAME \"Medium\"");
  out.Line("SLANT \"R\"");
  out.Line("SETWIDTH_NAME \"Normal\"");
  out.Line("ADD_STYLE_NAME \"\"");
  out.Line("PIXEL_SIZE ", pixelSize);
  out.Line("POINT_SIZE ", decipoints);
  out.Line("RESOLUTION_X ", resolution);
  out.Line("RESOLUTION_Y ", resolution);
  out.Line("SPACING \"", spacing, '"');
  out.Line("AVERAGE_WIDTH ", averageWidth);
  out.Line("CHARSET_REGISTRY \"ISO10646\"");
  out.Line("CHARSET_ENCODING \"1\"");
  out.Line("FONT_ASCENT ", ascent);
  out.Line("FONT_DESCENT ", baseline);
  out.Line("DEFAULT_CHAR ", defaultChar);
  out.Line("COPYRIGHT \"\"");
  out.Line("NOTICE \"Made with VUZeviv\"");
  out.Line("ENDPROPERTIES");
  out.Line("CHARS ", glyphs.size());
  for (const Placed& glyph : glyphs) {
    const GlyphRecord& record = font.GlyphTable[glyph.code];
    if (glyph.character) {
      out.Line("STARTCHAR uni", Hex{static_cast<unsigned>(*glyph.character), 4});
      out.Line("ENCODING ", static_cast<unsigned>(*glyph.character));
    } else {
      // No character in the code page: kept, but unencoded.
      out.Line("STARTCHAR code", Hex{static_cast<unsigned>(glyph.code), 2});
      out.Line("ENCODING -1 ", glyph.code);
    }
    const long scalable = std::lround(record.width * 72000.0 / (decipoints / 10.0 * resolution));
    out.Line("SWIDTH ", scalable, " 0");
    out.Line("DWIDTH ", record.width, " 0");
    const InkBox& ink = glyph.ink;
    out.Line("BBX ", ink.width, ' ', ink.height, ' ', ink.left, ' ', ink.bottom);
    out.Line("BITMAP");
    // Rows from the top of the ink box down, whole bytes each.
    const int topRow = record.height - 1 - (ink.bottom + ink.height - 1 + baseline);
    const int end = ink.left + ink.width;
    for (int row = topRow; !ink.Empty() && row < topRow + ink.height; ++row) {
      for (int column = ink.left; column < end; column += 8) {
        // The eight columns from `column` on, from the two bytes they straddle.
        const int index = column / 8;
        const int shift = column % 8;
        unsigned bits = ByteAt(record, row, index, end);
        if (shift != 0) {
          const unsigned next =
              index + 1 < record.RowBytes() ? ByteAt(record, row, index + 1, end) : 0;
          bits = ((bits << 8 | next) >> (8 - shift)) & 0xFF;
        }
        out.Append(Hex{bits, 2});
      }
      out.Line();
    }
    out.Line("ENDCHAR");
  }
  out.Line("ENDFONT");
  return out.Take();
}

}  // namespace vz
