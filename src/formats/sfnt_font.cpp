/*
 * Turns a BitmapFont into the description of an sfnt font and builds its shared tables.
 * DescribeSfntFont picks the line metrics, the pixel size and a power-of-two scale of font units
 * per pixel. It puts a blank .notdef first unless the font has its own, assigns characters through
 * CharacterSource, and derives the names and style. Each SfntGlyph points into the source font,
 * which must outlive it. The Build functions read that SfntFont to write head, hhea, hmtx, OS/2,
 * name, cmap and post, and BuildCommonTables gathers them with a maxp the caller makes. SfntLosses
 * reports glyphs past the sfnt limit, and glyphs with ink that no character reaches.
 */
#include "formats/sfnt_font.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <utility>

#include "formats/sfnt_charset.h"
#include "model/cp1252.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

constexpr char kDefaultFamily[] = "VUZeviv Font";
// Characters; keep the name table far below 64 KB.
constexpr size_t kMaxFamilyLength = 200;
constexpr size_t kMaxCopyrightLength = 2000;

// Bytes as UTF-8 characters; false when they are not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::u32string& out) {
  // Overlong forms are refused: C0 80 decodes to 0, below the 0x80 a 2-byte form must reach, so it
  // fails.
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
    // The lead byte needs all its continuation bytes; a sequence cut off at the end fails.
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

// Each byte becomes the character of the same value, so only ASCII text comes out unchanged.
std::u32string Widen(const std::string& ascii) {
  return std::u32string(ascii.begin(), ascii.end());
}

// Text as characters: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252. Control characters are dropped, the ends trimmed.
std::u32string DecodeText(const std::string& text, size_t limit) {
  std::u32string chars;
  // Invalid UTF-8 anywhere makes every byte be read as Windows-1252, and the partial UTF-8 result
  // is thrown away.
  if (!DecodeUtf8(text, chars)) {
    chars.clear();
    for (char c : text) chars.push_back(Cp1252ToUnicode(static_cast<uint8_t>(c)));
  }
  std::u32string kept;
  for (char32_t ch : chars) {
    // C0 and C1 controls and DEL are dropped before the limit applies. Trimming happens after the
    // cut, so a cut result can end shorter than limit.
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) continue;
    if (kept.size() < limit) kept.push_back(ch);
  }
  while (!kept.empty() && kept.back() == U' ') kept.pop_back();
  while (!kept.empty() && kept.front() == U' ') kept.erase(kept.begin());
  return kept;
}

// Also strips spaces and hyphens, so "Semi-Bold" and "semi bold" both become "semibold".
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '-'; }),
             text.end());
  return text;
}

// The OS/2 weight class of an XLFD weight word, and the word a style name uses.
std::pair<int, std::string> WeightOf(const std::string& word) {
  const std::string w = Lower(word);
  if (w == "thin" || w == "hairline") return {100, "Thin"};
  if (w == "extralight" || w == "ultralight") return {200, "ExtraLight"};
  if (w == "light") return {300, "Light"};
  if (w == "demibold" || w == "semibold" || w == "demi") return {600, "SemiBold"};
  if (w == "bold") return {700, "Bold"};
  if (w == "extrabold" || w == "ultrabold") return {800, "ExtraBold"};
  if (w == "black" || w == "heavy" || w == "extrablack" || w == "ultrablack") return {900, "Black"};
  // X calls the normal weight "medium"; "regular", "book", "normal" and none are the same.
  return {400, ""};
}

// PostScript names allow printable ASCII except these, and no spaces.
std::string PostScriptPart(const std::u32string& text) {
  std::string name;
  for (char32_t ch : text) {
    // Space, control characters and everything from DEL up are skipped, not replaced.
    if (ch <= 32 || ch >= 127) continue;
    if (std::u32string_view(U"[](){}<>/%").find(ch) != std::u32string_view::npos) continue;
    name.push_back(static_cast<char>(ch));
  }
  return name;
}

// A glyph name a post table may carry: letters, digits, '.', '_', at most 63
// characters, not starting with a digit or (but for .notdef) a period.
bool ValidGlyphName(const std::string& name) {
  if (name.empty() || name.size() > 63) return false;
  if (std::isdigit(static_cast<unsigned char>(name[0])) || (name[0] == '.' && name != ".notdef"))
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
}

// "uni" plus four hex digits inside the BMP, "u" plus five or more beyond it: U+1F600 gives
// u1F600.
std::string NameForCharacter(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, ch <= 0xFFFF ? "uni%04X" : "u%05X", static_cast<unsigned>(ch));
  return text;
}

// Seconds from 1904-01-01 to now, as 'head' dates count.
int64_t SfntNow() {
  return static_cast<int64_t>(std::time(nullptr)) + 2082844800;
}

