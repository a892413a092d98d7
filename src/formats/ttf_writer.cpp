// TrueType whose outlines are the pixels: each set pixel is a square of
// unitsPerPixel units, traced into non-overlapping loops (sfnt_outline.h).
// At the font's pixel size every edge falls on a pixel boundary, so a
// renderer draws exactly our glyphs.
#include <algorithm>

#include "formats/encoders.h"
#include "formats/sfnt_font.h"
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

GlyphOutline OutlineOf(const SfntFont& font, const SfntGlyph& g, const FontModel& model) {
  GlyphOutline outline;
  if (!g.hasInk) return outline;
  const GlyphRecord& record = model.GlyphTable[g.code];
  const int recordTop = g.bottom + record.height - 1;
  PixelGrid grid(g.xMax - g.xMin, g.yMax - g.yMin);
  for (int y = g.yMin; y < g.yMax; ++y) {
    for (int x = g.xMin; x < g.xMax; ++x) {
      if (GlyphPixel(record, x, recordTop - y)) grid.Set(x - g.xMin, y - g.yMin);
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

}  // namespace

Result<Bytes> EncodeTtf(const FontModel& model, const FontProperties& properties) {
  Result<SfntFont> described = DescribeSfntFont(model, properties);
  if (!described) return described.error();
  const SfntFont& font = *described;

  SfntBuffer glyf;
  std::vector<uint32_t> offsets;
  size_t maxPoints = 0, maxContours = 0;
  for (const SfntGlyph& g : font.glyphs) {
    offsets.push_back(static_cast<uint32_t>(glyf.size()));
    const GlyphOutline outline = OutlineOf(font, g, model);
    if (outline.points > kMaxGlyphPoints) {
      return Fail("Unable to write the font as TrueType.\rThe glyph for code " +
                  std::to_string(g.code) + " needs " + std::to_string(outline.points) +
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
  maxp.U16(0);                              // maxCompositePoints
  maxp.U16(0);                              // maxCompositeContours
  maxp.U16(2);                              // maxZones
  for (int i = 0; i < 8; ++i) maxp.U16(0);  // no instructions, no composites

  std::vector<SfntTable> tables =
      BuildCommonTables(font, longOffsets ? 1 : 0, {"maxp", maxp.Take()});
  tables.push_back({"glyf", glyf.Take()});
  tables.push_back({"loca", loca.Take()});
  return AssembleSfnt(std::move(tables));
}

}  // namespace vz
