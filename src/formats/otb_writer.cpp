// Bitmap-only OpenType ("OTB"): one EBLC/EBDT strike at the font's pixel size,
// each glyph's bitmap as the font has it with big metrics, byte-aligned rows
// (image format 6) found through one index subtable of 32-bit offsets (format 1).
#include <algorithm>

#include "formats/encoders.h"
#include "formats/sfnt_font.h"
#include "formats/sfnt_formats.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

// A glyph's bitmap box from its origin: what the strike stores.
struct StoredBox {
  int width = 0, height = 0;
  int bearingX = 0, bearingY = 0;  // left column; top row's top from the baseline
};

StoredBox BoxOf(const SfntGlyph& g) {
  if (g.source == nullptr || g.source->bitmap.width == 0 || g.source->bitmap.height == 0) return {};
  const Glyph& s = *g.source;
  return {s.bitmap.width, s.bitmap.height, s.xOffset, s.yOffset + s.bitmap.height};
}

// The horizontal line metrics of the strike (the vertical copy is the same).
void WriteLineMetrics(SfntBuffer& b, const SfntFont& font) {
  int widthMax = 0, minOriginSB = 0, minAdvanceSB = 0, maxBeforeBL = 0, minAfterBL = 0;
  bool any = false;
  for (const SfntGlyph& g : font.glyphs) {
    widthMax = std::max(widthMax, g.advance);
    const StoredBox box = BoxOf(g);
    if (box.width == 0) continue;
    const int advanceSB = g.advance - (box.bearingX + box.width);
    const int afterBL = box.bearingY - box.height;
    if (!any) {
      minOriginSB = box.bearingX, minAdvanceSB = advanceSB;
      maxBeforeBL = box.bearingY, minAfterBL = afterBL;
      any = true;
    }
    minOriginSB = std::min(minOriginSB, box.bearingX);
    minAdvanceSB = std::min(minAdvanceSB, advanceSB);
    maxBeforeBL = std::max(maxBeforeBL, box.bearingY);
    minAfterBL = std::min(minAfterBL, afterBL);
  }
  const auto i8 = [](int value) { return std::clamp(value, -128, 127); };
  b.I8(font.ascent);
  b.I8(-font.descent);
  b.U8(std::min(widthMax, 255));
  b.I8(1);  // caretSlopeNumerator: upright
  b.I8(0);  // caretSlopeDenominator
  b.I8(0);  // caretOffset
  b.I8(i8(minOriginSB));
  b.I8(i8(minAdvanceSB));
  b.I8(i8(maxBeforeBL));
  b.I8(i8(minAfterBL));
  b.I8(0);
  b.I8(0);
}

void WriteGlyphImage(SfntBuffer& b, const SfntFont& font, const SfntGlyph& g) {
  const StoredBox box = BoxOf(g);
  b.U8(box.height);
  b.U8(box.width);
  b.I8(box.bearingX);                   // horiBearingX
  b.I8(box.bearingY);                   // horiBearingY
  b.U8(g.advance);                      // horiAdvance
  b.I8(-box.width / 2);                 // vertBearingX
  b.I8(0);                              // vertBearingY
  b.U8(std::min(font.pixelSize, 255));  // vertAdvance
  if (box.width == 0) return;
  const Bitmap& bitmap = g.source->bitmap;
  for (int row = 0; row < bitmap.height; ++row) {
    const uint8_t* bytes = bitmap.Row(row);
    for (int i = 0; i < bitmap.RowBytes(); ++i) b.U8(bytes[i]);
  }
}

std::string GlyphLabel(const SfntGlyph& g) {
  if (g.source == nullptr) return ".notdef";
  if (!g.characters.empty()) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(g.characters[0]));
    return text;
  }
  if (g.source->encoding >= 0) return "code " + std::to_string(g.source->encoding);
  return g.source->name.empty() ? "without a code" : g.source->name;
}

// A strike's sizes and offsets are bytes: a value beyond them is refused.
Status CheckStrikeFits(const SfntFont& font) {
  const auto refuse = [](const std::string& what) {
    return Fail("Unable to write the font as bitmap-only OpenType (OTB).\r" + what);
  };
  if (font.pixelSize > 255) {
    return refuse("Its pixel size is " + std::to_string(font.pixelSize) +
                  "; an OTB strike is at most 255 pixels.");
  }
  if (font.ascent > 127 || font.descent > 128) {
    return refuse("Its line reaches " + std::to_string(font.ascent) + " rows above and " +
                  std::to_string(font.descent) +
                  " below the baseline; an OTB strike holds at most 127 above and 128 below.");
  }
  for (const SfntGlyph& g : font.glyphs) {
    const StoredBox box = BoxOf(g);
    std::string why;
    if (box.width > 255 || box.height > 255) {
      why = "is " + std::to_string(box.width) + " x " + std::to_string(box.height) +
            " pixels; an OTB glyph is at most 255 x 255.";
    } else if (g.advance > 255) {
      why = "advances " + std::to_string(g.advance) + " pixels; an OTB glyph at most 255.";
    } else if (box.width > 0 && (box.bearingX < -128 || box.bearingX > 127 || box.bearingY < -128 ||
                                 box.bearingY > 127)) {
      why = "lies " + std::to_string(box.bearingX) + " pixels right of its origin and " +
            std::to_string(box.bearingY) +
            " above the baseline; an OTB glyph lies within 128 pixels of both.";
    }
    if (!why.empty()) return refuse("The glyph " + GlyphLabel(g) + " " + why);
  }
  return {};
}

}  // namespace

std::vector<std::string> SfntFontLosses(const BitmapFont& font) {
  return SfntLosses(font);
}

Result<Bytes> WriteOtb(const BitmapFont& source) {
  Result<SfntFont> described = DescribeSfntFont(source);
  if (!described)
    return Fail("Unable to write the font as bitmap-only OpenType (OTB).\r" + described.message());
  const SfntFont& font = *described;
  if (Status fits = CheckStrikeFits(font); !fits) return fits.error();
  const uint32_t glyphCount = static_cast<uint32_t>(font.glyphs.size());

  SfntBuffer ebdt;
  ebdt.U32(0x00020000);
  std::vector<uint32_t> offsets;  // from the first image
  for (const SfntGlyph& g : font.glyphs) {
    offsets.push_back(static_cast<uint32_t>(ebdt.size() - 4));
    WriteGlyphImage(ebdt, font, g);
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

Result<Bytes> EncodeOtb(const FontModel& model, const FontProperties& properties) {
  return WriteOtb(ZvkFontForSfnt(model, properties));
}

}  // namespace vz
