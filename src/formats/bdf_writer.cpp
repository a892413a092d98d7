// BDF 2.1 out of the font model: every glyph in the font's order with its
// name, encoding, widths, box and bitmap; every property in its place and
// every comment. A ZVK font is written as its glyphs' ink boxes on the
// baseline, with the properties X11 and the usual converters look for.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/encoders.h"
#include "formats/x11_properties.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

// bdftopcf reads lines into a buffer of 1024 bytes; a longer line is cut and
// its rest taken for the next line.
constexpr size_t kMaxLineBytes = 1020;
// Used when the font has no usable resolution.
constexpr int kDefaultResolution = 75;
// The largest font box our reader's check (and any sane consumer) takes.
constexpr int64_t kMaxFontBox = 4096;
// Bound for resolutions, pixel and point sizes. Anything outside 1..kMaxSize counts as unknown.
constexpr int kMaxSize = 10000;

// The file's text, built in one buffer: lines of words and decimal numbers.
class Writer {
 public:
  // Writes the parts one after another, then a line end.
  void Line(const auto&... parts) {
    Append(parts...);
    Put('\n');
  }
  // Each part goes to the Put overload that matches it. A char such as ' ' takes Put(char), the
  // non-template overload, so it is written as a character rather than as its number.
  void Append(const auto&... parts) { (Put(parts), ...); }
  // Grows the buffer without moving used_. The buffer may be larger than the text, and Take trims
  // it.
  void Reserve(size_t size) { text_.resize(std::max(text_.size(), used_ + size)); }
  // A bitmap row: two hexadecimal digits a byte.
  void HexRow(const uint8_t* bytes, int count) {
    // Digits are written in upper case: 0xA5 becomes "A5". Room for the whole row and its '\n' is
    // made once, and then the bytes are written straight in.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Ensure(static_cast<size_t>(count) * 2 + 1);
    uint8_t* at = text_.data() + used_;
    for (int i = 0; i < count; ++i) {
      *at++ = static_cast<uint8_t>(kDigits[bytes[i] >> 4]);
      *at++ = static_cast<uint8_t>(kDigits[bytes[i] & 0xF]);
    }
    *at++ = '\n';
    used_ = static_cast<size_t>(at - text_.data());
  }
  // Trims to the written text and moves it out. The writer is left empty.
  Bytes Take() {
    text_.resize(used_);
    return std::move(text_);
  }
  // The longest line and the word it starts with, for the refusal.
  std::pair<size_t, std::string> LongestLine() const {
    // The end of the text counts as a line end, and a line's length excludes its '\n'. On a tie
    // the first longest line is kept. Its word runs up to the first space.
    size_t longest = 0, start = 0, longestStart = 0;
    for (size_t i = 0; i <= used_; ++i) {
      if (i == used_ || text_[i] == '\n') {
        if (i - start > longest) longest = i - start, longestStart = start;
        start = i + 1;
      }
    }
    size_t wordEnd = longestStart;
    while (wordEnd < used_ && text_[wordEnd] != ' ' && text_[wordEnd] != '\n') ++wordEnd;
    return {longest, std::string(text_.begin() + static_cast<std::ptrdiff_t>(longestStart),
                                 text_.begin() + static_cast<std::ptrdiff_t>(wordEnd))};
  }

