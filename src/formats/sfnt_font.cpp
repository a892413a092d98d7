#include "formats/sfnt_font.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <utility>

#include "model/cp1252.h"

namespace vz {
namespace {

constexpr char kDefaultFamily[] = "VUZeviv Font";
constexpr size_t kMaxFamilyLength = 200;  // characters; keeps the name table far below 64 KB

// Bytes as UTF-8 characters; false when they are not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::u32string& out) {
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = static_cast<uint8_t>(text[i]);
    size_t extra = 0;
    char32_t ch = lead;
    if (lead >= 0x80) {
      if ((lead & 0xE0) == 0xC0) {
        extra = 1, ch = lead & 0x1F;
      } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F;
      } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07;
      } else {
        return false;
      }
    }
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      ch = (ch << 6) | (next & 0x3F);
    }
    if (ch < kSmallest[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    out.push_back(ch);
    i += 1 + extra;
  }
  return true;
}

std::u32string Widen(const std::string& ascii) {
  return std::u32string(ascii.begin(), ascii.end());
}

// The family as characters: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252 like our codes. Control characters are dropped.
std::u32string DecodeFamily(const std::string& text) {
  std::u32string chars;
  if (!DecodeUtf8(text, chars)) {
    chars.clear();
    for (char c : text) chars.push_back(Cp1252ToUnicode(static_cast<uint8_t>(c)));
  }
  std::u32string kept;
  for (char32_t ch : chars) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) continue;
    if (kept.size() < kMaxFamilyLength) kept.push_back(ch);
  }
  while (!kept.empty() && kept.back() == U' ') kept.pop_back();
  while (!kept.empty() && kept.front() == U' ') kept.erase(kept.begin());
  return kept.empty() ? Widen(kDefaultFamily) : kept;
}

// PostScript names allow printable ASCII except these, and no spaces.
std::string PostScriptName(const std::u32string& family) {
  std::string name;
  for (char32_t ch : family) {
    if (ch <= 32 || ch >= 127) continue;
    if (std::u32string_view(U"[](){}<>/%").find(ch) != std::u32string_view::npos) continue;
    name.push_back(static_cast<char>(ch));
  }
  if (name.empty()) name = "VUZevivFont";
  name = name.substr(0, 63 - 8) + "-Regular";
  return name;
}

int Units(const SfntFont& font, int pixels) {
  return pixels * font.unitsPerPixel;
}

// Seconds from 1904-01-01 to now, as 'head' dates count.
int64_t SfntNow() {
  return static_cast<int64_t>(std::time(nullptr)) + 2082844800;
}

struct Extent {
  bool any = false;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int minLeft = 0, minRight = 0, maxExtent = 0;
};

Extent InkExtent(const SfntFont& font) {
  Extent e;
  for (const SfntGlyph& g : font.glyphs) {
    if (!g.hasInk) continue;
    if (!e.any) {
      e = {true, g.xMin, g.yMin, g.xMax, g.yMax, g.xMin, g.advance - g.xMax, g.xMax};
      continue;
    }
    e.xMin = std::min(e.xMin, g.xMin);
    e.yMin = std::min(e.yMin, g.yMin);
    e.xMax = std::max(e.xMax, g.xMax);
    e.yMax = std::max(e.yMax, g.yMax);
    e.minLeft = std::min(e.minLeft, g.xMin);
    e.minRight = std::min(e.minRight, g.advance - g.xMax);
    e.maxExtent = std::max(e.maxExtent, g.xMax);
  }
  return e;
}

int MaxAdvance(const SfntFont& font) {
  int most = 0;
  for (const SfntGlyph& g : font.glyphs) most = std::max(most, g.advance);
  return most;
}

// The top of the ink of the glyph for `ch`, in pixels; 0 when there is none.
int InkTopOf(const SfntFont& font, char32_t ch) {
  for (const SfntGlyph& g : font.glyphs) {
    if (g.code >= 0 && g.character == ch && g.hasInk) return g.yMax;
  }
  return 0;
}

}  // namespace