// Every pixel value becomes unitsPerPixel font units. DescribeSfntFont chooses the scale so reach
// times it stays within 32767. Reach covers ascent, descent, advances and ink.
int Units(const SfntFont& font, int pixels) {
  return pixels * font.unitsPerPixel;
}

// Ink bounds over all glyphs with ink, in pixels, plus the smallest left and right side bearings
// and the largest right ink edge. When any is false, no glyph has ink and every field stays 0.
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
      // The first glyph with ink seeds every field, so the zero start values never pull a minimum
      // or maximum.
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

// Largest advance of any glyph, the .notdef included; 0 when there are no glyphs.
int MaxAdvance(const SfntFont& font) {
  int most = 0;
  for (const SfntGlyph& g : font.glyphs) most = std::max(most, g.advance);
  return most;
}

// The top of the ink of the glyph for `ch`, in pixels; 0 when there is none.
int InkTopOf(const SfntFont& font, char32_t ch) {
  // Glyph order decides: the first glyph with ink that lists ch wins.
  for (const SfntGlyph& g : font.glyphs) {
    if (g.hasInk && std::find(g.characters.begin(), g.characters.end(), ch) != g.characters.end())
      return g.yMax;
  }
  return 0;
}

// Where the cmap takes a glyph's characters from: its own code points, else
// its encoding when the font is Unicode or its charset has a Unicode map.
class CharacterSource {
 public:
  // The charset table is looked up once per font, and only for a font that is not Unicode.
  explicit CharacterSource(const BitmapFont& font) : unicode_(font.IsUnicode()) {
    if (!unicode_) table_ = SingleByteCharset(font.charsetRegistry, font.charsetEncoding);
  }
  // A glyph's own code points come first, all of them. Else its encoding is taken as a Unicode
  // value, or for encodings 0 to 255 the charset's character. Duplicates collapse and the first
  // occurrence is kept. A non-Unicode glyph with encoding 0xA4 gets whatever the charset table
  // gives byte 0xA4, or nothing when the entry is -1.
  std::vector<char32_t> Of(const Glyph& glyph) const {
    std::vector<char32_t> out;
    const auto add = [&](char32_t ch) {
      // Surrogates and U+FFFF have no place in a cmap.
      if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFF) return;
      if (std::find(out.begin(), out.end(), ch) == out.end()) out.push_back(ch);
    };
    if (!glyph.codePoints.empty()) {
      for (char32_t ch : glyph.codePoints) add(ch);
    } else if (unicode_ && glyph.encoding >= 0) {
      add(static_cast<char32_t>(glyph.encoding));
    } else if (table_ && glyph.encoding >= 0 && glyph.encoding < 256 &&
               (*table_)[static_cast<size_t>(glyph.encoding)] >= 0) {
      add(static_cast<char32_t>((*table_)[static_cast<size_t>(glyph.encoding)]));
    }
    return out;
  }

 private:
  bool unicode_;
  std::optional<std::array<int32_t, 256>> table_;
};

// Label for loss lines: the first character, else the encoding, else the name or "unnamed". The
// buffer cuts names longer than 31 bytes.
std::string CodeOf(const Glyph& glyph) {
  char text[32];
  if (!glyph.codePoints.empty()) {
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.codePoints[0]));
  } else if (glyph.encoding >= 0) {
    std::snprintf(text, sizeof text, "code %d", glyph.encoding);
  } else {
    std::snprintf(text, sizeof text, "%s", glyph.name.empty() ? "unnamed" : glyph.name.c_str());
  }
  return text;
}

// "N glyphs WHAT: A, B, C ..." for the first few.
std::string CountLine(size_t count, const std::string& what,
                      const std::vector<std::string>& first) {
  // A trailing " ..." shows that count exceeds the labels given. Count 5, what "x" and labels A,
  // B, C give "5 glyphs x: A, B, C ...".
  std::string line = std::to_string(count) + (count == 1 ? " glyph " : " glyphs ") + what + ":";
  for (size_t i = 0; i < first.size(); ++i) line += (i ? ", " : " ") + first[i];
  if (count > first.size()) line += " ...";
  return line;
}

}  // namespace

// (x, y) is in sfnt pixels, with y counted up from the baseline. It maps to bitmap column x -
// xOffset and row height - 1 - (y - yOffset), counted from the top. With height 16 and yOffset -4,
// y = 0 is row 11. A glyph without a source has no ink.
bool SfntGlyph::Ink(int x, int y) const {
  if (source == nullptr) return false;
  const Bitmap& b = source->bitmap;
  const int column = x - source->xOffset;
  const int row = b.height - 1 - (y - source->yOffset);
  return column >= 0 && column < b.width && row >= 0 && row < b.height && b.Ink(column, row);
}