 private:
  void Ensure(size_t more) {
    // Doubles the buffer, or grows it to exactly what is needed when that is more, so repeated
    // small writes rarely reallocate.
    if (used_ + more > text_.size()) text_.resize(std::max(text_.size() * 2, used_ + more));
  }
  void Put(std::string_view text) {
    Ensure(text.size());
    std::memcpy(text_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Put(const char* text) { Put(std::string_view(text)); }
  void Put(const std::string& text) { Put(std::string_view(text)); }
  void Put(char c) {
    Ensure(1);
    text_[used_++] = static_cast<uint8_t>(c);
  }
  void Put(std::integral auto value) {
    // 24 bytes hold any 64-bit integer in decimal, sign included.
    Ensure(24);
    char* at = reinterpret_cast<char*>(text_.data() + used_);
    const auto [end, error] = std::to_chars(at, at + 24, value);
    used_ += static_cast<size_t>(end - at);
  }

  // Only the first used_ bytes are text. The rest is reserved room.
  Bytes text_;
  size_t used_ = 0;
};

// Text for one line of the file: no line end inside.
std::string OneLine(const std::string& text) {
  std::string out = text;
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

// A string property's value by the format's rule: in quotes, a quote inside doubled.
std::string Quoted(const std::string& text) {
  // Mirrors the reader's rule. He said "hi" becomes "He said ""hi""".
  std::string out = "\"";
  for (char c : OneLine(text)) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

bool IsInteger(const std::string& text) {
  long long value = 0;
  // The whole text must be one number with nothing around it. "+5", " 5" and "" are not integers.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A field of an XLFD name: none of its separators or wildcards.
std::string XlfdField(const std::string& text) {
  std::string out = OneLine(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    // These characters become spaces, so a field can neither add fields to the dash-separated name
    // nor act as a pattern.
    if (u < 0x20 || u == 0x7F || c == '-' || c == '*' || c == '?' || c == ',' || c == '"') c = ' ';
  }
  return out;
}

// Glyphs are written by their Unicode character when the font comes from a
// format without charsets (a console font) and has characters.
bool ByCodePoints(const BitmapFont& font) {
  return font.charsetRegistry.empty() && font.source.format != "bdf" &&
         font.source.format != "pcf" && font.HasCodePoints();
}

std::string GlyphName(const Glyph& glyph, size_t index, bool byCodePoints) {
  // A non-blank name is kept. Otherwise the first character names the glyph: U+0041 gives uni0041
  // and U+1F600 gives u1F600. Failing that, an encoded glyph in a charset font is char<encoding>,
  // and anything else is glyph<index>.
  const std::string name = OneLine(glyph.name);
  if (name.find_first_not_of(' ') != std::string::npos) return name;
  char text[24];
  if (!glyph.codePoints.empty()) {
    const auto ch = static_cast<unsigned>(glyph.codePoints[0]);
    std::snprintf(text, sizeof text, ch > 0xFFFF ? "u%05X" : "uni%04X", ch);
    return text;
  }
  if (!byCodePoints && glyph.encoding >= 0) return "char" + std::to_string(glyph.encoding);
  return "glyph" + std::to_string(index);
}

const FontProperty* Find(const std::vector<FontProperty>& properties, std::string_view name) {
  for (const FontProperty& property : properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

// Replaces the first property with that name, or appends one. Either way it is marked as a string,
// so it is written in quotes.
void Set(std::vector<FontProperty>& properties, const char* name, const std::string& value) {
  for (FontProperty& property : properties) {
    if (property.name == name) {
      property.value = value;
      property.isString = true;
      return;
    }
  }
  properties.push_back({name, value, true});
}

}  // namespace

std::vector<std::string> BdfLosses(const BitmapFont& font) {
  // A zvk font gives no losses here. Each kind of loss gives one line naming how many glyphs it
  // hits and the first three of them, as U+XXXX or #encoding.
  std::vector<std::string> lines;
  if (font.source.format == "zvk") return lines;
  size_t several = 0, sequences = 0;
  std::string severalFirst, sequencesFirst;
  for (const Glyph& glyph : font.glyphs) {
    char text[16];
    if (!glyph.codePoints.empty())
      std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.codePoints[0]));
    else
      std::snprintf(text, sizeof text, "#%d", glyph.encoding);
    if (ByCodePoints(font) && glyph.codePoints.size() > 1 && ++several <= 3)
      severalFirst += std::string(several > 1 ? ", " : "") + text;
    if (!glyph.sequences.empty() && ++sequences <= 3)
      sequencesFirst += std::string(sequences > 1 ? ", " : "") + text;
  }
  if (several > 0)
    lines.push_back(std::to_string(several) +
                    " glyphs serve more than one character; BDF keeps only the first: " +
                    severalFirst + (several > 3 ? " ..." : ""));
  if (sequences > 0)
    lines.push_back(std::to_string(sequences) +
                    " glyphs lose the character sequences they serve: " + sequencesFirst +
                    (sequences > 3 ? " ..." : ""));
  return lines;
}

Result<Bytes> WriteBdf(const BitmapFont& font) {
  // The view is marked as a bdf source, so the recursive call takes the ordinary path below and
  // does not recurse again.
  if (font.source.format == "zvk") {
    Result<BitmapFont> view = BdfViewOfZvk(font);
    if (!view) return view.error();
    return WriteBdf(*view);
  }
  if (std::string problem = CheckFont(font); !problem.empty())
    return Fail("The font cannot be written as BDF: " + problem + ".");
  if (font.ascent < 0 || font.descent < 0)
    return Fail("The font's ascent (" + std::to_string(font.ascent) + ") and descent (" +
                std::to_string(font.descent) +
                ") must not be below zero: BDF consumers take them for the lines' height.");
  const bool byCodePoints = ByCodePoints(font);
  std::vector<FontProperty> properties = XPropertiesOf(font);
  if (byCodePoints) {
    Set(properties, "CHARSET_REGISTRY", "ISO10646");
    Set(properties, "CHARSET_ENCODING", "1");
  }

  // The font's box holds every glyph's box.
  int64_t left = 0, bottom = 0, right = 0, top = 0;
  // Glyphs with an empty bitmap add to the advance sum but not to the box. With no inked glyph the
  // box stays 0 0 0 0. Two glyphs, 5x8 at (-1,-2) and 6x10 at (0,0), give left -1, bottom -2,
  // right 6 and top 10, written as FONTBOUNDINGBOX 7 12 -1 -2.
  bool any = false;
  int64_t advanceSum = 0;
  for (const Glyph& glyph : font.glyphs) {
    advanceSum += glyph.advance;
    if (glyph.bitmap.width == 0 || glyph.bitmap.height == 0) continue;
    const int64_t l = glyph.xOffset, b = glyph.yOffset;
    const int64_t r = l + glyph.bitmap.width, t = b + glyph.bitmap.height;
    if (!any) {
      left = l, bottom = b, right = r, top = t, any = true;
      continue;
    }
    left = std::min(left, l), bottom = std::min(bottom, b);
    right = std::max(right, r), top = std::max(top, t);
  }

  if (right - left > kMaxFontBox || top - bottom > kMaxFontBox)
    return Fail("The font's glyphs lie " + std::to_string(std::max(right - left, top - bottom)) +
                " pixels apart; BDF readers take a font box of at most " +
                std::to_string(kMaxFontBox) + " pixels.");

  // Returns the value when it lies in 1..kMaxSize and 0 otherwise, so the result also works as a
  // truth test.
  const auto known = [](int32_t value) { return value > 0 && value <= kMaxSize ? value : 0; };
  const int resolutionX = known(font.resolutionX) ? font.resolutionX : kDefaultResolution;
  // A missing vertical resolution takes the horizontal one.
  const int resolutionY = known(font.resolutionY) ? font.resolutionY : resolutionX;
  // Without a pixel size, the line height ascent + descent stands in, clamped to 1..kMaxSize.
  const int pixels =
      known(font.pixelSize)
          ? font.pixelSize
          : static_cast<int>(std::clamp<int64_t>(int64_t{font.ascent} + font.descent, 1, kMaxSize));
  // Decipoints at the vertical resolution. 16 pixels at 75 dpi give lround(16*720/75) =
  // lround(153.6) = 154.
  const int decipoints =
      known(font.pointSize)
          ? font.pointSize
          : std::max(1, static_cast<int>(std::lround(pixels * 720.0 / resolutionY)));

  std::string fontName = OneLine(font.fontName);
  if (fontName.empty()) {
    // An XLFD name from the font's fields.
    const auto text = [&](const char* name, const std::string& fallback) {
      const FontProperty* property = Find(properties, name);
      return XlfdField(property != nullptr && property->isString ? property->value : fallback);
    };
    // AVERAGE_WIDTH is in tenths of a pixel. Without a numeric property it is the mean advance
    // times ten: advances summing to 48 over 6 glyphs give 80.
    const FontProperty* average = Find(properties, "AVERAGE_WIDTH");
    const long averageWidth =
        average != nullptr && IsInteger(average->value)
            ? std::stol(average->value)
            : (font.glyphs.empty() ? 0
                                   : std::lround(static_cast<double>(advanceSum) * 10 /
                                                 static_cast<double>(font.glyphs.size())));
    // Fourteen fields in XLFD order. String properties fill the text fields and fall back to the
    // given defaults. The numeric fields come from the sizes worked out above.
    fontName = "-" + text("FOUNDRY", "") + "-" + text("FAMILY_NAME", "") + "-" +
               text("WEIGHT_NAME", "Medium") + "-" + text("SLANT", "R") + "-" +
               text("SETWIDTH_NAME", "Normal") + "-" + text("ADD_STYLE_NAME", "") + "-" +
               std::to_string(pixels) + "-" + std::to_string(decipoints) + "-" +
               std::to_string(resolutionX) + "-" + std::to_string(resolutionY) + "-" +
               text("SPACING", "P") + "-" + std::to_string(averageWidth) + "-" +
               text("CHARSET_REGISTRY", "") + "-" + text("CHARSET_ENCODING", "");
  }

  // A BDF read back takes the metrics it does not list from SIZE and
  // FONTBOUNDINGBOX: one the font has set since, to a value those lines would
  // not give back, is listed after its properties.
  if (font.source.format == "bdf") {
    // Listed with a value a reader takes (FieldNumber). One that is not
    // ("FONT_DESCENT =") is kept as it was, and the metric written too.
    const auto listed = [&](std::string_view name) {
      // A property counts as listed only when FieldNumber reads a value from it.
      return std::any_of(properties.begin(), properties.end(), [&](const FontProperty& p) {
        return p.name == name && FieldNumber(p).has_value();
      });
    };
    const auto add = [&](const char* name, int64_t value) {
      properties.push_back({name, std::to_string(value), false});
    };
    // The SIZE line carries whole points: 154 decipoints become (154+5)/10 = 15.
    const int64_t sizePoints = (decipoints + 5) / 10;
    // The reader would give (15*75+36)/72 = 16 pixels back from SIZE 15 75 75. So a font of 16
    // pixels needs no PIXEL_SIZE, but one of 17 does.
    if (!listed("PIXEL_SIZE") && known(font.pixelSize) &&
        font.pixelSize != (sizePoints * resolutionY + 36) / 72)
      add("PIXEL_SIZE", font.pixelSize);
    // The reader takes ascent as the box height plus its y offset, which is top, and descent as
    // -bottom. A metric that differs from those is written out.
    if (!listed("FONT_ASCENT") && font.ascent != (any ? top : 0)) add("FONT_ASCENT", font.ascent);
    if (!listed("FONT_DESCENT") && font.descent != (any ? -bottom : 0))
      add("FONT_DESCENT", font.descent);
    if (!listed("POINT_SIZE") && known(font.pointSize) && font.pointSize != sizePoints * 10)
      add("POINT_SIZE", font.pointSize);
  }

  // A property's name is one word, and none that ends the properties or is read as a comment.
  for (const FontProperty& property : properties) {
    // Bytes at or below the space, and DEL, are refused. So are the two names the reader treats as
    // keywords inside the properties.
    const bool word = !property.name.empty() &&
                      std::all_of(property.name.begin(), property.name.end(), [](char c) {
                        const auto u = static_cast<unsigned char>(c);
                        return u > 0x20 && u != 0x7F;
                      });
    if (!word || property.name == "COMMENT" || property.name == "ENDPROPERTIES")
      return Fail("The font's property \"" + OneLine(property.name) +
                  "\" cannot be written in BDF: a property's name is one word.");
  }

  // The text's size, near enough that the buffer is allocated once.
  size_t size = 4096 + fontName.size();
  // Each comment adds "COMMENT ", its text and a line end.
  for (const std::string& comment : font.comments) size += comment.size() + 9;
  // Values are counted twice over to allow for doubled quotes. The 4 covers the space, two quotes
  // and the line end.
  for (const FontProperty& property : properties)
    size += property.name.size() + property.value.size() * 2 + 4;
  for (const Glyph& glyph : font.glyphs) {
    // Each glyph's header lines are estimated at 160 bytes. Each row takes two digits per byte
    // plus '\n', with at least one byte even for a glyph no pixel wide.
    const size_t row = static_cast<size_t>(std::max(glyph.bitmap.RowBytes(), 1)) * 2 + 1;
    size += 160 + glyph.name.size() + row * static_cast<size_t>(glyph.bitmap.height);
  }
  Writer out;
  out.Reserve(size);
  out.Line("STARTFONT 2.1");
  for (const std::string& comment : font.comments) out.Line("COMMENT ", OneLine(comment));
  out.Line("FONT ", fontName);
  out.Line("SIZE ", (decipoints + 5) / 10, ' ', resolutionX, ' ', resolutionY);
  out.Line("FONTBOUNDINGBOX ", right - left, ' ', top - bottom, ' ', left, ' ', bottom);
  // The count includes any metrics added above.
  out.Line("STARTPROPERTIES ", properties.size());
  for (const FontProperty& property : properties) {
    // A value that is not a plain integer is quoted even when it is not marked as a string. This
    // keeps the reader from taking a number out of it.
    if (property.isString || !IsInteger(property.value))
      out.Line(property.name, ' ', Quoted(property.value));
    else
      out.Line(property.name, ' ', property.value);
  }
  out.Line("ENDPROPERTIES");
  out.Line("CHARS ", font.glyphs.size());
  for (size_t index = 0; index < font.glyphs.size(); ++index) {
    const Glyph& glyph = font.glyphs[index];
    out.Line("STARTCHAR ", GlyphName(glyph, index, byCodePoints));
    const int32_t code =
        byCodePoints ? (glyph.codePoints.empty() ? -1 : static_cast<int32_t>(glyph.codePoints[0]))
                     : glyph.encoding;
    // In a font written by code point, a glyph without a character keeps its charset encoding as
    // the second ENCODING number.
    if (code >= 0) {
      out.Line("ENCODING ", code);
    } else if (glyph.otherEncoding >= 0) {
      out.Line("ENCODING -1 ", glyph.otherEncoding);
    } else if (byCodePoints && glyph.encoding >= 0) {
      out.Line("ENCODING -1 ", glyph.encoding);
    } else {
      out.Line("ENCODING -1");
    }
    // Without a stored SWIDTH it is worked out from the advance. Advance 8 at 120 decipoints and
    // 75 dpi gives 8*72000/(12*75) = 640.
    const int64_t scalable =
        glyph.scalableWidth
            ? *glyph.scalableWidth
            : std::llround(glyph.advance * 72000.0 / (decipoints / 10.0 * resolutionX));
    out.Line("SWIDTH ", scalable, " 0");
    out.Line("DWIDTH ", glyph.advance, " 0");
    const Bitmap& bitmap = glyph.bitmap;
    out.Line("BBX ", bitmap.width, ' ', bitmap.height, ' ', glyph.xOffset, ' ', glyph.yOffset);
    out.Line("BITMAP");
    // A glyph no pixel wide still has its rows.
    static constexpr uint8_t kBlank = 0;
    const int rowBytes = bitmap.RowBytes();
    for (int row = 0; row < bitmap.height; ++row)
      out.HexRow(rowBytes > 0 ? bitmap.Row(row) : &kBlank, std::max(rowBytes, 1));
    out.Line("ENDCHAR");
  }
  out.Line("ENDFONT");
  const auto [longest, what] = out.LongestLine();
  // The check runs on the finished text, so every line is covered, whatever made it long.
  if (longest > kMaxLineBytes)
    return Fail("The font's " + what + " line would be " + std::to_string(longest) +
                " bytes long; BDF readers such as bdftopcf take lines of at most " +
                std::to_string(kMaxLineBytes) + " bytes. Shorten the family or the names.");
  return out.Take();
}

Result<BitmapFont> BdfViewOfZvk(const BitmapFont& zvk) {
  // In a zvk font, descent is the baseline's height in rows above the bottom of a cell.
  const int baseline = zvk.descent;
  int tallest = 0;
  for (const Glyph& glyph : zvk.glyphs) tallest = std::max(tallest, glyph.bitmap.height);
  // A baseline above the tallest cell is refused. With no cell taller than zero rows, any baseline
  // from zero up passes.
  if (baseline < 0 || (baseline > tallest && tallest > 0))
    return Fail("The baseline lies " + std::to_string(baseline) +
                " rows above the bottom of the cells, which are " + std::to_string(tallest) +
                " rows high at most; a BDF font needs it within the cell.");

  BitmapFont out;
  out.source.format = "bdf";
  out.family = zvk.family.empty() ? std::string("VUZeviv") : zvk.family;
  out.foundry = "VUZeviv";
  out.weight = "Medium";
  out.slant = "R";
  out.setWidth = "Normal";
  out.charsetRegistry = "ISO10646";
  out.charsetEncoding = "1";
  out.descent = baseline;

  // Sizes out of all reason count as unknown.
  const auto known = [](int32_t value) { return value > 0 && value <= kMaxSize ? value : 0; };
  const int resolution = known(zvk.resolutionY) ? zvk.resolutionY : kDefaultResolution;
  int pixelSize = known(zvk.pixelSize);
  // Point size is used only when the font also has its own vertical resolution. 120 decipoints at
  // 96 dpi give 12*96/72 = 16 pixels.
  if (pixelSize == 0 && known(zvk.pointSize) && known(zvk.resolutionY))
    pixelSize = static_cast<int>(std::lround(zvk.pointSize / 10.0 * resolution / 72.0));
  // Consumers take PIXEL_SIZE for the line height FONT_ASCENT + FONT_DESCENT
  // and complain when they differ; the line holds the tallest glyph.
  pixelSize = std::max({pixelSize, tallest, baseline, 1});
  out.pixelSize = pixelSize;
  // With this, ascent + descent always equals pixelSize.
  out.ascent = pixelSize - baseline;
  // A known point size is cut down to whole points, 125 becoming 120. Otherwise it is worked out
  // from the pixels: 16 at 75 dpi gives 154.
  out.pointSize = std::max(1, known(zvk.pointSize)
                                  ? static_cast<int>(zvk.pointSize / 10) * 10
                                  : static_cast<int>(std::lround(pixelSize * 720.0 / resolution)));
  out.resolutionX = out.resolutionY = resolution;
  out.defaultChar = '?';  // every range we write holds it

  int64_t advanceSum = 0;
  // Widths are compared with the first cell's. inCell tracks whether every ink box stays within
  // that width and under the ascent.
  const int firstAdvance = zvk.glyphs.empty() ? 0 : zvk.glyphs[0].bitmap.width;
  bool sameAdvance = true, inCell = true;
  out.glyphs.reserve(zvk.glyphs.size());
  for (const Glyph& cell : zvk.glyphs) {
    const Bitmap& b = cell.bitmap;
    Glyph glyph;
    glyph.advance = b.width;
    advanceSum += b.width;
    sameAdvance = sameAdvance && b.width == firstAdvance;
    char name[24];
    // Only the first character is kept. A glyph whose character is outside the code page keeps its
    // code page number only as otherEncoding, so it is written unencoded.
    if (!cell.codePoints.empty()) {
      glyph.codePoints = {cell.codePoints[0]};
      glyph.encoding = static_cast<int32_t>(cell.codePoints[0]);
      std::snprintf(name, sizeof name, "uni%04X", static_cast<unsigned>(cell.codePoints[0]));
    } else {
      // No character in the code page: kept, but unencoded.
      glyph.otherEncoding = cell.encoding;
      std::snprintf(name, sizeof name, "code%02X", static_cast<unsigned>(cell.encoding));
    }
    glyph.name = name;
    // Each cell is cut down to its ink box, whose right and bottom edges are exclusive. For an
    // 8x16 cell with ink in columns 1..6 and rows 3..12 and a baseline of 4, this gives a 6x10
    // bitmap with xOffset 1 and yOffset 16-13-4 = -1. A blank cell keeps an empty bitmap and zero
    // offsets.
    if (const std::optional<Bitmap::Box> ink = b.InkBox()) {
      glyph.bitmap = Bitmap(ink->right - ink->left, ink->bottom - ink->top);
      for (int y = ink->top; y < ink->bottom; ++y)
        for (int x = ink->left; x < ink->right; ++x)
          if (b.Ink(x, y)) glyph.bitmap.SetInk(x - ink->left, y - ink->top, true);
      glyph.xOffset = ink->left;
      // Row r of a cell H high lies H-1-r rows above the cell's bottom.
      glyph.yOffset = b.height - ink->bottom - baseline;
      inCell =
          inCell && ink->right <= firstAdvance && glyph.yOffset + glyph.bitmap.height <= out.ascent;
    }
    glyph.scalableWidth =
        static_cast<int32_t>(std::lround(b.width * 72000.0 / (out.pointSize / 10.0 * resolution)));
    out.glyphs.push_back(std::move(glyph));
  }
  // Equal widths with all ink inside the cell give C. Equal widths otherwise give M, and unequal
  // widths give P.
  out.spacing = sameAdvance ? (inCell ? "C" : "M") : "P";
  const long averageWidth = zvk.glyphs.empty()
                                ? 0
                                : std::lround(static_cast<double>(advanceSum) * 10 /
                                              static_cast<double>(zvk.glyphs.size()));
  out.properties = {{"ADD_STYLE_NAME", "", true},
                    {"AVERAGE_WIDTH", std::to_string(averageWidth), false},
                    {"COPYRIGHT", "", true},
                    {"NOTICE", "Made with VUZeviv", true}};
  out.source.propertyOrder = {"FOUNDRY",
                              "FAMILY_NAME",
                              "WEIGHT_NAME",
                              "SLANT",
                              "SETWIDTH_NAME",
                              "",
                              "PIXEL_SIZE",
                              "POINT_SIZE",
                              "RESOLUTION_X",
                              "RESOLUTION_Y",
                              "SPACING",
                              "",
                              "CHARSET_REGISTRY",
                              "CHARSET_ENCODING",
                              "FONT_ASCENT",
                              "FONT_DESCENT",
                              "DEFAULT_CHAR",
                              "",
                              ""};
  return out;
}

Result<Bytes> EncodeBdf(const FontModel& font, const FontProperties& properties) {
  // GlyphTable is indexed by code, so the range must lie within 0..255 and not be reversed before
  // any record is read.
  if (font.FirstChar < 0 || font.LastChar > 255 || font.FirstChar > font.LastChar) {
    return Fail("The font's range of characters is damaged; it cannot be written as BDF.");
  }
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    // Every glyph in the range is checked against the grid before any conversion is made.
    if (record.width < 0 || record.height < 0 || record.width > kMaxGridSize ||
        record.height > kMaxGridSize) {
      return Fail("The glyph of code " + std::to_string(code) +
                  " has a size beyond the grid; the font cannot be written as BDF.");
    }
  }
  return WriteBdf(FontFromZvk(font, properties));
}

}  // namespace vz
