#include "formats/format_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "formats/c_source_formats.h"
#include "formats/encoders.h"
#include "formats/format_sniffing.h"
#include "formats/glyph_assembly.h"
#include "formats/png_sheet.h"
#include "formats/sfnt_formats.h"
#include "model/regular_file.h"
#include "model/whole_file.h"
#include "model/zvk_file.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- ZVK: the editor's own format, a view of the model ----

Result<BitmapFont> ReadZvk(const std::string& path) {
  auto font = std::make_unique<FontModel>();
  FileFacts facts;
  if (Status read = ReadFontFile(path, kMaxGridSize, kMaxGridSize, *font, facts); !read)
    return read.error();
  return FontFromZvk(*font, facts.properties.value_or(FontProperties{}));
}

Result<Bytes> WriteZvk(const BitmapFont& font) {
  Result<ImportedFont> view = AssembleFont(font, "", kMaxGridSize, kMaxGridSize);
  if (!view) return view.error();
  Bytes bytes;
  FileFacts facts;
  const bool withProperties = view->properties != FontProperties{};
  if (Status encoded =
          EncodeFontFile(view->font, bytes, facts, withProperties ? &view->properties : nullptr);
      !encoded)
    return encoded.error();
  return bytes;
}

// The writers that still take the ZVK view; each gets the font as the editor holds it.
template <Result<Bytes> (*Encode)(const FontModel&, const FontProperties&)>
Result<Bytes> ViaZvkView(const BitmapFont& font) {
  Result<ImportedFont> view = AssembleFont(font, "", kMaxGridSize, kMaxGridSize);
  if (!view) return view.error();
  return Encode(view->font, view->properties);
}

Result<Bytes> EncodePsf2(const FontModel& font, const FontProperties& properties) {
  return EncodePsf(font, properties, 2);
}
Result<Bytes> EncodePsf1(const FontModel& font, const FontProperties& properties) {
  return EncodePsf(font, properties, 1);
}

std::vector<FontFormat> MakeFormats() {
  std::vector<FontFormat> formats;
  formats.push_back({"zvk", "ZVK font", {".zvk"}, ReadZvk, WriteZvk, nullptr});
  formats.push_back(
      {"bdf", "BDF font", {".bdf"}, ReadFreeTypeFont, ViaZvkView<EncodeBdf>, nullptr});
  formats.push_back({"pcf", "PCF font", {".pcf", ".pcf.gz"}, ReadFreeTypeFont, nullptr, nullptr});
  formats.push_back({"fnt", "Windows font", {".fon", ".fnt"}, ReadFreeTypeFont, nullptr, nullptr});
  formats.push_back({"psf",
                     "PSF console font",
                     {".psf", ".psf.gz", ".psfu", ".psfu.gz"},
                     ReadPsfFont,
                     ViaZvkView<EncodePsf2>,
                     nullptr});
  formats.push_back(
      {"psf1", "PSF1 console font", {".psf"}, nullptr, ViaZvkView<EncodePsf1>, nullptr});
  formats.push_back(
      {"otb", "OpenType bitmap font", {".otb"}, ReadOtbFont, WriteOtb, SfntFontLosses});
  formats.push_back({"ttf", "TrueType pixel font", {".ttf"}, nullptr, WriteTtf, SfntFontLosses});
  formats.push_back({"gfx", "GFXfont C header", {".h"}, nullptr, WriteGfxC, GfxCLosses});
  formats.push_back({"c", "C array", {".c"}, nullptr, WritePlainC, PlainCLosses});
  formats.push_back(
      {"png", "PNG glyph sheet", {".png"}, ReadPngSheet, WritePngSheet, PngSheetLosses});
  return formats;
}

const char* NameOf(ForeignFormat format) {
  switch (format) {
    case ForeignFormat::Bdf:
      return "bdf";
    case ForeignFormat::Pcf:
      return "pcf";
    case ForeignFormat::WinFnt:
      return "fnt";
    case ForeignFormat::Psf:
      return "psf";
    case ForeignFormat::PngSheet:
      return "png";
  }
  return "zvk";
}

// Glyphs are matched by their main character, else their encoding, else their name.
std::string KeyOf(const Glyph& glyph, size_t index) {
  char text[32];
  if (!glyph.codePoints.empty()) {
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.codePoints[0]));
    return text;
  }
  if (glyph.encoding >= 0) return "code " + std::to_string(glyph.encoding);
  if (!glyph.name.empty()) return "glyph " + glyph.name;
  return "glyph #" + std::to_string(index);
}

