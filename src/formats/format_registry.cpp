/*
 * Keeps the table of font formats, each entry holding its reader, writer and loss lister, and
 * routes paths to those entries by extension or by content. DetectFontFormat judges a file by its
 * bytes, and ReadFont reads it through the detected entry. WriteFont encodes the font and lists
 * what the format cannot hold. It then reads the bytes back from a memory file to find further
 * losses, and only after that replaces the file and checks what reached the disk. LossLines and
 * DiffFonts compare two fonts glyph by glyph, matching glyphs by character, encoding, name or
 * place. The table is built on first use, and the addresses of its entries stay valid from then
 * on.
 */
#include "formats/format_registry.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "formats/bdf_reader.h"
#include "formats/c_source_formats.h"
#include "formats/encoders.h"
#include "formats/format_sniffing.h"
#include "formats/glyph_assembly.h"
#include "formats/hex_font.h"
#include "formats/pcf_reader.h"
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
  // Both grid limits are kMaxGridSize, so any ZVK file the editor itself accepts reads here.
  if (Status read = ReadFontFile(path, kMaxGridSize, kMaxGridSize, *font, facts); !read)
    return read.error();
  // A ZVK file that holds no properties is converted with default properties.
  return FontFromZvk(*font, facts.properties.value_or(FontProperties{}));
}

Result<Bytes> WriteZvk(const BitmapFont& font) {
  // The glyphs are placed on ZVK cells through AssembleFont, which refuses glyphs that exceed
  // kMaxGridSize in either direction.
  Result<ImportedFont> view = AssembleFont(font, "", kMaxGridSize, kMaxGridSize);
  if (!view) return view.error();
  Bytes bytes;
  FileFacts facts;
  // Properties are written only when they differ from the defaults, so a font that has none
  // produces a file without them.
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
  // Same placement as WriteZvk: the encoder sees the font as the editor would hold it after
  // opening it.
  Result<ImportedFont> view = AssembleFont(font, "", kMaxGridSize, kMaxGridSize);
  if (!view) return view.error();
  return Encode(view->font, view->properties);
}

// Fixes the PSF version at compile time so that each version fits the table's one-argument
// function pointers.
template <int Version>
Result<Bytes> WritePsfVersion(const BitmapFont& font) {
  return WritePsf(font, Version);
}
template <int Version>
std::vector<std::string> PsfVersionLosses(const BitmapFont& font) {
  return PsfLosses(font, Version);
}

// The order matters. FontFormatForPath keeps the first format of an extension, so ".psf" picks
// "psf" (PSF2) over "psf1", which can only write. An entry with a null reader cannot be read, and
// one with a null writer cannot be written. A null loss lister means nothing is listed before the
// round trip.
std::vector<FontFormat> MakeFormats() {
  std::vector<FontFormat> formats;
  formats.push_back({"zvk", "ZVK font", {".zvk"}, ReadZvk, WriteZvk, nullptr});
  formats.push_back({"bdf", "BDF font", {".bdf"}, ReadBdfFont, WriteBdf, BdfLosses});
  formats.push_back({"pcf", "PCF font", {".pcf", ".pcf.gz"}, ReadPcfFont, nullptr, nullptr});
  formats.push_back({"fnt", "Windows font", {".fon", ".fnt"}, ReadFreeTypeFont, nullptr, nullptr});
  formats.push_back({"psf",
                     "PSF console font",
                     {".psf", ".psf.gz", ".psfu", ".psfu.gz"},
                     ReadPsfFont,
                     WritePsfVersion<2>,
                     PsfVersionLosses<2>});
  formats.push_back(
      {"psf1", "PSF1 console font", {".psf"}, nullptr, WritePsfVersion<1>, PsfVersionLosses<1>});
  formats.push_back({"hex", "GNU Unifont hex font", {".hex"}, ReadHexFont, WriteHex, HexLosses});
  formats.push_back(
      {"otb", "OpenType bitmap font", {".otb"}, ReadOtbFont, WriteOtb, SfntFontLosses});
  formats.push_back({"ttf", "TrueType pixel font", {".ttf"}, nullptr, WriteTtf, SfntFontLosses});
  formats.push_back({"gfx", "GFXfont C header", {".h"}, nullptr, WriteGfxC, GfxCLosses});
  formats.push_back({"c", "C array", {".c"}, nullptr, WritePlainC, PlainCLosses});
  formats.push_back(
      {"png", "PNG glyph sheet", {".png"}, ReadPngSheet, WritePngSheet, PngSheetLosses});
  return formats;
}