BitmapFont ZvkFontForSfnt(const FontModel& model, const FontProperties& properties) {
  BitmapFont font = FontFromZvk(model, properties);
  // Drops glyphs that neither move the pen nor have ink.
  std::erase_if(font.glyphs, [](const Glyph& g) { return g.advance == 0 && !g.bitmap.HasInk(); });
  return font;
}

std::vector<std::string> SfntLosses(const BitmapFont& font) {
  std::vector<std::string> lines;
  // The +1 leaves room for the .notdef slot, the same cap DescribeSfntFont uses. Source glyphs
  // from index kMaxSfntGlyphs - 1 on are left out.
  if (font.glyphs.size() + 1 > kMaxSfntGlyphs) {
    std::vector<std::string> first;
    const size_t count = font.glyphs.size() + 1 - kMaxSfntGlyphs;
    for (size_t i = kMaxSfntGlyphs - 1; i < font.glyphs.size() && first.size() < 3; ++i)
      first.push_back(CodeOf(font.glyphs[i]));
    lines.push_back(CountLine(count, "beyond the 65,535 an sfnt font holds", first));
  }
  // Glyphs of ink the font places at a code no Unicode character stands for
  // (a charset without a Unicode map): kept, but no character reaches them.
  const CharacterSource characters(font);
  size_t unmapped = 0;
  std::vector<std::string> first;
  for (const Glyph& glyph : font.glyphs) {
    // Only glyphs with an encoding and ink but no character count; glyphs without an encoding are
    // not expected to map.
    if (glyph.encoding < 0 || !characters.Of(glyph).empty() || !glyph.bitmap.HasInk()) continue;
    if (++unmapped <= 3) first.push_back(CodeOf(glyph));
  }
  if (unmapped > 0) {
    const std::string charset = font.charsetRegistry.empty()
                                    ? std::string("an unnamed charset")
                                    : font.charsetRegistry + "-" + font.charsetEncoding;
    lines.push_back(CountLine(
        unmapped, "of " + charset + " have no Unicode character and stay without one (unmapped)",
        first));
  }
  return lines;
}