// The ink of a glyph as pixels from its origin, for comparing pixels apart from boxes.
std::vector<std::pair<int, int>> InkFromOrigin(const Glyph& glyph) {
  std::vector<std::pair<int, int>> ink;
  const Bitmap& b = glyph.bitmap;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (b.Ink(x, y)) ink.emplace_back(glyph.xOffset + x, glyph.yOffset + (b.height - 1 - y));
    }
  }
  return ink;
}

void Field(std::vector<std::string>& out, const char* name, const std::string& a,
           const std::string& b) {
  if (a != b) out.push_back(std::string(name) + ": \"" + a + "\" vs \"" + b + "\"");
}
void Field(std::vector<std::string>& out, const char* name, int64_t a, int64_t b) {
  if (a != b)
    out.push_back(std::string(name) + ": " + std::to_string(a) + " vs " + std::to_string(b));
}

}  // namespace

std::string FontFormat::Filter() const {
  std::string patterns;
  for (const std::string& extension : extensions) {
    if (!patterns.empty()) patterns += ' ';
    patterns += "*" + extension;
  }
  return title + " (" + patterns + ")";
}

const std::vector<FontFormat>& FontFormats() {
  static const std::vector<FontFormat> formats = MakeFormats();
  return formats;
}

const FontFormat* FindFontFormat(std::string_view name) {
  for (const FontFormat& format : FontFormats()) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

const FontFormat* FontFormatForPath(const std::string& path) {
  const std::string name = Lower(path);
  const FontFormat* best = nullptr;
  size_t bestLength = 0;
  // The longest extension wins (".pcf.gz" over ".gz"); the first format of an extension wins.
  for (const FontFormat& format : FontFormats()) {
    for (const std::string& extension : format.extensions) {
      if (EndsWith(name, extension) && extension.size() > bestLength) {
        best = &format;
        bestLength = extension.size();
      }
    }
  }
  return best;
}

Result<const FontFormat*> DetectFontFormat(const std::string& path) {
  OpenProblem problem = OpenProblem::None;
  Result<RegularFile> file = RegularFile::Open(path, "The font file", &problem);
  if (!file && problem == OpenProblem::NotRegular) return file.error();
  if (!file) return Fail("Unable to load font file\r" + path + "\r" + std::strerror(errno));
  if (std::optional<ForeignFormat> foreign =
          SniffForeignFormat(file->Fd(), static_cast<off_t>(file->Size()))) {
    return FindFontFormat(NameOf(*foreign));
  }
  uint8_t head[4096];
  const ssize_t got = pread(file->Fd(), head, sizeof head, 0);
  if (std::optional<std::string> sfnt = SfntKind({head, got > 0 ? size_t(got) : 0}))
    return FindFontFormat(*sfnt);
  return FindFontFormat("zvk");
}

Result<BitmapFont> ReadFont(const std::string& path) {
  Result<const FontFormat*> format = DetectFontFormat(path);
  if (!format) return format.error();
  if (!(*format)->CanRead())
    return Fail("The font file\r" + path + "\ris a " + (*format)->title +
                ", which VUZeviv cannot read.");
  Result<BitmapFont> font = (*format)->read(path);
  if (font) font->source.format = (*format)->name;
  return font;
}

std::vector<std::string> WriteLosses(const FontFormat& format, const BitmapFont& font) {
  if (format.losses != nullptr) return format.losses(font);
  return {};
}

Status WriteFont(const std::string& path, const FontFormat& format, const BitmapFont& font,
                 bool lossy) {
  const std::string failed = "Unable to export font file\r" + path + "\r";
  if (!format.CanWrite()) return Fail(failed + "VUZeviv cannot write " + format.title + "s.");
  const std::vector<std::string> losses = WriteLosses(format, font);
  if (!losses.empty() && !lossy) {
    std::string text = failed + "The " + format.title + " cannot hold all of the font:";
    for (const std::string& line : losses) text += "\r" + line;
    return Fail(text);
  }
  Result<Bytes> bytes = format.write(font);
  if (!bytes) return Fail(failed + bytes.message());
  if (Status written = ReplaceWholeFile(path, *bytes); !written)
    return Fail(failed + written.message());
  return {};
}

std::vector<std::string> DiffFonts(const BitmapFont& a, const BitmapFont& b, size_t limit) {
  std::vector<std::string> out;
  Field(out, "glyph count", static_cast<int64_t>(a.glyphs.size()),
        static_cast<int64_t>(b.glyphs.size()));
  Field(out, "ascent", a.ascent, b.ascent);
  Field(out, "descent", a.descent, b.descent);
  Field(out, "pixel size", a.pixelSize, b.pixelSize);
  Field(out, "point size", a.pointSize, b.pointSize);
  Field(out, "resolution x", a.resolutionX, b.resolutionX);
  Field(out, "resolution y", a.resolutionY, b.resolutionY);
  Field(out, "family", a.family, b.family);
  Field(out, "foundry", a.foundry, b.foundry);
  Field(out, "copyright", a.copyright, b.copyright);
  Field(out, "weight", a.weight, b.weight);
  Field(out, "slant", a.slant, b.slant);
  Field(out, "set width", a.setWidth, b.setWidth);
  Field(out, "spacing", a.spacing, b.spacing);
  Field(out, "charset", a.charsetRegistry + "-" + a.charsetEncoding,
        b.charsetRegistry + "-" + b.charsetEncoding);
  Field(out, "default char", a.defaultChar, b.defaultChar);
  for (const FontProperty& property : a.properties) {
    const FontProperty* other = b.Property(property.name);
    if (other == nullptr) {
      out.push_back("property " + property.name + ": only in the first font");
    } else if (other->value != property.value) {
      out.push_back("property " + property.name + ": \"" + property.value + "\" vs \"" +
                    other->value + "\"");
    }
  }
  for (const FontProperty& property : b.properties) {
    if (a.Property(property.name) == nullptr)
      out.push_back("property " + property.name + ": only in the second font");
  }

  // Glyphs: in order where both fonts list the same keys, else matched by key.
  std::vector<std::pair<std::string, size_t>> keysB;
  keysB.reserve(b.glyphs.size());
  for (size_t i = 0; i < b.glyphs.size(); ++i) keysB.emplace_back(KeyOf(b.glyphs[i], i), i);
  std::sort(keysB.begin(), keysB.end());
  std::vector<bool> matchedB(b.glyphs.size(), false);
  size_t orderChanges = 0;
  auto report = [&](std::string line) {
    if (out.size() < limit)
      out.push_back(std::move(line));
    else if (out.size() == limit)
      out.push_back("...");
  };
  for (size_t i = 0; i < a.glyphs.size(); ++i) {
    const Glyph& ga = a.glyphs[i];
    const std::string key = KeyOf(ga, i);
    auto it = std::lower_bound(keysB.begin(), keysB.end(), std::make_pair(key, size_t{0}));
    while (it != keysB.end() && it->first == key && matchedB[it->second]) ++it;
    if (it == keysB.end() || it->first != key) {
      report(key + ": only in the first font");
      continue;
    }
    matchedB[it->second] = true;
    if (it->second != i) ++orderChanges;
    const Glyph& gb = b.glyphs[it->second];
    std::vector<std::string> what;
    if (InkFromOrigin(ga) != InkFromOrigin(gb)) what.push_back("pixels");
    if (ga.bitmap.width != gb.bitmap.width || ga.bitmap.height != gb.bitmap.height ||
        ga.xOffset != gb.xOffset || ga.yOffset != gb.yOffset)
      what.push_back("box");
    if (ga.advance != gb.advance) what.push_back("advance");
    if (ga.codePoints != gb.codePoints || ga.sequences != gb.sequences)
      what.push_back("characters");
    if (ga.encoding != gb.encoding) what.push_back("encoding");
    if (ga.name != gb.name) what.push_back("name");
    if (ga.scalableWidth != gb.scalableWidth) what.push_back("scalable width");
    if (what.empty()) continue;
    std::string line = key + ":";
    for (const std::string& w : what) line += " " + w;
    report(line + " differ");
  }
  for (size_t i = 0; i < b.glyphs.size(); ++i) {
    if (!matchedB[i]) report(KeyOf(b.glyphs[i], i) + ": only in the second font");
  }
  if (orderChanges > 0)
    report(std::to_string(orderChanges) + " glyphs stand in another place in the font's order");
  return out;
}

}  // namespace vz
