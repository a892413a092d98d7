// Bitmap-only OpenType ("OTB"): one EBLC/EBDT strike at the font's pixel size,
// each glyph cropped to its ink with big metrics, byte-aligned rows (image
// format 6) found through one index subtable of 32-bit offsets (format 1).
#include <algorithm>

#include "formats/encoders.h"
#include "formats/sfnt_font.h"

namespace vz {
namespace {

int8_t ClampI8(int value) {
  return static_cast<int8_t>(std::clamp(value, -128, 127));
}

// The horizontal line metrics of the strike (the vertical copy is the same).
void WriteLineMetrics(SfntBuffer& b, const SfntFont& font) {
  int widthMax = 0, minOriginSB = 0, minAdvanceSB = 0, maxBeforeBL = 0, minAfterBL = 0;
  bool any = false;
  for (const SfntGlyph& g : font.glyphs) {
    widthMax = std::max(widthMax, g.advance);
    if (!g.hasInk) continue;
    if (!any) {
      minOriginSB = g.xMin, minAdvanceSB = g.advance - g.xMax;
      maxBeforeBL = g.yMax, minAfterBL = g.yMin;
      any = true;
    }
    minOriginSB = std::min(minOriginSB, g.xMin);
    minAdvanceSB = std::min(minAdvanceSB, g.advance - g.xMax);
    maxBeforeBL = std::max(maxBeforeBL, g.yMax);
    minAfterBL = std::min(minAfterBL, g.yMin);
  }
  b.I8(ClampI8(font.ascent));
  b.I8(ClampI8(-font.descent));
  b.U8(std::min(widthMax, 255));
  b.I8(1);  // caretSlopeNumerator: upright
  b.I8(0);  // caretSlopeDenominator
  b.I8(0);  // caretOffset
  b.I8(ClampI8(minOriginSB));
  b.I8(ClampI8(minAdvanceSB));
  b.I8(ClampI8(maxBeforeBL));
  b.I8(ClampI8(minAfterBL));
  b.I8(0);
  b.I8(0);
}

// Metrics and rows of one glyph, cropped to its ink (0 x 0 when it has none).
void WriteGlyphImage(SfntBuffer& b, const SfntFont& font, const SfntGlyph& g,
                     const FontModel& model) {
  const int width = g.hasInk ? g.xMax - g.xMin : 0;
  const int height = g.hasInk ? g.yMax - g.yMin : 0;
  b.U8(height);
  b.U8(width);
  b.I8(g.hasInk ? g.xMin : 0);          // horiBearingX
  b.I8(g.hasInk ? g.yMax : 0);          // horiBearingY
  b.U8(g.advance);                      // horiAdvance
  b.I8(-width / 2);                     // vertBearingX
  b.I8(0);                              // vertBearingY
  b.U8(std::min(font.pixelSize, 255));  // vertAdvance
  if (!g.hasInk) return;
  const GlyphRecord& record = model.GlyphTable[g.code];
  const int recordTop = g.bottom + record.height - 1;  // y of the record's row 0
  for (int y = g.yMax - 1; y >= g.yMin; --y) {
    const int row = recordTop - y;
    uint8_t byte = 0;
    for (int x = g.xMin; x < g.xMax; ++x) {
      const int bit = (x - g.xMin) % 8;
      if (GlyphPixel(record, x, row)) byte |= static_cast<uint8_t>(0x80 >> bit);
      if (bit == 7 || x + 1 == g.xMax) {
        b.U8(byte);
        byte = 0;
      }
    }
  }
}

Status CheckStrikeFits(const SfntFont& font) {
  const auto tooFar = [](const std::string& what) {
    return Fail("Unable to write the font as bitmap-only OpenType (OTB).\r" + what);
  };
  if (font.pixelSize > 255) {
    return tooFar("Its pixel size is " + std::to_string(font.pixelSize) +
                  "; an OTB strike is at most 255 pixels.");
  }
  if (font.ascent > 127 || font.descent > 128) {
    return tooFar("Its cell reaches " + std::to_string(font.ascent) + " rows above and " +
                  std::to_string(font.descent) +
                  " below the baseline; an OTB strike holds at most 127 above and 128 below.");
  }
  for (const SfntGlyph& g : font.glyphs) {
    if (g.hasInk && g.xMin > 127) {
      return tooFar("The glyph for code " + std::to_string(g.code) + " starts " +
                    std::to_string(g.xMin) +
                    " pixels right of its origin; an OTB glyph starts at most 127 pixels right.");
    }
  }
  return {};
}

}  // namespace

Result<Bytes> EncodeOtb(const FontModel& model, const FontProperties& properties) {
  Result<SfntFont> described = DescribeSfntFont(model, properties);
  if (!described) return described.error();
  const SfntFont& font = *described;
  if (Status fits = CheckStrikeFits(font); !fits) return fits.error();
  const uint32_t glyphCount = static_cast<uint32_t>(font.glyphs.size());

  SfntBuffer ebdt;
  ebdt.U32(0x00020000);
  std::vector<uint32_t> offsets;  // from the first image
  for (const SfntGlyph& g : font.glyphs) {
    offsets.push_back(static_cast<uint32_t>(ebdt.size() - 4));
    WriteGlyphImage(ebdt, font, g, model);
  }
  offsets.push_back(static_cast<uint32_t>(ebdt.size() - 4));

  constexpr uint32_t kSizeTableOffset = 8;
  constexpr uint32_t kIndexArrayOffset = kSizeTableOffset + 48;
  const uint32_t indexTablesSize = 8 + 8 + 4 * (glyphCount + 1);
  SfntBuffer eblc;
  eblc.U32(0x00020000);
  eblc.U32(1);  // one strike
  eblc.U32(kIndexArrayOffset);
  eblc.U32(indexTablesSize);
  eblc.U32(1);  // numberOfIndexSubTables
  eblc.U32(0);  // colorRef
  WriteLineMetrics(eblc, font);
  WriteLineMetrics(eblc, font);
  eblc.U16(0);
  eblc.U16(glyphCount - 1);
  eblc.U8(font.pixelSize);  // ppemX
  eblc.U8(font.pixelSize);  // ppemY
  eblc.U8(1);               // bitDepth
  eblc.I8(1);               // flags: horizontal metrics
  // The index subtable array: one subtable for every glyph.
  eblc.U16(0);
  eblc.U16(glyphCount - 1);
  eblc.U32(8);  // the subtable follows the array
  eblc.U16(1);  // indexFormat: 32-bit offsets
  eblc.U16(6);  // imageFormat: big metrics, byte-aligned rows
  eblc.U32(4);  // imageDataOffset: after EBDT's version
  for (uint32_t offset : offsets) eblc.U32(offset);

  SfntBuffer maxp;
  maxp.U32(0x00005000);
  maxp.U16(glyphCount);

  std::vector<SfntTable> tables = BuildCommonTables(font, 0, {"maxp", maxp.Take()});
  tables.push_back({"EBDT", ebdt.Take()});
  tables.push_back({"EBLC", eblc.Take()});
  return AssembleSfnt(std::move(tables));
}

}  // namespace vz