// Fails only when the pixel size exceeds 16384, or when ink or an advance reaches more than 32767
// pixels from the origin. Otherwise it fills in what the Build functions read.
Result<SfntFont> DescribeSfntFont(const BitmapFont& source) {
  SfntFont font;
  const auto refuse = [](const std::string& why) { return Fail(why); };
  // At most kMaxSfntGlyphs - 1 source glyphs, so a .notdef put first still fits.
  const size_t count = std::min(source.glyphs.size(), kMaxSfntGlyphs - 1);

  // Line metrics from the font; from the glyphs only when it has none.
  font.ascent = std::max(0, source.ascent);
  font.descent = std::max(0, source.descent);
  int tallest = 0;
  // With no line from the font, ascent is the highest bitmap top and descent the deepest bitmap
  // bottom, over bitmaps with rows. Whole bitmaps count here, not just their ink, and neither
  // value drops below 0.
  if (font.ascent == 0 && font.descent == 0) {
    for (size_t i = 0; i < count; ++i) {
      const Glyph& g = source.glyphs[i];
      if (g.bitmap.height == 0) continue;
      font.ascent = std::max(font.ascent, g.yOffset + g.bitmap.height);
      font.descent = std::max(font.descent, -g.yOffset);
    }
  }
  for (size_t i = 0; i < count; ++i) tallest = std::max(tallest, source.glyphs[i].bitmap.height);
  // Pixel size is the font's own, else ascent + descent, else the tallest bitmap, and at least 1.
  // Ascent 12 and descent 4 with no pixel size give 16.
  font.pixelSize = source.pixelSize > 0             ? source.pixelSize
                   : font.ascent + font.descent > 0 ? font.ascent + font.descent
                                                    : std::max(1, tallest);
  if (font.pixelSize > 16384) {
    return refuse("The font's pixel size " + std::to_string(font.pixelSize) +
                  " is beyond what an sfnt font can hold (16384).");
  }

  const CharacterSource characters(source);
  const bool named = std::any_of(source.glyphs.begin(), source.glyphs.begin() + count,
                                 [](const Glyph& g) { return !g.name.empty(); });
  // A font read from an sfnt brings its own .notdef first; others get a blank one.
  // (A blank one stays a glyph of its own: readers pass over a blank glyph 0.)
  const bool ownNotdef = count > 0 && source.glyphs[0].name == ".notdef" &&
                         characters.Of(source.glyphs[0]).empty() &&
                         source.glyphs[0].bitmap.HasInk();
  font.glyphs.reserve(count + 1);
  if (!ownNotdef) {
    SfntGlyph notdef;
    notdef.name = ".notdef";
    font.glyphs.push_back(notdef);
  }
  int reach = std::max(font.ascent, font.descent);  // the farthest pixel from the origin
  for (size_t i = 0; i < count; ++i) {
    const Glyph& glyph = source.glyphs[i];
    SfntGlyph g;
    // Points into source.glyphs; the result is usable only while that font lives unchanged.
    g.source = &glyph;
    g.advance = std::max(0, glyph.advance);
    g.characters = characters.Of(glyph);
    if (const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox()) {
      g.hasInk = true;
      g.xMin = glyph.xOffset + box->left;
      g.xMax = glyph.xOffset + box->right;
      // Ink box in y-up pixels. With yOffset -2, height 12, box->top 1 and box->bottom 10, yMax is
      // 9 and yMin is 0.
      g.yMax = glyph.yOffset + glyph.bitmap.height - box->top;
      g.yMin = glyph.yOffset + glyph.bitmap.height - box->bottom;
      reach =
          std::max({reach, std::abs(g.xMin), std::abs(g.xMax), std::abs(g.yMin), std::abs(g.yMax)});
    }
    // Advances count toward reach too, since hmtx stores them in the same units.
    reach = std::max(reach, g.advance);
    // Names as the font has them (duplicates too); made up only where one is missing.
    if (named) {
      g.name = ValidGlyphName(glyph.name) ? glyph.name
               : !g.characters.empty()    ? NameForCharacter(g.characters[0])
                                          : "glyph" + std::to_string(i + 1);
    }
    font.glyphs.push_back(std::move(g));
  }

  // A power of two keeps FreeType's scaling exact; the em stays near 2048 and
  // every coordinate within 16 bits.
  if (reach > 32767) {
    return refuse("A glyph of the font reaches " + std::to_string(reach) +
                  " pixels from its origin, beyond what an sfnt font can hold (32767).");
  }
  font.unitsPerPixel = 1;
  // Doubles the scale while it stays below 128, the em within 2048 and reach within 16 bits. Pixel
  // size 24 stops at 64 (em 1536), since 128 would need 3072. Pixel size 16 with reach 20 reaches
  // 128 (em 2048).
  while (font.unitsPerPixel < 128 && font.pixelSize * font.unitsPerPixel * 2 <= 2048 &&
         reach * font.unitsPerPixel * 2 <= 32767) {
    font.unitsPerPixel *= 2;
  }
  // Units per em never fall below 16, even when a large reach holds the scale at 1 for a small
  // pixel size.
  font.unitsPerEm = std::max(16, font.pixelSize * font.unitsPerPixel);

  // Monospaced: every glyph that moves the pen moves it as far.
  int pitch = 0;
  font.fixedPitch = true;
  int spaceAdvance = -1;
  // Only source glyphs that move the pen count, and the first one sets the pitch. When none moves
  // it, pitch stays 0 and the font is not monospaced.
  for (const SfntGlyph& g : font.glyphs) {
    if (g.source == nullptr || g.advance == 0) continue;
    if (pitch == 0) pitch = g.advance;
    if (g.advance != pitch) font.fixedPitch = false;
    if (spaceAdvance < 0 &&
        std::find(g.characters.begin(), g.characters.end(), U' ') != g.characters.end())
      spaceAdvance = g.advance;
  }
  if (pitch == 0) font.fixedPitch = false;
  // The added .notdef advances by the pitch in a monospaced font, else by the space's advance,
  // else by the widest advance.
  if (!ownNotdef) {
    font.glyphs[0].advance = font.fixedPitch    ? pitch
                             : spaceAdvance > 0 ? spaceAdvance
                                                : MaxAdvance(font);
  }
  font.glyphNames = named;

  // Names and style.
  font.family = DecodeText(source.family, kMaxFamilyLength);
  if (font.family.empty()) font.family = Widen(kDefaultFamily);
  font.copyright = DecodeText(source.copyright, kMaxCopyrightLength);
  const auto [weightClass, weightWord] = WeightOf(source.weight);
  font.weightClass = weightClass;
  const std::string slant = Lower(source.slant);
  // Slant letters after lowering: i and o, and their reverse forms ri and ro, are italic; o and ro
  // are also oblique.
  font.italic = slant == "i" || slant == "o" || slant == "ri" || slant == "ro";
  font.oblique = slant == "o" || slant == "ro";
  const bool bold = weightClass == 700;
  // Only weight 700 counts as bold in the four-style name. SemiBold or Black fall to Regular or
  // Italic here, and the full style keeps their weight word.
  font.ribbiStyle = bold && font.italic ? U"Bold Italic"
                    : bold              ? U"Bold"
                    : font.italic       ? U"Italic"
                                        : U"Regular";
  // Weight word first, then Italic or Oblique. Demibold with o gives "SemiBold Oblique"; medium
  // with r gives "Regular".
  std::string style = weightWord;
  if (font.italic)
    style += std::string(style.empty() ? "" : " ") + (font.oblique ? "Oblique" : "Italic");
  font.style = style.empty() ? U"Regular" : Widen(style);
  std::string ps = PostScriptPart(font.family);
  if (ps.empty()) ps = "VUZevivFont";
  const std::string psStyle = PostScriptPart(font.style);
  // At most 63 characters: the family part is cut to 62 minus the style's length, then "-" and the
  // style follow. Family "My Font" in Bold gives "MyFont-Bold".
  font.postScriptName = ps.substr(0, 62 - psStyle.size()) + "-" + psStyle;
  return font;
}