Result<SfntFont> DescribeSfntFont(const FontModel& model, const FontProperties& properties) {
  SfntFont font;
  int cellHeight = 0;
  for (int code = model.FirstChar; code <= model.LastChar; ++code) {
    cellHeight = std::max(cellHeight, model.GlyphTable[code].height);
  }
  if (properties.baseline > kMaxGridSize) {
    return Fail("The font's baseline lies " + std::to_string(properties.baseline) +
                " rows above the cell's bottom, beyond the largest cell (" +
                std::to_string(kMaxGridSize) + ").");
  }
  const int baseline = std::max(0, properties.baseline);
  font.descent = baseline;
  font.ascent = std::max(0, cellHeight - baseline);
  font.pixelSize = properties.pixelSize > 0 ? properties.pixelSize : std::max(1, cellHeight);
  if (font.pixelSize > 16384) {
    return Fail("The font's pixel size " + std::to_string(font.pixelSize) +
                " is beyond what an sfnt font can hold (16384).");
  }
  // A power of two keeps FreeType's scaling exact; the em stays near 2048
  // and every coordinate of a 240-pixel glyph within 16 bits.
  font.unitsPerPixel = 1;
  while (font.unitsPerPixel < 128 && font.pixelSize * font.unitsPerPixel * 2 <= 2048) {
    font.unitsPerPixel *= 2;
  }
  font.unitsPerEm = font.pixelSize * font.unitsPerPixel;
  font.family = DecodeFamily(properties.family);
  font.postScriptName = PostScriptName(font.family);

  font.glyphs.push_back(SfntGlyph{});  // .notdef
  int spaceAdvance = -1;
  for (int code = model.FirstChar; code <= model.LastChar; ++code) {
    const GlyphRecord& record = model.GlyphTable[code];
    const std::optional<char32_t> character = Cp1252Character(static_cast<uint8_t>(code));
    if (!character || record.width <= 0) continue;
    if (record.width > kMaxGridSize || record.height < 0 || record.height > kMaxGridSize) {
      return Fail("The glyph for code " + std::to_string(code) + " is " +
                  std::to_string(record.width) + " x " + std::to_string(record.height) +
                  " pixels, beyond the largest glyph (" + std::to_string(kMaxGridSize) + ").");
    }
    SfntGlyph g;
    g.code = code;
    g.character = *character;
    g.advance = record.width;
    g.bottom = -baseline;
    // Rows with ink, and the columns any row inks, a byte at a time.
    const int rowBytes = record.RowBytes();
    const uint8_t lastMask = static_cast<uint8_t>(0xFF << (rowBytes * 8 - record.width));
    uint8_t columns[kMaxGridSize / 8] = {};
    int topRow = -1, bottomRow = -1;
    for (int row = 0; row < record.height; ++row) {
      const uint8_t* bytes = &record.bitmap[static_cast<size_t>(row) * rowBytes];
      uint8_t any = 0;
      for (int i = 0; i < rowBytes; ++i) {
        const uint8_t byte = i + 1 == rowBytes ? bytes[i] & lastMask : bytes[i];
        columns[i] |= byte;
        any |= byte;
      }
      if (any == 0) continue;
      if (topRow < 0) topRow = row;
      bottomRow = row;
    }
    if (topRow >= 0) {
      g.hasInk = true;
      g.yMax = g.bottom + record.height - topRow;
      g.yMin = g.bottom + record.height - 1 - bottomRow;
      int first = 0, last = record.width - 1;
      while (!(columns[first / 8] & (0x80 >> first % 8))) ++first;
      while (!(columns[last / 8] & (0x80 >> last % 8))) --last;
      g.xMin = first;
      g.xMax = last + 1;
    }
    if (g.character == U' ') spaceAdvance = g.advance;
    font.glyphs.push_back(g);
  }

  int pitch = 0;
  font.fixedPitch = font.glyphs.size() > 1;
  for (const SfntGlyph& g : font.glyphs) {
    if (g.code < 0) continue;
    if (pitch == 0) pitch = g.advance;
    if (g.advance != pitch) font.fixedPitch = false;
  }
  font.glyphs[0].advance = spaceAdvance > 0 ? spaceAdvance : MaxAdvance(font);
  return font;
}

SfntTable BuildHead(const SfntFont& font, int indexToLocFormat) {
  const Extent e = InkExtent(font);
  SfntBuffer b;
  b.U32(0x00010000);  // version
  b.U32(0x00010000);  // fontRevision 1.0
  b.U32(0);           // checkSumAdjustment, set when the file is assembled
  b.U32(0x5F0F3CF5);  // magicNumber
  // Baseline at y = 0, integer ppem.
  b.U16(0x0001 | 0x0008);
  b.U16(font.unitsPerEm);
  b.I64(SfntNow());  // created
  b.I64(SfntNow());  // modified
  b.I16(Units(font, e.xMin));
  b.I16(Units(font, e.yMin));
  b.I16(Units(font, e.xMax));
  b.I16(Units(font, e.yMax));
  b.U16(0);                                 // macStyle: regular
  b.U16(std::min(font.pixelSize, 0xFFFF));  // lowestRecPPEM
  b.I16(2);                                 // fontDirectionHint
  b.I16(indexToLocFormat);
  b.I16(0);  // glyphDataFormat
  return {"head", b.Take()};
}