// Maps a sniffed format to its table name. A value outside the enum gives "zvk".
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
  // Same order as the comparison that uses it; "glyph " before a name keeps a name from looking
  // like "code 65" or "U+0041".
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
      // Bitmap rows run from the top, while origin offsets run upward. For example, with height 8
      // and yOffset -2, row y lands at height 5 - y above the origin.
      if (b.Ink(x, y)) ink.emplace_back(glyph.xOffset + x, glyph.yOffset + (b.height - 1 - y));
    }
  }
  return ink;
}

// The same pixels from the origin. A glyph read back is nearly always the same
// bitmap at the same place, which needs no list of its pixels.
bool SameInk(const Glyph& a, const Glyph& b) {
  // The fast path: the same box and the same bitmap mean the same pixels.
  if (a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.bitmap == b.bitmap) return true;
  // Both lists come out ordered from the top row down and left to right within a row, whatever the
  // box. Equal pixel sets therefore give equal lists, even when the boxes differ.
  return InkFromOrigin(a) == InkFromOrigin(b);
}

// "pixels differ", "advance differs".
bool Singular(const std::string& what) {
  // Plural subjects take "differ"; every other subject takes "differs".
  return what != "pixels" && what != "characters";
}

void Field(std::vector<std::string>& out, const char* name, const std::string& a,
           const std::string& b) {
  // A line appears only for a field whose values differ, with the quoted string values side by
  // side.
  if (a != b) out.push_back(std::string(name) + ": \"" + a + "\" vs \"" + b + "\"");
}
void Field(std::vector<std::string>& out, const char* name, int64_t a, int64_t b) {
  if (a != b)
    out.push_back(std::string(name) + ": " + std::to_string(a) + " vs " + std::to_string(b));
}

}  // namespace

// For example, title "PCF font" with ".pcf" and ".pcf.gz" gives "PCF font (*.pcf *.pcf.gz)".
std::string FontFormat::Filter() const {
  std::string patterns;
  for (const std::string& extension : extensions) {
    if (!patterns.empty()) patterns += ' ';
    patterns += "*" + extension;
  }
  return title + " (" + patterns + ")";
}

const std::vector<FontFormat>& FontFormats() {
  // A function-local static is initialised once, even with concurrent first calls, so pointers
  // into it stay valid for the program's life.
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
      // The strict > keeps the earlier format when two formats share an extension of the same
      // length.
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
  // The sniffed formats are tried first, then sfnt and hex from the first 4096 bytes. A file that
  // matches none of these must pass the ZVK check, or its problem is reported.
  if (std::optional<ForeignFormat> foreign =
          SniffForeignFormat(file->Fd(), static_cast<off_t>(file->Size()))) {
    return FindFontFormat(NameOf(*foreign));
  }
  uint8_t head[4096];
  const ssize_t got = pread(file->Fd(), head, sizeof head, 0);
  // A failed read or an empty file gives an empty span, so neither check sees any bytes.
  const std::span<const uint8_t> first(head, got > 0 ? static_cast<size_t>(got) : 0);
  if (std::optional<std::string> sfnt = SfntKind(first)) return FindFontFormat(*sfnt);
  if (LooksLikeHex(first)) return FindFontFormat("hex");
  if (std::optional<std::string> why = NotAZvkFont(file->Fd(), static_cast<off_t>(file->Size())))
    return Fail("The font file\r" + path + "\r" + *why);
  return FindFontFormat("zvk");
}