// Builds head with the baseline at y = 0 and the ink bounds in font units. The zero checksum
// adjustment is left for AssembleSfnt to patch.
SfntTable BuildHead(const SfntFont& font, int indexToLocFormat) {
  const Extent e = InkExtent(font);
  SfntBuffer b;
  b.U32(0x00010000);  // version
  b.U32(0x00010000);  // fontRevision 1.0
  b.U32(0);           // checkSumAdjustment, set when the file is assembled
  b.U32(0x5F0F3CF5);  // magicNumber
  // Baseline at y = 0, left sidebearing point at x = 0, integer ppem.
  b.U16(0x0001 | 0x0002 | 0x0008);
  b.U16(font.unitsPerEm);
  // Created and modified both take the moment of building, so the bytes differ from run to run.
  b.I64(SfntNow());  // created
  b.I64(SfntNow());  // modified
  b.I16(Units(font, e.xMin));
  b.I16(Units(font, e.yMin));
  b.I16(Units(font, e.xMax));
  b.I16(Units(font, e.yMax));
  b.U16((font.weightClass == 700 ? 1 : 0) | (font.italic ? 2 : 0));  // macStyle
  // The font's own pixel size is the smallest recommended size, capped to 16 bits.
  b.U16(std::min(font.pixelSize, 0xFFFF));                           // lowestRecPPEM
  b.I16(2);                                                          // fontDirectionHint
  // The caller passes the loca format, since it depends on the glyph data built elsewhere.
  b.I16(indexToLocFormat);
  b.I16(0);  // glyphDataFormat
  return {"head", b.Take()};
}

// The ascender and descender are the cell's, with the descender negative. The bearings and extent
// come from InkExtent and are 0 when no glyph has ink.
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
  // Every glyph gets a full metric, matching the one pair per glyph that BuildHmtx writes.
  b.U16(static_cast<uint32_t>(font.glyphs.size()));
  return {"hhea", b.Take()};
}

// One advance and left bearing per glyph, in glyph order. A glyph without ink gets bearing 0.
SfntTable BuildHmtx(const SfntFont& font) {
  SfntBuffer b;
  for (const SfntGlyph& g : font.glyphs) {
    b.U16(Units(font, g.advance));
    b.I16(g.hasInk ? Units(font, g.xMin) : 0);
  }
  return {"hmtx", b.Take()};
}

