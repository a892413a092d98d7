/*
 * Reads a BDF font's text into a BitmapFont in two passes. CheckBdfStructure first rejects a badly
 * formed file as a whole. Reader then walks the text line by line with one cursor: the header up
 * to CHARS, then one STARTCHAR block per glyph, then ENDFONT. Comment lines are collected wherever
 * they appear. Properties go to TakeXProperties. SIZE and FONTBOUNDINGBOX fill in only the metrics
 * the file's properties leave out. MapCodePoints runs last, so every glyph's encoding is known
 * before it is turned into Unicode characters.
 */
#include "formats/bdf_reader.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/bdf_check.h"
#include "formats/charset_table.h"
#include "formats/x11_properties.h"
#include "model/regular_file.h"

namespace vz {
namespace {

// Unifont's BDF is some 20 MB; far beyond any real one.
constexpr size_t kMaxBdfBytes = size_t{256} << 20;

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A line's keyword and the rest after the blanks that follow it.
struct Words {
  std::string_view keyword;
  std::string_view rest;
};
// Splits at the first run of blanks. For "BBX  8 16 0 -2", keyword is "BBX" and rest is "8 16 0
// -2". A line that starts with a blank gets an empty keyword, and callers skip or reject that.
Words Split(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && !IsSpace(line[end])) ++end;
  size_t start = end;
  while (start < line.size() && IsSpace(line[start])) ++start;
  return {line.substr(0, end), line.substr(start)};
}

// Up to `count` whole numbers from the start of `text`; how many were read.
template <size_t count>
size_t Numbers(std::string_view text, std::array<int64_t, count>& values) {
  size_t read = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  // Stops at the first word that is not a number and returns how many were stored. For "  +12 -3
  // x" with room for four, it stores 12 and -3 and returns 2. Slots past the count keep their
  // earlier values.
  while (read < count) {
    while (at < end && IsSpace(*at)) ++at;
    // A leading '+' is skipped by hand because std::from_chars accepts '-' but not '+'.
    if (at < end && *at == '+') ++at;
    const auto [next, error] = std::from_chars(at, end, values[read]);
    if (error != std::errc()) break;
    at = next;
    ++read;
  }
  return read;
}

// A property's value by the format's rule: a quoted string, a doubled quote
// inside it one quote; else a whole number; anything else is kept as text.
FontProperty ParseProperty(std::string_view line) {
  const Words words = Split(line);
  FontProperty property;
  property.name = std::string(words.keyword);
  const std::string_view rest = Trim(words.rest);
  // Text after the closing quote is dropped, and a missing closing quote takes the rest of the
  // line. For "A ""B"" C" in quotes, the value is A "B" C.
  if (!rest.empty() && rest.front() == '"') {
    property.isString = true;
    size_t i = 1;
    for (; i < rest.size(); ++i) {
      if (rest[i] != '"') {
        property.value += rest[i];
      } else if (i + 1 < rest.size() && rest[i + 1] == '"') {
        property.value += '"';
        ++i;
      } else {
        break;
      }
    }
    return property;
  }
  int64_t number = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // The whole rest must be one number. "12" is kept as a number, but "12px" or "12 3" fall through
  // and are kept as text.
  if (!rest.empty() && error == std::errc() && end == rest.data() + rest.size()) {
    property.value = std::string(rest);
    return property;
  }
  property.isString = true;
  property.value = std::string(rest);
  return property;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Holds a view of the bytes and a reference to the path, so it must not outlive either; ParseBdf
// uses it only as a temporary. at_ is the offset of the next unread line, and number_ counts the
// lines handed out so far.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const std::string& path)
      : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path_(path) {}

  Result<BitmapFont> Read();

 private:
  // Hands out one line per call, without its '\n' and any '\r' before it. A final line with no
  // line end still counts. Once at_ passes the end, every call returns nullopt.
  std::optional<std::string_view> Next() {
    if (at_ >= text_.size()) return std::nullopt;
    size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // number_ is the count of lines read, so the message names the line just read, which is where
  // the fault was found.
  Error Damaged(const std::string& cause) const {
    return Fail("The font file\r" + path_ + "\ris damaged: " + cause + " (line " +
                std::to_string(number_) + ").");
  }
  void Comment(std::string_view rest) { font_.comments.emplace_back(rest); }
  Result<Glyph> ReadGlyph(std::string_view name);

  std::string_view text_;
  const std::string& path_;
  size_t at_ = 0;
  int number_ = 0;
  BitmapFont font_;
};

Result<Glyph> Reader::ReadGlyph(std::string_view name) {
  Glyph glyph;
  glyph.name = std::string(Trim(name));
  std::optional<std::array<int64_t, 4>> box;
  // Reads header lines up to BITMAP. Unknown keywords are ignored. When a keyword repeats, the
  // last line wins.
  for (;;) {
    const std::optional<std::string_view> line = Next();
    if (!line) return Damaged("it ends inside a glyph");
    const Words words = Split(*line);
    if (words.keyword == "BITMAP") break;
    if (words.keyword == "COMMENT") {
      Comment(words.rest);
    } else if (words.keyword == "ENCODING") {
      std::array<int64_t, 2> code{};
      const size_t read = Numbers(words.rest, code);
      // -1 means unencoded. Any lower value, or one that does not fit in int32, fails.
      if (read == 0 || code[0] < -1 || code[0] > INT32_MAX)
        return Damaged("a glyph's ENCODING is not a code");
      glyph.encoding = static_cast<int32_t>(code[0]);
      glyph.otherEncoding = -1;  // the last ENCODING line counts
      // For "ENCODING -1 65", the 65 is kept as otherEncoding. Each ENCODING line resets it first,
      // so an earlier line's value cannot linger.
      if (code[0] == -1 && read == 2 && code[1] >= 0 && code[1] <= INT32_MAX)
        glyph.otherEncoding = static_cast<int32_t>(code[1]);
    } else if (words.keyword == "SWIDTH") {
      std::array<int64_t, 2> width{};
      // A bad SWIDTH is ignored rather than refused, and the glyph keeps whatever scalableWidth it
      // had.
      if (Numbers(words.rest, width) >= 1 && width[0] >= INT32_MIN && width[0] <= INT32_MAX)
        glyph.scalableWidth = static_cast<int32_t>(width[0]);
    } else if (words.keyword == "DWIDTH") {
      std::array<int64_t, 2> width{};
      if (Numbers(words.rest, width) < 1 || width[0] < -kMaxBitmapSide * 64 ||
          width[0] > kMaxBitmapSide * 64)
        return Damaged("a glyph's DWIDTH is not a width");
      glyph.advance = static_cast<int32_t>(width[0]);
    } else if (words.keyword == "BBX") {
      std::array<int64_t, 4> values{};
      if (Numbers(words.rest, values) != 4) return Damaged("a glyph's BBX is not four numbers");
      if (values[0] < 0 || values[1] < 0 || values[0] > kMaxBitmapSide ||
          values[1] > kMaxBitmapSide)
        return Damaged("a glyph's box is larger than " + std::to_string(kMaxBitmapSide) +
                       " pixels or negative");
      // Bounds each offset to half the int32 range. This leaves room for later sums of an offset
      // and a box side.
      if (values[2] < INT32_MIN / 2 || values[2] > INT32_MAX / 2 || values[3] < INT32_MIN / 2 ||
          values[3] > INT32_MAX / 2)
        return Damaged("a glyph's offset is out of range");
      box = values;
    } else if (words.keyword == "ENDCHAR" || words.keyword == "STARTCHAR") {
      // Meeting the end of this glyph, or the start of the next, before BITMAP means the bitmap is
      // absent.
      return Damaged("a glyph has no BITMAP");
    }
  }
  if (!box) return Damaged("a glyph has no BBX");
  glyph.bitmap = Bitmap(static_cast<int32_t>((*box)[0]), static_cast<int32_t>((*box)[1]));
  glyph.xOffset = static_cast<int32_t>((*box)[2]);
  glyph.yOffset = static_cast<int32_t>((*box)[3]);
  // Each row needs at least two hex digits per row byte, for example four digits when RowBytes is
  // 2. Extra characters after those digits are ignored. A box of height 0 reads no rows.
  const int rowBytes = glyph.bitmap.RowBytes();
  for (int row = 0; row < glyph.bitmap.height; ++row) {
    const std::optional<std::string_view> line = Next();
    if (!line) return Damaged("it ends inside a glyph's bitmap");
    const std::string_view digits = Trim(*line);
    if (digits.size() < static_cast<size_t>(rowBytes) * 2)
      return Damaged("a glyph's bitmap has a row missing or too short");
    uint8_t* out = glyph.bitmap.Row(row);
    for (int i = 0; i < rowBytes; ++i) {
      const int high = HexDigit(digits[2 * i]);
      const int low = HexDigit(digits[2 * i + 1]);
      if (high < 0 || low < 0) return Damaged("a glyph's bitmap has a row not in hex");
      out[i] = static_cast<uint8_t>(high << 4 | low);
    }
  }
  glyph.bitmap.ClearPadding();
  // After the rows, only blank lines and comments may come before ENDCHAR. Any other text means
  // the bitmap has more rows than BBX declared.
  for (;;) {
    const std::optional<std::string_view> line = Next();
    if (!line) return Damaged("a glyph has no ENDCHAR");
    const Words words = Split(*line);
    if (words.keyword == "ENDCHAR") break;
    if (words.keyword == "COMMENT") {
      Comment(words.rest);
      continue;
    }
    if (!Trim(*line).empty()) return Damaged("a glyph's bitmap has more rows than its box");
  }
  return glyph;
}

Result<BitmapFont> Reader::Read() {
  std::optional<std::string_view> line = Next();
  while (line && Trim(*line).empty()) line = Next();
  if (!line || Split(*line).keyword != "STARTFONT")
    return Damaged("it does not begin with STARTFONT");
  font_.source.format = "bdf";
  font_.source.bdfVersion = std::string(Trim(Split(*line).rest));

  std::vector<FontProperty> properties;
  std::optional<std::array<int64_t, 4>> fontBox;
  std::array<int64_t, 3> size{};
  size_t sizeRead = 0;
  int64_t chars = -1;
  // The header ends at the first valid CHARS line. Keywords other than the ones handled here are
  // passed over.
  while (chars < 0) {
    line = Next();
    if (!line) return Damaged("it ends before its glyphs");
    const Words words = Split(*line);
    if (words.keyword == "COMMENT") {
      Comment(words.rest);
    } else if (words.keyword == "FONT") {
      font_.fontName = std::string(Trim(words.rest));
    } else if (words.keyword == "SIZE") {
      sizeRead = Numbers(words.rest, size);
    } else if (words.keyword == "FONTBOUNDINGBOX") {
      std::array<int64_t, 4> box{};
      if (Numbers(words.rest, box) == 4) fontBox = box;
    } else if (words.keyword == "STARTPROPERTIES") {
      for (;;) {
        line = Next();
        if (!line) return Damaged("it ends inside its properties");
        const Words property = Split(*line);
        if (property.keyword == "ENDPROPERTIES") break;
        if (property.keyword == "COMMENT") {
          Comment(property.rest);
        } else if (!property.keyword.empty()) {
          properties.push_back(ParseProperty(*line));
        }
      }
    } else if (words.keyword == "CHARS") {
      std::array<int64_t, 1> count{};
      if (Numbers(words.rest, count) != 1 || count[0] < 0)
        return Damaged("its count of glyphs is not a sane number");
      chars = count[0];
    }
  }
  TakeXProperties(std::move(properties), font_);
  // Looks for the name in font_.source.propertyOrder after TakeXProperties has run. This tells
  // whether the file set that metric itself.
  const auto listed = [&](const char* name) {
    for (const std::string& entry : font_.source.propertyOrder)
      if (entry == name) return true;
    return false;
  };
  // SIZE and the font's box stand in for the properties a file leaves out
  // (POINT_SIZE stays unknown: SIZE rounds it to whole points).
  if (sizeRead >= 2 && !listed("RESOLUTION_X") && size[1] > 0 && size[1] <= 100000)
    font_.resolutionX = static_cast<int32_t>(size[1]);
  if (sizeRead >= 3 && !listed("RESOLUTION_Y") && size[2] > 0 && size[2] <= 100000)
    font_.resolutionY = static_cast<int32_t>(size[2]);
  // As X and FreeType take it: the point size at the vertical resolution.
  if (sizeRead >= 3 && !listed("PIXEL_SIZE") && size[0] > 0 && size[0] <= 100000 && size[2] > 0 &&
      size[2] <= 100000)
    font_.pixelSize = static_cast<int32_t>((size[0] * size[2] + 36) / 72);
  if (fontBox && (*fontBox)[1] >= 0 && (*fontBox)[1] <= kMaxBitmapSide &&
      (*fontBox)[3] >= -kMaxBitmapSide && (*fontBox)[3] <= kMaxBitmapSide) {
    // FONTBOUNDINGBOX 8 16 0 -4 gives ascent 16 + -4 = 12 and descent 4. Both are skipped when the
    // height or the y offset is out of range.
    if (!listed("FONT_ASCENT")) font_.ascent = static_cast<int32_t>((*fontBox)[1] + (*fontBox)[3]);
    if (!listed("FONT_DESCENT")) font_.descent = static_cast<int32_t>(-(*fontBox)[3]);
  }

  // Capped so that a huge CHARS count cannot reserve a huge vector before any glyph is read.
  font_.glyphs.reserve(static_cast<size_t>(std::min<int64_t>(chars, 1 << 20)));
  for (;;) {
    line = Next();
    if (!line) return Damaged("it ends before ENDFONT");
    const Words words = Split(*line);
    if (words.keyword == "ENDFONT") break;
    // Blank lines between glyphs are allowed.
    if (words.keyword.empty()) continue;
    if (words.keyword == "COMMENT") {
      Comment(words.rest);
      continue;
    }
    if (words.keyword != "STARTCHAR") return Damaged("a glyph does not begin with STARTCHAR");
    Result<Glyph> glyph = ReadGlyph(words.rest);
    if (!glyph) return glyph.error();
    font_.glyphs.push_back(std::move(*glyph));
  }
  // The count is checked only after ENDFONT, so the message gives both numbers.
  if (static_cast<int64_t>(font_.glyphs.size()) != chars) {
    return Damaged("it holds " + std::to_string(font_.glyphs.size()) + " glyphs, not the " +
                   std::to_string(chars) + " its CHARS line says");
  }
  MapCodePoints(font_);
  return std::move(font_);
}

}  // namespace

void MapCodePoints(BitmapFont& font) {
  // A Unicode font's non-negative encodings up to 0x10FFFF are taken as code points. Glyphs with
  // other encodings get none.
  if (font.IsUnicode()) {
    for (Glyph& glyph : font.glyphs) {
      if (glyph.encoding >= 0 && glyph.encoding <= 0x10FFFF)
        glyph.codePoints.push_back(static_cast<char32_t>(glyph.encoding));
    }
    return;
  }
  if (font.charsetRegistry.empty()) return;
  // ISO 8859-1 is the first 256 characters of Unicode: no converter to open
  // (opening one loads modules, most of a small font's read).
  std::string registry = font.charsetRegistry;
  // The registry is compared without regard to case, but the encoding must be exactly "1".
  for (char& c : registry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (registry == "ISO8859" && font.charsetEncoding == "1") {
    for (Glyph& glyph : font.glyphs) {
      if (glyph.encoding >= 0 && glyph.encoding <= 255)
        glyph.codePoints.push_back(static_cast<char32_t>(glyph.encoding));
    }
    return;
  }
  // Any other charset goes through a 256-entry table. Without a table no glyph is mapped, and
  // encodings outside 0..255 or entries below zero give a glyph no character.
  const std::optional<std::array<int32_t, 256>> table =
      CharsetTable(XCharsetName(font.charsetRegistry, font.charsetEncoding));
  if (!table) return;
  for (Glyph& glyph : font.glyphs) {
    if (glyph.encoding < 0 || glyph.encoding > 255) continue;
    const int32_t ch = (*table)[static_cast<size_t>(glyph.encoding)];
    if (ch >= 0) glyph.codePoints.push_back(static_cast<char32_t>(ch));
  }
}

Result<BitmapFont> ParseBdf(std::span<const uint8_t> bytes, const std::string& path) {
  // The structure first, with the messages users already know.
  if (Status sound = CheckBdfStructure(bytes, path); !sound) return sound.error();
  return Reader(bytes, path).Read();
}

Result<BitmapFont> ReadBdfFont(const std::string& path) {
  // Files larger than 256 MiB are refused before they are parsed.
  Result<std::vector<uint8_t>> bytes =
      ReadRegularFile(path, kMaxBdfBytes, "The font file", "is too large to be a bitmap font.");
  if (!bytes) return bytes.error();
  return ParseBdf(*bytes, path);
}

}  // namespace vz