SfntTable BuildHhea(const SfntFont& font) {
  const Extent e = InkExtent(font);
  SfntBuffer b;
  b.U32(0x00010000);
  b.I16(Units(font, font.ascent));
  b.I16(-Units(font, font.descent));
  b.I16(0);  // lineGap: the cell is the line
  b.U16(Units(font, MaxAdvance(font)));
  b.I16(Units(font, e.minLeft));
  b.I16(Units(font, e.minRight));
  b.I16(Units(font, e.maxExtent));
  b.I16(1);  // caretSlopeRise: upright
  b.I16(0);  // caretSlopeRun
  b.I16(0);  // caretOffset
  for (int i = 0; i < 4; ++i) b.I16(0);
  b.I16(0);  // metricDataFormat
  b.U16(static_cast<uint32_t>(font.glyphs.size()));
  return {"hhea", b.Take()};
}

SfntTable BuildHmtx(const SfntFont& font) {
  SfntBuffer b;
  for (const SfntGlyph& g : font.glyphs) {
    b.U16(Units(font, g.advance));
    b.I16(g.hasInk ? Units(font, g.xMin) : 0);
  }
  return {"hmtx", b.Take()};
}

SfntTable BuildOs2(const SfntFont& font) {
  const Extent e = InkExtent(font);
  const int em = font.unitsPerEm;
  int64_t widthSum = 0;
  int widthCount = 0;
  uint32_t firstChar = 0xFFFF, lastChar = 0;
  uint32_t unicodeRange[4] = {};
  // Blocks of the characters Windows-1252 reaches, with their range bits.
  struct Block {
    char32_t first, last;
    int bit;
  };
  static constexpr Block kBlocks[] = {
      {0x0000, 0x007F, 0}, {0x0080, 0x00FF, 1},  {0x0100, 0x017F, 2},  {0x0180, 0x024F, 3},
      {0x02B0, 0x02FF, 5}, {0x2000, 0x206F, 31}, {0x20A0, 0x20CF, 33}, {0x2100, 0x214F, 37},
  };
  for (const SfntGlyph& g : font.glyphs) {
    if (g.advance > 0) {
      widthSum += g.advance;
      ++widthCount;
    }
    if (g.code < 0) continue;
    firstChar = std::min<uint32_t>(firstChar, g.character);
    lastChar = std::max<uint32_t>(lastChar, g.character);
    for (const Block& block : kBlocks) {
      if (g.character >= block.first && g.character <= block.last) {
        unicodeRange[block.bit / 32] |= 1u << (block.bit % 32);
      }
    }
  }
  if (firstChar > lastChar) firstChar = lastChar = 0;
  const int avgWidth =
      widthCount ? static_cast<int>((widthSum * font.unitsPerPixel + widthCount / 2) / widthCount)
                 : 0;
  const int xHeight = InkTopOf(font, U'x');
  const int capHeight = InkTopOf(font, U'H');

  SfntBuffer b;
  b.U16(4);  // version
  b.I16(avgWidth);
  b.U16(400);                 // usWeightClass: regular
  b.U16(5);                   // usWidthClass: medium
  b.U16(0);                   // fsType: installable
  b.I16(em * 65 / 100);       // ySubscriptXSize
  b.I16(em * 60 / 100);       // ySubscriptYSize
  b.I16(0);                   // ySubscriptXOffset
  b.I16(em * 7 / 100);        // ySubscriptYOffset
  b.I16(em * 65 / 100);       // ySuperscriptXSize
  b.I16(em * 60 / 100);       // ySuperscriptYSize
  b.I16(0);                   // ySuperscriptXOffset
  b.I16(em * 48 / 100);       // ySuperscriptYOffset
  b.I16(font.unitsPerPixel);  // yStrikeoutSize: one pixel
  b.I16(Units(font, xHeight > 0 ? xHeight / 2 : font.ascent / 3));
  b.I16(0);                              // sFamilyClass
  for (int i = 0; i < 10; ++i) b.U8(0);  // panose: any
  for (uint32_t range : unicodeRange) b.U32(range);
  b.Tag("NONE");           // achVendID
  b.U16(0x0040 | 0x0080);  // fsSelection: REGULAR, USE_TYPO_METRICS
  b.U16(firstChar);
  b.U16(lastChar);
  b.I16(Units(font, font.ascent));    // sTypoAscender
  b.I16(-Units(font, font.descent));  // sTypoDescender
  b.I16(0);                           // sTypoLineGap
  b.U16(std::max(Units(font, font.ascent), e.any ? Units(font, e.yMax) : 0));
  b.U16(std::max(Units(font, font.descent), e.any ? -Units(font, e.yMin) : 0));
  b.U32(1);  // ulCodePageRange1: Latin 1 (1252)
  b.U32(0);
  b.I16(Units(font, xHeight));
  b.I16(Units(font, capHeight));
  b.U16(0);     // usDefaultChar: .notdef
  b.U16(0x20);  // usBreakChar
  b.U16(1);     // usMaxContext
  return {"OS/2", b.Take()};
}