// Builds OS/2 version 4. One pass over the glyphs gathers the average advance, the first and last
// character, and the Unicode range bits; the rest is the cell, the ink, the weight and the style.
SfntTable BuildOs2(const SfntFont& font) {
  const Extent e = InkExtent(font);
  const int em = font.unitsPerEm;
  int64_t widthSum = 0;
  int widthCount = 0;
  uint32_t firstChar = 0xFFFF, lastChar = 0;
  uint32_t unicodeRange[4] = {};
  struct Block {
    char32_t first, last;
    int bit;
  };
  // Character ranges paired with ulUnicodeRange bit numbers. A character sets the bit of each
  // range that holds it.
  static constexpr Block kBlocks[] = {
      {0x0000, 0x007F, 0},  {0x0080, 0x00FF, 1},  {0x0100, 0x017F, 2},     {0x0180, 0x024F, 3},
      {0x0250, 0x02AF, 4},  {0x02B0, 0x02FF, 5},  {0x0300, 0x036F, 6},     {0x0370, 0x03FF, 7},
      {0x0400, 0x052F, 9},  {0x0530, 0x058F, 10}, {0x0590, 0x05FF, 11},    {0x0600, 0x06FF, 13},
      {0x0E00, 0x0E7F, 24}, {0x1E00, 0x1EFF, 29}, {0x1F00, 0x1FFF, 30},    {0x2000, 0x206F, 31},
      {0x2070, 0x209F, 32}, {0x20A0, 0x20CF, 33}, {0x2100, 0x214F, 35},    {0x2150, 0x218F, 36},
      {0x2190, 0x21FF, 37}, {0x2200, 0x22FF, 38}, {0x2300, 0x23FF, 39},    {0x2400, 0x243F, 40},
      {0x2440, 0x245F, 41}, {0x2460, 0x24FF, 42}, {0x2500, 0x257F, 43},    {0x2580, 0x259F, 44},
      {0x25A0, 0x25FF, 45}, {0x2600, 0x26FF, 46}, {0x2700, 0x27BF, 47},    {0x3000, 0x303F, 48},
      {0x3040, 0x309F, 49}, {0x30A0, 0x30FF, 50}, {0x4E00, 0x9FFF, 59},    {0xE000, 0xF8FF, 60},
      {0xFB00, 0xFB4F, 62}, {0xFF00, 0xFFEF, 68}, {0x10000, 0x10FFFF, 57},
  };
  for (const SfntGlyph& g : font.glyphs) {
    if (g.advance > 0) {
      widthSum += g.advance;
      ++widthCount;
    }
    for (char32_t ch : g.characters) {
      firstChar = std::min<uint32_t>(firstChar, ch);
      lastChar = std::max<uint32_t>(lastChar, ch);
      for (const Block& block : kBlocks) {
        if (ch >= block.first && ch <= block.last)
          unicodeRange[block.bit / 32] |= 1u << (block.bit % 32);
      }
    }
  }
  // Without characters, first and last are both 0. The last is capped at 0xFFFF because the fields
  // hold 16 bits.
  if (firstChar > lastChar) firstChar = lastChar = 0;
  lastChar = std::min<uint32_t>(lastChar, 0xFFFF);
  // Mean advance of the glyphs that move the pen, .notdef included, in font units and rounded half
  // up. Advances 8, 8 and 9 at 128 units per pixel give (3200 + 1) / 3 = 1067.
  const int avgWidth =
      widthCount ? static_cast<int>((widthSum * font.unitsPerPixel + widthCount / 2) / widthCount)
                 : 0;
  // x-height and cap height are the ink tops of 'x' and 'H', 0 when the font has no such glyph.
  const int xHeight = InkTopOf(font, U'x');
  const int capHeight = InkTopOf(font, U'H');

  SfntBuffer b;
  b.U16(4);  // version
  b.I16(avgWidth);
  b.U16(font.weightClass);
  b.U16(5);                   // usWidthClass: medium
  b.U16(0);                   // fsType: installable
  // Sub- and superscript sizes and offsets are fixed fractions of the em: for em 2048 the sizes
  // are 1331 by 1228.
  b.I16(em * 65 / 100);       // ySubscriptXSize
  b.I16(em * 60 / 100);       // ySubscriptYSize
  b.I16(0);                   // ySubscriptXOffset
  b.I16(em * 7 / 100);        // ySubscriptYOffset
  b.I16(em * 65 / 100);       // ySuperscriptXSize
  b.I16(em * 60 / 100);       // ySuperscriptYSize
  b.I16(0);                   // ySuperscriptXOffset
  b.I16(em * 48 / 100);       // ySuperscriptYOffset
  b.I16(font.unitsPerPixel);  // yStrikeoutSize: one pixel
  // Strikeout position is half the x-height, or a third of the ascent when there is no 'x'.
  b.I16(Units(font, xHeight > 0 ? xHeight / 2 : font.ascent / 3));
  b.I16(0);  // sFamilyClass
  // panose: Latin text, its weight, and monospaced when it is.
  const uint8_t panoseWeight = static_cast<uint8_t>(std::clamp(font.weightClass / 100 + 1, 2, 11));
  const uint8_t panose[10] = {
      2, 0, panoseWeight, static_cast<uint8_t>(font.fixedPitch ? 9 : 0), 0, 0, 0, 0, 0, 0};
  for (uint8_t byte : panose) b.U8(byte);
  for (uint32_t range : unicodeRange) b.U32(range);
  b.Tag("NONE");                // achVendID
  // fsSelection also sets italic, bold and oblique as the style has them.
  uint32_t selection = 0x0080;  // USE_TYPO_METRICS
  if (font.italic) selection |= 0x0001;
  if (font.weightClass == 700) selection |= 0x0020;
  // REGULAR is set only for upright weight 400.
  if (!font.italic && font.weightClass == 400) selection |= 0x0040;  // REGULAR
  if (font.oblique) selection |= 0x0200;
  b.U16(selection);
  b.U16(firstChar);
  b.U16(lastChar);
  b.I16(Units(font, font.ascent));    // sTypoAscender
  b.I16(-Units(font, font.descent));  // sTypoDescender
  b.I16(0);                           // sTypoLineGap
  // Windows ascent and descent are the larger of the cell's values and the highest or deepest ink.
  b.U16(std::max(Units(font, font.ascent), e.any ? Units(font, e.yMax) : 0));
  b.U16(std::max(Units(font, font.descent), e.any ? -Units(font, e.yMin) : 0));
  b.U32(unicodeRange[0] & 1 ? 1 : 0);  // ulCodePageRange1: Latin 1 with ASCII
  b.U32(0);
  b.I16(Units(font, xHeight));
  b.I16(Units(font, capHeight));
  b.U16(0);     // usDefaultChar: .notdef
  b.U16(0x20);  // usBreakChar
  b.U16(1);     // usMaxContext
  return {"OS/2", b.Take()};
}

