// zvk info and zvk dump: read a font file as the editor's Open does.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "formats/format_registry.h"
#include "model/zvk_file.h"
#include "zvk_any_font.h"
#include "zvk_args.h"
#include "zvk_commands.h"
#include "zvk_font_text.h"

namespace vz::tool {
namespace {

using LoadedFont = AnyFont;

// FILE from the arguments, in any format; on failure prints why.
Result<LoadedFont> Load(const ZvkArgs& args) {
  // Callers check for exactly one positional argument first, so positional[0] always exists. The
  // reason for a failure is printed here, so callers only need to return kExitFailed.
  Result<LoadedFont> loaded = LoadAnyFont(args.positional[0], args.grid);
  if (!loaded) PrintMessage(loaded.message());
  return loaded;
}

// The lines info adds to the Status text: what other formats need to know.
std::string PropertiesText(const LoadedFont& loaded) {
  // A point or pixel size of 0 means the file does not give it. For example, pointSize 12,
  // resolution 96 and pixelSize 16 give "Size: 12 pt at 96 dpi, 16 pixels", while 0, 0, 16 gives
  // "Size: 16 pixels".
  const FontProperties& p = loaded.properties;
  std::string text = "Format: " + loaded.format + "\n";
  text += "Family: " + (p.family.empty() ? std::string("not known") : p.family) + "\n";
  text += "Baseline: " + std::to_string(p.baseline) + " (rows of the cell below it)\n";
  text += "Size: ";
  if (p.pointSize == 0 && p.pixelSize == 0) {
    text += "not known\n";
  } else {
    if (p.pointSize > 0) {
      text += std::to_string(p.pointSize) + " pt";
      if (p.resolution > 0) text += " at " + std::to_string(p.resolution) + " dpi";
      // The comma goes in only when a pixel size follows, so a point size alone ends cleanly.
      if (p.pixelSize > 0) text += ", ";
    }
    if (p.pixelSize > 0) text += std::to_string(p.pixelSize) + " pixels";
    text += "\n";
  }
  return text;
}

// Each row takes RowBytes() bytes and packs its pixels from the high bit down. For example, x = 10
// reads byte 1 with mask 0x80 >> 2 = 0x20.
void AppendGlyph(int code, const GlyphRecord& glyph, std::string& out) {
  out += "code " + std::to_string(code) + " width " + std::to_string(glyph.width) + " height " +
         std::to_string(glyph.height) + "\n";
  const int rowBytes = glyph.RowBytes();
  for (int y = 0; y < glyph.height; ++y) {
    const uint8_t* row = glyph.bitmap.data() + y * rowBytes;
    for (int x = 0; x < glyph.width; ++x) out += (row[x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
    out += '\n';
  }
}

}  // namespace

int ZvkInfo(int argc, char** argv) {
  const Result<ZvkArgs> parsed = ParseArgs(argc, argv, {"--grid"});
  if (!parsed) return UsageError(parsed.message());
  const ZvkArgs& args = *parsed;
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 1) return UsageError("info takes one FILE");
  // A font of another format is described whole, as the editor opens it:
  // a ZVK file's cell and range say nothing of it.
  const std::string path = FullPath(args.positional[0]);
  // If detection fails, or the file is ZVK, the code falls through to Load, which reports its own
  // error for an unreadable file.
  if (Result<const FontFormat*> format = DetectFontFormat(path);
      format && (*format)->name != "zvk") {
    Result<BitmapFont> whole = ReadFont(path);
    if (!whole) {
      PrintMessage(whole.message());
      return kExitFailed;
    }
    struct stat info {};
    // A failing stat prints the size as 0 instead of failing the command.
    const long long size = ::stat(path.c_str(), &info) == 0 ? info.st_size : 0;
    std::printf("%s\n\nFile size is %lld bytes.\nFormat: %s\n", path.c_str(), size,
                (*format)->title.c_str());
    if (!whole->family.empty()) std::printf("Family: %s\n", whole->family.c_str());
    std::printf("%s", FontText(*whole).c_str());
    return kExitOk;
  }
  const Result<LoadedFont> read = Load(args);
  if (!read) return kExitFailed;
  const LoadedFont& loaded = *read;
  std::string text = StatusText(loaded.path, loaded.facts);
  // Each '\r' in the status text becomes '\n', so it prints as separate lines on a terminal.
  for (char& c : text)
    if (c == '\r') c = '\n';
  std::printf("%s\n%s", text.c_str(), PropertiesText(loaded).c_str());
  // Loss lines go to stderr, so stdout holds only the description.
  std::fputs(LossLines(loaded).c_str(), stderr);
  return kExitOk;
}

int ZvkDump(int argc, char** argv) {
  const Result<ZvkArgs> parsed = ParseArgs(argc, argv, {"--grid", "--code", "--glyph"});
  if (!parsed) return UsageError(parsed.message());
  const ZvkArgs& args = *parsed;
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 1) return UsageError("dump takes one FILE");
  // --glyph reads the font whole in its own format with ReadFont rather than into the ZVK model,
  // so it cannot be combined with --code.
  if (args.glyph) {
    if (args.code) return UsageError("dump takes --code or --glyph, not both");
    Result<BitmapFont> whole = ReadFont(FullPath(args.positional[0]));
    if (!whole) {
      PrintMessage(whole.message());
      return kExitFailed;
    }
    // The result is an index into whole->glyphs, used both to pick the glyph and to print its
    // place.
    const std::optional<size_t> index = FindGlyph(*whole, *args.glyph);
    if (!index) {
      std::fprintf(stderr, "zvk: the font has no glyph %s\n", args.glyph->c_str());
      return kExitFailed;
    }
    const std::string out = GlyphText(whole->glyphs[*index], *index);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
  }
  const Result<LoadedFont> read = Load(args);
  if (!read) return kExitFailed;
  const FontModel& font = *read->font;
  int first = font.FirstChar;
  int last = font.LastChar;
  if (args.code) {
    // The bounds check comes before indexing GlyphTable. In a font of codes 32 to 127, --code 200
    // is refused here.
    if (*args.code < font.FirstChar || *args.code > font.LastChar) {
      std::fprintf(stderr, "zvk: code %d is not in this %d-character font (codes %d to %d)\n",
                   *args.code, font.FontCharCount, font.FirstChar, font.LastChar);
      return kExitFailed;
    }
    first = last = *args.code;
  }
  std::string out;
  // Without --code every code from FirstChar to LastChar is dumped, both ends included.
  for (int code = first; code <= last; ++code) AppendGlyph(code, font.GlyphTable[code], out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

}  // namespace vz::tool