SfntTable BuildName(const SfntFont& font) {
  const std::u32string unique =
      U"VUZeviv: " + font.family + U" " + Widen(std::to_string(font.pixelSize)) + U"px";
  const std::pair<int, std::u32string> records[] = {
      {1, font.family}, {2, U"Regular"},       {3, unique},
      {4, font.family}, {5, U"Version 1.000"}, {6, Widen(font.postScriptName)},
  };
  SfntBuffer strings;
  SfntBuffer b;
  b.U16(0);  // format
  b.U16(std::size(records));
  b.U16(6 + 12 * std::size(records));
  for (const auto& [id, text] : records) {
    const size_t start = strings.size();
    for (char32_t ch : text) {
      if (ch >= 0x10000) {
        const char32_t v = ch - 0x10000;
        strings.U16(0xD800 + (v >> 10));
        strings.U16(0xDC00 + (v & 0x3FF));
      } else {
        strings.U16(ch);
      }
    }
    b.U16(3);      // platform: Windows
    b.U16(1);      // encoding: Unicode BMP (UTF-16BE)
    b.U16(0x409);  // language: English (United States)
    b.U16(id);
    b.U16(static_cast<uint32_t>(strings.size() - start));
    b.U16(static_cast<uint32_t>(start));
  }
  b.Append(strings.bytes());
  return {"name", b.Take()};
}

SfntTable BuildCmap(const SfntFont& font) {
  std::map<char32_t, int> glyphOf;
  for (size_t i = 1; i < font.glyphs.size(); ++i) glyphOf[font.glyphs[i].character] = int(i);
  // Runs of consecutive characters on consecutive glyphs share a segment.
  struct Segment {
    uint32_t start, end;
    int delta;
  };
  std::vector<Segment> segments;
  for (const auto& [ch, glyph] : glyphOf) {
    const int delta = glyph - static_cast<int>(ch);
    if (!segments.empty() && segments.back().end + 1 == ch && segments.back().delta == delta) {
      segments.back().end = ch;
    } else {
      segments.push_back({static_cast<uint32_t>(ch), static_cast<uint32_t>(ch), delta});
    }
  }
  segments.push_back({0xFFFF, 0xFFFF, 1});  // the required last segment, to .notdef

  const uint32_t segCount = static_cast<uint32_t>(segments.size());
  uint32_t entrySelector = 0;
  while ((2u << entrySelector) <= segCount) ++entrySelector;
  const uint32_t searchRange = 2u << entrySelector;
  SfntBuffer sub;
  sub.U16(4);
  sub.U16(16 + 8 * segCount);  // length
  sub.U16(0);                  // language
  sub.U16(segCount * 2);
  sub.U16(searchRange);
  sub.U16(entrySelector);
  sub.U16(segCount * 2 - searchRange);
  for (const Segment& s : segments) sub.U16(s.end);
  sub.U16(0);  // reservedPad
  for (const Segment& s : segments) sub.U16(s.start);
  for (const Segment& s : segments) sub.I16(s.delta);
  for (size_t i = 0; i < segments.size(); ++i) sub.U16(0);  // idRangeOffset

  SfntBuffer b;
  b.U16(0);  // version
  b.U16(2);
  // Unicode BMP and Windows Unicode BMP share the one subtable.
  b.U16(0), b.U16(3), b.U32(4 + 2 * 8);
  b.U16(3), b.U16(1), b.U32(4 + 2 * 8);
  b.Append(sub.bytes());
  return {"cmap", b.Take()};
}

SfntTable BuildPost(const SfntFont& font) {
  SfntBuffer b;
  b.U32(0x00030000);                                  // no glyph names
  b.U32(0);                                           // italicAngle
  b.I16(font.descent > 0 ? -font.unitsPerPixel : 0);  // underlinePosition
  b.I16(font.unitsPerPixel);                          // underlineThickness: one pixel
  b.U32(font.fixedPitch ? 1 : 0);
  for (int i = 0; i < 4; ++i) b.U32(0);  // memory use when downloaded
  return {"post", b.Take()};
}

std::vector<SfntTable> BuildCommonTables(const SfntFont& font, int indexToLocFormat,
                                         SfntTable maxp) {
  std::vector<SfntTable> tables;
  tables.push_back(BuildHead(font, indexToLocFormat));
  tables.push_back(BuildHhea(font));
  tables.push_back(BuildHmtx(font));
  tables.push_back(std::move(maxp));
  tables.push_back(BuildOs2(font));
  tables.push_back(BuildName(font));
  tables.push_back(BuildCmap(font));
  tables.push_back(BuildPost(font));
  return tables;
}

}  // namespace vz