Result<BitmapFont> ReadFont(const std::string& path) {
  Result<const FontFormat*> format = DetectFontFormat(path);
  if (!format) return format.error();
  // TrueType is refused with its own cause instead of the generic "cannot read" message.
  if ((*format)->name == "ttf") return Fail("The font file\r" + path + "\r" + kOutlineFontCause);
  if (!(*format)->CanRead())
    return Fail("The font file\r" + path + "\ris a " + (*format)->title +
                ", which VUZeviv cannot read.");
  Result<BitmapFont> font = (*format)->read(path);
  // Records which table entry read the font.
  if (font) font->source.format = (*format)->name;
  return font;
}

namespace {

// The bytes as a file the readers can open by path: a memory file, so that a
// check before writing touches no disk.
class MemoryFile {
 public:
  explicit MemoryFile(const Bytes& bytes) {
    // The writes retry on EINTR and continue after short writes. On any other failure the
    // descriptor is closed and reset to -1, so ok() reports false.
    fd_ = memfd_create("vuzeviv-check", MFD_CLOEXEC);
    if (fd_ < 0) return;
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      done += static_cast<size_t>(wrote);
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // The path through /proc/self/fd lets readers that open files by path read the memory file.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  // The file's name as a reader that names a font after its file sees it.
  std::string Name() const { return std::to_string(fd_); }

 private:
  int fd_ = -1;
};

// What reading `bytes` back in `format` loses of `font`.
Result<std::vector<std::string>> RoundTripLosses(const FontFormat& format, const BitmapFont& font,
                                                 const Bytes& bytes) {
  MemoryFile file(bytes);
  if (!file.ok()) return Fail(std::string("Unable to check the font: ") + std::strerror(errno));
  // The reader of the same entry that wrote the bytes judges them, so a writer whose output its
  // own reader rejects fails here.
  Result<BitmapFont> back = format.read(file.Path());
  if (!back) {
    return Fail("The " + format.title + " written would not read back:\r" + back.message());
  }
  // A format whose reader names the family after the file holds no family:
  // reopened, the font takes its file's name, which is no loss of the bytes.
  if (back->family == file.Name()) back->family = font.family;
  return LossLines(font, *back);
}

std::string CodeList(const std::vector<std::string>& keys) {
  std::string text;
  // At most eight keys are shown, followed by ", ..." when there are more.
  const size_t shown = std::min<size_t>(keys.size(), 8);
  for (size_t i = 0; i < shown; ++i) text += (i == 0 ? "" : ", ") + keys[i];
  if (keys.size() > shown) text += ", ...";
  return text;
}

void CountLine(std::vector<std::string>& out, const std::vector<std::string>& keys,
               const std::string& one, const std::string& many) {
  if (keys.empty()) return;
  out.push_back(std::to_string(keys.size()) +
                (keys.size() == 1 ? " glyph " + one : " glyphs " + many) + ": " + CodeList(keys));
}

}  // namespace

// Matches each glyph of the original to one in the written font. The match goes by first character
// when both fonts have characters, else by encoding, else by name, else by place. Unmatched glyphs
// and changed pixels, advances or characters are each gathered into one counted line. The field
// checks report a field only when the original had a value, so a field the original lacks never
// counts as lost.
std::vector<std::string> LossLines(const BitmapFont& original, const BitmapFont& written) {
  std::vector<std::string> out;
  auto changed = [&](const char* what, const std::string& a, const std::string& b) {
    if (!a.empty() && a != b)
      out.push_back(std::string(what) + " \"" + a + "\" becomes \"" + b + "\"");
  };
  auto changedNumber = [&](const char* what, int64_t a, int64_t b) {
    if (a != 0 && a != b)
      out.push_back(std::string(what) + " " + std::to_string(a) + " becomes " + std::to_string(b));
  };
  // Whether the written font's glyphs can be matched by character at all.
  const bool byCharacter = original.HasCodePoints() && written.HasCodePoints();
  std::vector<std::string> leftOut, pixels, advances, characters, moved;
  size_t namesLost = 0;
  for (size_t i = 0; i < original.glyphs.size(); ++i) {
    const Glyph& glyph = original.glyphs[i];
    std::optional<size_t> match;
    if (byCharacter && !glyph.codePoints.empty()) {
      match = written.FindCodePoint(glyph.codePoints[0]);
    } else if (!byCharacter && glyph.encoding >= 0) {
      match = written.FindEncoding(glyph.encoding);
    } else if (!glyph.name.empty()) {
      match = written.FindName(glyph.name);
    } else if (i < written.glyphs.size()) {
      // A glyph with a character is matched by name when the fonts cannot be matched by character
      // and it has no encoding.
      match = i;  // an unencoded glyph without a name: by its place
    }
    const std::string key = KeyOf(glyph, i);
    if (!match) {
      leftOut.push_back(key);
      continue;
    }
    const Glyph& other = written.glyphs[*match];
    if (!SameInk(glyph, other)) pixels.push_back(key);
    if (glyph.advance != other.advance) advances.push_back(key);
    for (char32_t ch : glyph.codePoints) {
      if (std::find(other.codePoints.begin(), other.codePoints.end(), ch) ==
          other.codePoints.end()) {
        characters.push_back(key);
        break;
      }
    }
    // The check keeps a glyph from being listed twice when both its characters and its sequences
    // are lost.
    if (characters.empty() || characters.back() != key) {
      // Sequences count as lost only when the original glyph had some.
      if (glyph.sequences != other.sequences && !glyph.sequences.empty()) characters.push_back(key);
    }
    // Lost names are only counted, never listed by glyph.
    if (!glyph.name.empty() && glyph.name != other.name) ++namesLost;
  }
  CountLine(out, leftOut, "left out", "left out");
  CountLine(out, pixels, "changes its pixels", "change their pixels");
  CountLine(out, advances, "changes its advance", "change their advance");
  CountLine(out, characters, "loses characters it serves", "lose characters they serve");
  if (namesLost > 0) out.push_back(std::to_string(namesLost) + " glyph names are not kept");
  changedNumber("ascent", original.ascent, written.ascent);
  changedNumber("descent", original.descent, written.descent);
  changedNumber("pixel size", original.pixelSize, written.pixelSize);
  changedNumber("point size (decipoints)", original.pointSize, written.pointSize);
  changed("family", original.family, written.family);
  changed("foundry", original.foundry, written.foundry);
  changed("copyright", original.copyright, written.copyright);
  changed("weight", original.weight, written.weight);
  changed("slant", original.slant, written.slant);
  changed("spacing", original.spacing, written.spacing);
  std::vector<std::string> dropped;
  for (const FontProperty& property : original.properties) {
    const FontProperty* kept = written.Property(property.name);
    if (kept == nullptr || kept->value != property.value) dropped.push_back(property.name);
  }
  if (!dropped.empty())
    out.push_back(std::to_string(dropped.size()) +
                  " properties are not kept: " + CodeList(dropped));
  if (!original.comments.empty() && written.comments != original.comments)
    out.push_back("the comments are not kept");
  return out;
}

// Runs the same checks as WriteFont without touching a file. A format that cannot read itself back
// reports only its listed losses. Round-trip lines that repeat a listed loss are dropped.
Result<std::vector<std::string>> WriteLosses(const FontFormat& format, const BitmapFont& font) {
  if (!format.CanWrite()) return Fail("VUZeviv cannot write " + format.title + "s.");
  std::vector<std::string> lines;
  if (format.losses != nullptr) lines = format.losses(font);
  if (!format.CanRead()) return lines;
  Result<Bytes> bytes = format.write(font);
  if (!bytes) return bytes.error();
  Result<std::vector<std::string>> back = RoundTripLosses(format, font, *bytes);
  if (!back) return back.error();
  for (std::string& line : *back) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end())
      lines.push_back(std::move(line));
  }
  return lines;
}

