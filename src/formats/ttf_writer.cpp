// TrueType whose outlines are the pixels: each set pixel is a square of
// unitsPerPixel units, traced into non-overlapping loops (sfnt_outline.h).
// At the font's pixel size and its multiples every edge falls on a pixel
// boundary, so a renderer draws exactly our glyphs. A 'prep' program turns
// hinting off: a renderer that hints by default (FreeType's autohinter runs on
// any TrueType font without instructions) would move whole rows.
#include <algorithm>

#include "formats/encoders.h"
#include "formats/sfnt_font.h"
#include "formats/sfnt_formats.h"
#include "formats/sfnt_outline.h"

namespace vz {
namespace {

// FreeType 2.12 loads at most this many points a glyph (SHRT_MAX less its
// four phantom points); more would make a file no renderer draws.
constexpr size_t kMaxGlyphPoints = 32763;

constexpr uint8_t kOnCurve = 0x01, kXShort = 0x02, kYShort = 0x04;
constexpr uint8_t kXSameOrPositive = 0x10, kYSameOrPositive = 0x20;

// The flag bits and coordinate bytes of one delta.
void EncodeDelta(int delta, uint8_t shortBit, uint8_t sameBit, uint8_t& flag,
                 SfntBuffer& coordinates) {
  if (delta == 0) {
    flag |= sameBit;
  } else if (delta > -256 && delta < 256) {
    flag |= shortBit;
    if (delta > 0) flag |= sameBit;
    coordinates.U8(static_cast<uint32_t>(delta < 0 ? -delta : delta));
  } else {
    coordinates.I16(delta);
  }
}

struct GlyphOutline {
  std::vector<OutlineContour> contours;  // in font units
  size_t points = 0;
};

GlyphOutline OutlineOf(const SfntFont& font, const SfntGlyph& g) {
  GlyphOutline outline;
  if (!g.hasInk) return outline;
  PixelGrid grid(g.xMax - g.xMin, g.yMax - g.yMin);
  for (int y = g.yMin; y < g.yMax; ++y) {
    for (int x = g.xMin; x < g.xMax; ++x) {
      if (g.Ink(x, y)) grid.Set(x - g.xMin, y - g.yMin);
    }
  }
  outline.contours = TracePixelOutline(grid);
  for (OutlineContour& contour : outline.contours) {
    for (OutlinePoint& p : contour) {
      p.x = (p.x + g.xMin) * font.unitsPerPixel;
      p.y = (p.y + g.yMin) * font.unitsPerPixel;
    }
    outline.points += contour.size();
  }
  return outline;
}

void WriteSimpleGlyph(SfntBuffer& glyf, const SfntFont& font, const SfntGlyph& g,
                      const GlyphOutline& outline) {
  const int k = font.unitsPerPixel;
  glyf.I16(static_cast<int>(outline.contours.size()));
  glyf.I16(g.xMin * k);
  glyf.I16(g.yMin * k);
  glyf.I16(g.xMax * k);
  glyf.I16(g.yMax * k);
  size_t end = 0;
  for (const OutlineContour& contour : outline.contours) {
    end += contour.size();
    glyf.U16(static_cast<uint32_t>(end - 1));
  }
  glyf.U16(0);  // no instructions
  SfntBuffer flags, xs, ys;
  OutlinePoint last;
  for (const OutlineContour& contour : outline.contours) {
    for (const OutlinePoint& p : contour) {
      uint8_t flag = kOnCurve;
      EncodeDelta(p.x - last.x, kXShort, kXSameOrPositive, flag, xs);
      EncodeDelta(p.y - last.y, kYShort, kYSameOrPositive, flag, ys);
      flags.U8(flag);
      last = p;
    }
  }
  glyf.Append(flags.bytes());
  glyf.Append(xs.bytes());
  glyf.Append(ys.bytes());
}

// The control value program: INSTCTRL with selector 1 set, so that no glyph
// program runs and the outline is drawn as it is. Its presence also tells
// FreeType that the font brings its own hinting.
const Bytes kPrep = {
    0xB1, 1, 1,  // PUSHB[1]: value 1, selector 1
    0x8E,        // INSTCTRL
};

// A glyph of no contours: the whole glyf of a font without ink, which
// sanitizers refuse to find empty.
void WriteEmptyGlyph(SfntBuffer& glyf) {
  glyf.I16(0);                              // numberOfContours
  for (int i = 0; i < 4; ++i) glyf.I16(0);  // box
  glyf.U16(0);                              // no instructions
}

}  // namespace

Result<Bytes> WriteTtf(const BitmapFont& source) {
  Result<SfntFont> described = DescribeSfntFont(source);
  if (!described) return Fail("Unable to write the font as TrueType.\r" + described.message());
  const SfntFont& font = *described;

  SfntBuffer glyf;
  std::vector<uint32_t> offsets;
  size_t maxPoints = 0, maxContours = 0;
  for (const SfntGlyph& g : font.glyphs) {
    offsets.push_back(static_cast<uint32_t>(glyf.size()));
    const GlyphOutline outline = OutlineOf(font, g);
    if (outline.points > kMaxGlyphPoints) {
      std::string label = "glyph #" + std::to_string(&g - font.glyphs.data());
      if (g.source != nullptr && g.source->encoding >= 0)
        label = "glyph for code " + std::to_string(g.source->encoding);
      return Fail("Unable to write the font as TrueType.\rThe " + label + " needs " +
                  std::to_string(outline.points) +
                  " outline points; a TrueType glyph holds at most " +
                  std::to_string(kMaxGlyphPoints) + ".");
    }
    maxPoints = std::max(maxPoints, outline.points);
    maxContours = std::max(maxContours, outline.contours.size());
    // A glyph without ink has no glyf entry: its offset equals the next one's.
    if (outline.contours.empty()) continue;
    WriteSimpleGlyph(glyf, font, g, outline);
    glyf.PadTo(4);
  }
  if (glyf.size() == 0) {
    WriteEmptyGlyph(glyf);
    glyf.PadTo(4);
    for (size_t i = 1; i < offsets.size(); ++i) offsets[i] = static_cast<uint32_t>(glyf.size());
  }
  offsets.push_back(static_cast<uint32_t>(glyf.size()));

  // Short offsets count words up to 0x1FFFE bytes.
  const bool longOffsets = glyf.size() > 0x1FFFE;
  SfntBuffer loca;
  for (uint32_t offset : offsets) {
    if (longOffsets) {
      loca.U32(offset);
    } else {
      loca.U16(offset / 2);
    }
  }

  SfntBuffer maxp;
  maxp.U32(0x00010000);
  maxp.U16(static_cast<uint32_t>(font.glyphs.size()));
  maxp.U16(static_cast<uint32_t>(maxPoints));
  maxp.U16(static_cast<uint32_t>(maxContours));
  maxp.U16(0);  // maxCompositePoints
  maxp.U16(0);  // maxCompositeContours
  maxp.U16(2);  // maxZones
  maxp.U16(0);  // maxTwilightPoints
  maxp.U16(0);  // maxStorage
  maxp.U16(0);  // maxFunctionDefs
  maxp.U16(0);  // maxInstructionDefs
  maxp.U16(2);  // maxStackElements: prep's two values
  maxp.U16(0);  // maxSizeOfInstructions: glyphs have none
  maxp.U16(0);  // maxComponentElements
  maxp.U16(0);  // maxComponentDepth

  std::vector<SfntTable> tables =
      BuildCommonTables(font, longOffsets ? 1 : 0, {"maxp", maxp.Take()});
  tables.push_back({"glyf", glyf.Take()});
  tables.push_back({"loca", loca.Take()});
  tables.push_back({"prep", kPrep});
  return AssembleSfnt(std::move(tables));
}

Result<Bytes> EncodeTtf(const FontModel& model, const FontProperties& properties) {
  return WriteTtf(ZvkFontForSfnt(model, properties));
}

}  // namespace vz
