// zvk formats, zvk diff, and what info and dump show of a font beyond its ZVK
// view: the commands that read a font in its own format, whole.
#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/format_registry.h"
#include "zvk_args.h"
#include "zvk_commands.h"
#include "zvk_font_text.h"

namespace vz::tool {
namespace {

// At least four upper-case hex digits, more when needed: 0x41 gives "U+0041" and 0x1F600 gives
// "U+1F600".
std::string Hex(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

// "U+0020-U+007E, U+00A0-U+00FF" for the characters the font's glyphs serve.
std::string CharacterRanges(const BitmapFont& font, size_t limit) {
  // Gathers every code point of every glyph, sorts them and removes duplicates, then merges runs
  // of consecutive values: {0x41, 0x42, 0x43, 0x61} gives "U+0041-U+0043, U+0061". Once `limit`
  // ranges are shown, ", ..." ends the text. When no glyph has a code point, the text is empty.
  std::vector<char32_t> all;
  for (const Glyph& glyph : font.glyphs)
    all.insert(all.end(), glyph.codePoints.begin(), glyph.codePoints.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  std::string text;
  size_t ranges = 0;
  for (size_t i = 0; i < all.size();) {
    size_t j = i;
    while (j + 1 < all.size() && all[j + 1] == all[j] + 1) ++j;
    // Checked before a range is added, so at most `limit` ranges appear.
    if (ranges == limit) {
      text += ", ...";
      break;
    }
    text += (ranges == 0 ? "" : ", ") + Hex(all[i]) + (j > i ? "-" + Hex(all[j]) : "");
    ++ranges;
    i = j + 1;
  }
  return text;
}

// An empty value makes no line, nor does a zero number in the overload below, so fields a format
// lacks are not shown.
void Line(std::string& out, const char* name, const std::string& value) {
  if (!value.empty()) out += std::string(name) + ": " + value + "\n";
}
void Line(std::string& out, const char* name, int64_t value) {
  if (value != 0) out += std::string(name) + ": " + std::to_string(value) + "\n";
}

// Prints the reader's message to standard error and passes the result on; the caller picks the
// exit status.
Result<BitmapFont> ReadOrSay(const std::string& path) {
  Result<BitmapFont> font = ReadFont(FullPath(path));
  if (!font) PrintMessage(font.message());
  return font;
}

}  // namespace

std::string FontText(const BitmapFont& font) {
  std::string out;
  out += "Glyphs: " + std::to_string(font.glyphs.size()) + "\n";
  const std::string ranges = CharacterRanges(font, 40);
  Line(out, "Characters", ranges.empty() ? std::string("none given") : ranges);
  size_t unencoded = 0;
  for (const Glyph& glyph : font.glyphs)
    unencoded += glyph.encoding < 0 && glyph.codePoints.empty();
  Line(out, "Unencoded glyphs", static_cast<int64_t>(unencoded));
  // Ascent and descent are always printed, even when zero, unlike the fields that go through Line.
  out += "Ascent: " + std::to_string(font.ascent) + "\nDescent: " + std::to_string(font.descent) +
         "\n";
  Line(out, "Pixel size", font.pixelSize);
  // The point size is kept in tenths: 120 prints as "12.0".
  if (font.pointSize > 0)
    out += "Point size: " + std::to_string(font.pointSize / 10) + "." +
           std::to_string(font.pointSize % 10) + "\n";
  if (font.resolutionX > 0 || font.resolutionY > 0)
    out += "Resolution: " + std::to_string(font.resolutionX) + "x" +
           std::to_string(font.resolutionY) + " dpi\n";
  Line(out, "Font name", font.fontName);
  Line(out, "Foundry", font.foundry);
  Line(out, "Weight", font.weight);
  Line(out, "Slant", font.slant);
  Line(out, "Set width", font.setWidth);
  Line(out, "Spacing", font.spacing);
  if (!font.charsetRegistry.empty())
    out += "Charset: " + font.charsetRegistry + "-" + font.charsetEncoding + "\n";
  if (font.defaultChar >= 0) out += "Default character: " + std::to_string(font.defaultChar) + "\n";
  Line(out, "Copyright", font.copyright);
  for (const FontProperty& property : font.properties) {
    out += "Property " + property.name + ": " +
           (property.isString ? "\"" + property.value + "\"" : property.value) + "\n";
  }
  Line(out, "Comments", static_cast<int64_t>(font.comments.size()));
  return out;
}

// Handles three forms. "U+" followed by hex up to 0x10FFFF is looked up by code point; "#N" is a
// place in `font.glyphs`, valid only below its size; anything else is taken as a glyph name. "U+"
// or "#" with nothing after it is too short for the first two forms and is looked up as a name.
std::optional<size_t> FindGlyph(const BitmapFont& font, const std::string& wanted) {
  if (wanted.size() > 2 && (wanted[0] == 'U' || wanted[0] == 'u') && wanted[1] == '+') {
    unsigned long value = 0;
    if (std::sscanf(wanted.c_str() + 2, "%lx", &value) == 1 && value <= 0x10FFFF)
      return font.FindCodePoint(static_cast<char32_t>(value));
    return std::nullopt;
  }
  if (wanted.size() > 1 && wanted[0] == '#') {
    unsigned long index = 0;
    if (std::sscanf(wanted.c_str() + 1, "%lu", &index) == 1 && index < font.glyphs.size())
      return index;
    return std::nullopt;
  }
  return font.FindName(wanted);
}

// A header line with the glyph's place, code points, encoding and name; then its advance, offsets
// and box; then one row per bitmap line, top first, '#' for ink and '.' for none.
std::string GlyphText(const Glyph& glyph, size_t index) {
  std::string out = "glyph #" + std::to_string(index);
  for (char32_t ch : glyph.codePoints) out += " " + Hex(ch);
  if (glyph.encoding >= 0) out += " encoding " + std::to_string(glyph.encoding);
  if (!glyph.name.empty()) out += " name " + glyph.name;
  out += "\nadvance " + std::to_string(glyph.advance) + " offset " + std::to_string(glyph.xOffset) +
         " " + std::to_string(glyph.yOffset) + " box " + std::to_string(glyph.bitmap.width) + "x" +
         std::to_string(glyph.bitmap.height) + "\n";
  for (int y = 0; y < glyph.bitmap.height; ++y) {
    for (int x = 0; x < glyph.bitmap.width; ++x) out += glyph.bitmap.Ink(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

int ZvkFormats(int argc, char** argv) {
  const Result<ZvkArgs> parsed = ParseArgs(argc, argv, {});
  if (!parsed) return UsageError(parsed.message());
  if (!parsed->positional.empty()) return UsageError("formats takes no FILE");
  std::string out;
  for (const FontFormat& format : FontFormats()) {
    std::string extensions;
    for (const std::string& extension : format.extensions) extensions += " " + extension;
    // A format that cannot be read is shown as "write".
    const char* access = format.CanRead() && format.CanWrite() ? "read, write"
                         : format.CanRead()                    ? "read"
                                                               : "write";
    char line[160];
    // Pads name, access and title to fixed widths so the extensions line up in a column; snprintf
    // cuts any line longer than the buffer.
    std::snprintf(line, sizeof line, "%-5s %-12s %-24s%s\n", format.name.c_str(), access,
                  format.title.c_str(), extensions.c_str());
    out += line;
  }
  std::fputs(out.c_str(), stdout);
  return kExitOk;
}

int ZvkDiff(int argc, char** argv) {
  const Result<ZvkArgs> parsed = ParseArgs(argc, argv, {});
  if (!parsed) return UsageError(parsed.message());
  if (parsed->help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (parsed->positional.size() != 2) return UsageError("diff takes two fonts, A and B");
  const Result<BitmapFont> a = ReadOrSay(parsed->positional[0]);
  // An unreadable font gives kExitUsage, not kExitFailed, because for diff status 1 means the
  // fonts differ, as the usage text states.
  if (!a) return kExitUsage;
  const Result<BitmapFont> b = ReadOrSay(parsed->positional[1]);
  if (!b) return kExitUsage;
  const std::vector<std::string> lines = DiffFonts(*a, *b, 200);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  // No difference lines means the same font and status 0.
  return lines.empty() ? kExitOk : kExitFailed;
}

}  // namespace vz::tool