// The order is fixed: list the losses, encode, read back, report, refuse unless lossy, ask
// beforeReplace, replace, verify. Nothing reaches the path before every check has passed. A
// beforeReplace that returns false leaves the file untouched.
Status WriteFont(const std::string& path, const FontFormat& format, const BitmapFont& font,
                 bool lossy, std::vector<std::string>* reported,
                 const std::function<bool()>& beforeReplace) {
  const std::string failed = "Unable to export font file\r" + path + "\r";
  if (!format.CanWrite()) return Fail(failed + "VUZeviv cannot write " + format.title + "s.");
  std::vector<std::string> losses;
  if (format.losses != nullptr) losses = format.losses(font);
  Result<Bytes> bytes = format.write(font);
  if (!bytes) return Fail(failed + bytes.message());
  if (format.CanRead()) {
    Result<std::vector<std::string>> back = RoundTripLosses(format, font, *bytes);
    if (!back) return Fail(failed + back.message());
    for (std::string& line : *back) {
      if (std::find(losses.begin(), losses.end(), line) == losses.end())
        losses.push_back(std::move(line));
    }
  }
  // The losses are reported even when the write is then refused, so the caller can show them.
  if (reported != nullptr) *reported = losses;
  if (!losses.empty() && !lossy) {
    std::string text = failed + "The " + format.title + " cannot hold all of the font:";
    for (const std::string& line : losses) text += "\r" + line;
    return Fail(text);
  }
  if (beforeReplace && !beforeReplace()) return Fail(failed + "The file was left as it was.");
  if (Status written = ReplaceWholeFile(path, *bytes); !written)
    return Fail(failed + written.message());
  // What reached the file is what was meant.
  Result<Bytes> stored = ReadRegularFile(path, bytes->size() + 1, "The font file");
  if (!stored || *stored != *bytes)
    return Fail(failed + "The file reads back differently from what was written.");
  return {};
}

