// BDF 2.1 out of our glyph records: each glyph as its ink box on the
// baseline, with the properties X11 and the usual converters look for.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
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

bool InkAt(const GlyphRecord& record, int column, int row) {
  return (record.bitmap[static_cast<size_t>(row * record.RowBytes() + column / 8)] &
          (0x80 >> (column % 8))) != 0;
}

InkBox InkOf(const GlyphRecord& record, int baseline) {
  int minX = record.width, maxX = -1, minRow = record.height, maxRow = -1;
  for (int row = 0; row < record.height; ++row) {
    for (int column = 0; column < record.width; ++column) {
      if (!InkAt(record, column, row)) continue;
      minX = std::min(minX, column);
      maxX = std::max(maxX, column);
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

class Writer {
 public:
  void Line(const char* format, auto... values) {
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, values...);
    text_.append(buffer, static_cast<size_t>(std::clamp(length, 0, int{sizeof buffer} - 1)));
    text_ += '\n';
  }
  void Raw(const std::string& line) { text_ += line + '\n'; }
  Bytes Take() { return Bytes(text_.begin(), text_.end()); }

 private:
  std::string text_;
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

  struct Glyph {
    int code;
    std::optional<char32_t> character;
    InkBox ink;
  };
  std::vector<Glyph> glyphs;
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
  for (const Glyph& glyph : glyphs) {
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
  for (const Glyph& glyph : glyphs) {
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
  out.Raw("STARTFONT 2.1");
  out.Raw("FONT -VUZeviv-" + Printable(family, true) + "-Medium-R-Normal--" +
          std::to_string(pixelSize) + "-" + std::to_string(decipoints) + "-" +
          std::to_string(resolution) + "-" + std::to_string(resolution) + "-" + spacing + "-" +
          std::to_string(averageWidth) + "-ISO10646-1");
  out.Line("SIZE %d %d %d", (decipoints + 5) / 10, resolution, resolution);
  out.Line("FONTBOUNDINGBOX %d %d %d %d", box.width, box.height, box.left, box.bottom);
  out.Line("STARTPROPERTIES %d", 19);
  out.Raw("FOUNDRY \"VUZeviv\"");
  out.Raw("FAMILY_NAME \"" + Printable(family, false) + "\"");
  out.Raw("WEIGHT_NAME \"Medium\"");
  out.Raw("SLANT \"R\"");
  out.Raw("SETWIDTH_NAME \"Normal\"");
  out.Raw("ADD_STYLE_NAME \"\"");
  out.Line("PIXEL_SIZE %d", pixelSize);
  out.Line("POINT_SIZE %d", decipoints);
  out.Line("RESOLUTION_X %d", resolution);
  out.Line("RESOLUTION_Y %d", resolution);
  out.Line("SPACING \"%c\"", spacing);
  out.Line("AVERAGE_WIDTH %d", averageWidth);
  out.Raw("CHARSET_REGISTRY \"ISO10646\"");
  out.Raw("CHARSET_ENCODING \"1\"");
  out.Line("FONT_ASCENT %d", ascent);
  out.Line("FONT_DESCENT %d", baseline);
  out.Line("DEFAULT_CHAR %d", defaultChar);
  out.Raw("COPYRIGHT \"\"");
  out.Raw("NOTICE \"Made with VUZeviv\"");
  out.Raw("ENDPROPERTIES");
  out.Line("CHARS %d", static_cast<int>(glyphs.size()));
  for (const Glyph& glyph : glyphs) {
    const GlyphRecord& record = font.GlyphTable[glyph.code];
    if (glyph.character) {
      out.Line("STARTCHAR uni%04X", static_cast<unsigned>(*glyph.character));
      out.Line("ENCODING %u", static_cast<unsigned>(*glyph.character));
    } else {
      // No character in the code page: kept, but unencoded.
      out.Line("STARTCHAR code%02X", glyph.code);
      out.Line("ENCODING -1 %d", glyph.code);
    }
    const long scalable = std::lround(record.width * 72000.0 / (decipoints / 10.0 * resolution));
    out.Line("SWIDTH %ld 0", scalable);
    out.Line("DWIDTH %d 0", record.width);
    const InkBox& ink = glyph.ink;
    out.Line("BBX %d %d %d %d", ink.width, ink.height, ink.left, ink.bottom);
    out.Raw("BITMAP");
    // Rows from the top of the ink box down, whole bytes each.
    const int topRow = record.height - 1 - (ink.bottom + ink.height - 1 + baseline);
    for (int row = topRow; !ink.Empty() && row < topRow + ink.height; ++row) {
      std::string hex;
      for (int byte = 0; byte < (ink.width + 7) / 8; ++byte) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int column = ink.left + byte * 8 + bit;
          if (column < ink.left + ink.width && InkAt(record, column, row)) value |= 0x80u >> bit;
        }
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", value);
        hex += pair;
      }
      out.Raw(hex);
    }
    out.Raw("ENDCHAR");
  }
  out.Raw("ENDFONT");
  return out.Take();
}

}  // namespace vz