// Builds name records for the Windows platform only, in UTF-16BE with US English as the language.
SfntTable BuildName(const SfntFont& font) {
  // True when the style is one of Regular, Bold, Italic or Bold Italic.
  const bool ribbi = font.style == font.ribbiStyle;
  // A style outside Regular/Bold/Italic/Bold Italic goes into the family of
  // ID 1, and whole into the typographic names (IDs 16, 17).
  std::u32string legacyFamily = font.family;
  if (!ribbi) {
    std::u32string extra = font.style;
    // A trailing Italic or Oblique, with or without a space, is stripped so only the weight word
    // joins the ID 1 family. Family X in "SemiBold Italic" gives "X SemiBold".
    for (const std::u32string tail : {U" Italic", U" Oblique", U"Italic", U"Oblique"}) {
      if (extra.size() >= tail.size() &&
          extra.compare(extra.size() - tail.size(), tail.size(), tail) == 0) {
        extra.erase(extra.size() - tail.size());
        break;
      }
    }
    if (!extra.empty()) legacyFamily += U" " + extra;
  }
  const std::u32string full =
      font.style == U"Regular" ? font.family : font.family + U" " + font.style;
  const std::u32string unique =
      U"VUZeviv: " + full + U" " + Widen(std::to_string(font.pixelSize)) + U"px";
  std::vector<std::pair<int, std::u32string>> records;
  if (!font.copyright.empty()) records.push_back({0, font.copyright});
  records.push_back({1, legacyFamily});
  records.push_back({2, font.ribbiStyle});
  records.push_back({3, unique});
  records.push_back({4, full});
  records.push_back({5, U"Version 1.000"});
  records.push_back({6, Widen(font.postScriptName)});
  if (!ribbi) {
    records.push_back({16, font.family});
    records.push_back({17, font.style});
  }
  SfntBuffer strings;
  SfntBuffer b;
  b.U16(0);  // format
  b.U16(static_cast<uint32_t>(records.size()));
  // String storage starts after the 6-byte header and 12 bytes per record.
  b.U16(static_cast<uint32_t>(6 + 12 * records.size()));
  for (const auto& [id, text] : records) {
    const size_t start = strings.size();
    for (char32_t ch : text) {
      // Characters beyond the BMP become surrogate pairs: U+1F600 gives D83D DE00.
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
    b.U16(static_cast<uint32_t>(id));
    // Length and offset are in bytes within the string storage.
    b.U16(static_cast<uint32_t>(strings.size() - start));
    b.U16(static_cast<uint32_t>(start));
  }
  b.Append(strings.bytes());
  return {"name", b.Take()};
}

SfntTable BuildCmap(const SfntFont& font) {
  // Glyph 0 is skipped, so .notdef gets no character. The map keeps characters in ascending order.
  std::map<char32_t, uint32_t> glyphOf;  // the first glyph of a character wins
  for (size_t i = 1; i < font.glyphs.size(); ++i) {
    for (char32_t ch : font.glyphs[i].characters) glyphOf.emplace(ch, static_cast<uint32_t>(i));
  }
  // Runs of consecutive characters on consecutive glyphs.
  struct Run {
    uint32_t start, end, glyph;  // glyph of start
  };
  std::vector<Run> runs;
  // A run grows only when the character and the glyph index both go up by one. 'A' on 5 and 'B' on
  // 6 join; 'C' on 9 starts a new run.
  for (const auto& [ch, glyph] : glyphOf) {
    if (!runs.empty() && runs.back().end + 1 == ch &&
        runs.back().glyph + (ch - runs.back().start) == glyph) {
      runs.back().end = ch;
    } else {
      runs.push_back({static_cast<uint32_t>(ch), static_cast<uint32_t>(ch), glyph});
    }
  }

  // Format 4 for the BMP, as far as its 16-bit length reaches; format 12 for
  // everything when there is more.
  std::vector<Run> bmp;
  bool needFull = false;
  for (const Run& run : runs) {
    // Format 4 stops at the first run that starts past 0xFFFE. A run crossing that point is cut
    // there, and the rest appears only in format 12.
    if (run.start > 0xFFFE) {
      needFull = true;
      break;
    }
    Run part = run;
    if (part.end > 0xFFFE) {
      part.end = 0xFFFE;
      needFull = true;
    }
    // This run plus the final segment must keep the format 4 length within 16 bits. Otherwise
    // format 4 holds only what came before, and format 12 holds everything.
    if (16 + 8 * (bmp.size() + 2) > 0xFFFF) {
      needFull = true;
      break;
    }
    bmp.push_back(part);
  }
  bmp.push_back({0xFFFF, 0xFFFF, 0});  // the required last segment, to .notdef

  const uint32_t segCount = static_cast<uint32_t>(bmp.size());
  uint32_t entrySelector = 0;
  while ((2u << entrySelector) <= segCount) ++entrySelector;
  const uint32_t searchRange = 2u << entrySelector;
  SfntBuffer sub4;
  sub4.U16(4);
  sub4.U16(16 + 8 * segCount);  // length
  sub4.U16(0);                  // language
  sub4.U16(segCount * 2);
  sub4.U16(searchRange);
  sub4.U16(entrySelector);
  sub4.U16(segCount * 2 - searchRange);
  for (const Run& s : bmp) sub4.U16(s.end);
  sub4.U16(0);  // reservedPad
  for (const Run& s : bmp) sub4.U16(s.start);
  // With idRangeOffset 0, character c maps to c + idDelta modulo 65536, which is glyph + (c -
  // start).
  for (const Run& s : bmp) sub4.U16((s.glyph - s.start) & 0xFFFF);  // idDelta, modulo 65536
  for (size_t i = 0; i < bmp.size(); ++i) sub4.U16(0);              // idRangeOffset

  SfntBuffer sub12;
  if (needFull) {
    sub12.U16(12);
    sub12.U16(0);
    // Format 12 lists every run, BMP ones included, each as start, end and the glyph of start.
    sub12.U32(static_cast<uint32_t>(16 + 12 * runs.size()));
    sub12.U32(0);  // language
    sub12.U32(static_cast<uint32_t>(runs.size()));
    for (const Run& run : runs) {
      sub12.U32(run.start);
      sub12.U32(run.end);
      sub12.U32(run.glyph);
    }
  }

  SfntBuffer b;
  // Two records point at format 4, plus two at format 12 when it exists. Offsets count from the
  // cmap's start, past its 4-byte header and 8 bytes per record.
  const uint32_t records = needFull ? 4 : 2;
  const uint32_t at4 = 4 + 8 * records;
  const uint32_t at12 = at4 + static_cast<uint32_t>(sub4.size());
  b.U16(0);  // version
  b.U16(records);
  // Sorted by platform, then encoding.
  b.U16(0), b.U16(3), b.U32(at4);                  // Unicode BMP
  if (needFull) b.U16(0), b.U16(4), b.U32(at12);   // Unicode full
  b.U16(3), b.U16(1), b.U32(at4);                  // Windows Unicode BMP
  if (needFull) b.U16(3), b.U16(10), b.U32(at12);  // Windows Unicode full
  b.Append(sub4.bytes());
  b.Append(sub12.bytes());
  return {"cmap", b.Take()};
}

// Version 2 with names when the font has glyph names, else version 3 with none.
SfntTable BuildPost(const SfntFont& font) {
  const bool named = font.glyphNames;
  SfntBuffer b;
  b.U32(named ? 0x00020000 : 0x00030000);
  b.U32(0);                                           // italicAngle
  // The underline sits one pixel below the baseline when the font has a descent, else on it.
  b.I16(font.descent > 0 ? -font.unitsPerPixel : 0);  // underlinePosition
  b.I16(font.unitsPerPixel);                          // underlineThickness: one pixel
  b.U32(font.fixedPitch ? 1 : 0);
  for (int i = 0; i < 4; ++i) b.U32(0);  // memory use when downloaded
  if (named) {
    // .notdef is the standard name 0; every other name is our own.
    b.U16(static_cast<uint32_t>(font.glyphs.size()));
    // Own names take indices from 258 up, after the standard names. Then the names follow as
    // length-prefixed strings in glyph order, starting from glyph 1.
    uint32_t next = 258;
    for (size_t i = 0; i < font.glyphs.size(); ++i) b.U16(i == 0 ? 0 : next++);
    for (size_t i = 1; i < font.glyphs.size(); ++i) {
      const std::string& name = font.glyphs[i].name;
      b.U8(static_cast<uint32_t>(name.size()));
      for (char c : name) b.U8(static_cast<uint8_t>(c));
    }
  }
  return {"post", b.Take()};
}

// Builds every table except maxp and the glyph data; the caller supplies maxp and the loca format.
// The order here does not matter, since AssembleSfnt sorts the tables by tag.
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