// The limit counts every line in the output, including the field and property lines above, which
// are always added. Once the output reaches the limit, a single "..." is added and nothing more is
// reported.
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
  Field(out, "font name", a.fontName, b.fontName);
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
  // The keys are sorted, so each glyph of the first font finds its candidates in the second font
  // by binary search.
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
    // Starts at the first entry with this key and skips those already matched. Glyphs that share a
    // key therefore pair up in the order they appear in each font.
    auto it = std::lower_bound(keysB.begin(), keysB.end(), std::make_pair(key, size_t{0}));
    while (it != keysB.end() && it->first == key && matchedB[it->second]) ++it;
    if (it == keysB.end() || it->first != key) {
      report(key + ": only in the first font");
      continue;
    }
    matchedB[it->second] = true;
    // Counts glyphs whose match stands at a different index, reported as one line at the end.
    if (it->second != i) ++orderChanges;
    const Glyph& gb = b.glyphs[it->second];
    std::vector<std::string> what;
    if (!SameInk(ga, gb)) what.push_back("pixels");
    if (ga.bitmap.width != gb.bitmap.width || ga.bitmap.height != gb.bitmap.height ||
        ga.xOffset != gb.xOffset || ga.yOffset != gb.yOffset)
      what.push_back("box");
    if (ga.advance != gb.advance) what.push_back("advance");
    if (ga.codePoints != gb.codePoints || ga.sequences != gb.sequences)
      what.push_back("characters");
    if (ga.encoding != gb.encoding || ga.otherEncoding != gb.otherEncoding)
      what.push_back("encoding");
    if (ga.name != gb.name) what.push_back("name");
    if (ga.scalableWidth != gb.scalableWidth) what.push_back("scalable width");
    if (what.empty()) continue;
    std::string line = key + ":";
    for (const std::string& w : what) line += " " + w;
    // For example, "U+0041: pixels box differ" or "U+0041: advance differs".
    report(line + (what.size() == 1 && Singular(what[0]) ? " differs" : " differ"));
  }
  for (size_t i = 0; i < b.glyphs.size(); ++i) {
    if (!matchedB[i]) report(KeyOf(b.glyphs[i], i) + ": only in the second font");
  }
  if (orderChanges > 0)
    report(std::to_string(orderChanges) + " glyphs stand in another place in the font's order");
  return out;
}

}  // namespace vz
