#include "zvk_any_font.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "formats/font_formats.h"
#include "formats/format_registry.h"
#include "zvk_args.h"

namespace vz::tool {
namespace {

// How info names the format, by the format table's name.
std::string FormatName(const std::string& name) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"bdf", "BDF"}, {"pcf", "PCF"},       {"fnt", "Windows FNT/FON"},
      {"psf", "PSF"}, {"png", "PNG sheet"}, {"hex", "GNU Unifont hex"},
      {"otb", "OTB"},
  };
  for (const auto& [key, text] : kNames) {
    if (name == key) return text;
  }
  return name;
}

}  // namespace

Result<AnyFont> LoadAnyFont(const std::string& path, int grid) {
  AnyFont loaded;
  loaded.path = FullPath(path);
  if (Result<const FontFormat*> format = DetectFontFormat(loaded.path);
      format && (*format)->name != "zvk") {
    Result<ImportedFont> read = ReadForeignFont(loaded.path, grid, grid);
    if (!read) return read.error();
    loaded.format = FormatName((*format)->name);
    // Taken over, not copied: a new font would be 1.8 MB more to clear.
    loaded.font = std::make_unique<FontModel>(std::move(read->font));
    loaded.properties = read->properties;
    loaded.withoutCode = read->withoutCode;
    loaded.cut = read->cut;
    // The cell and range as a ZVK file would hold them; the size is the file's own.
    // Readers keep glyphs within a record, so the encoding cannot fail.
    std::vector<uint8_t> bytes;
    (void)EncodeFontFile(*loaded.font, bytes, loaded.facts);
    struct stat info {};
    loaded.facts.FileSizeBytes = ::stat(loaded.path.c_str(), &info) == 0 ? info.st_size : 0;
    return loaded;
  }
  if (Status candidate = CheckZvkCandidate(loaded.path); !candidate) return candidate.error();
  loaded.font = std::make_unique<FontModel>();
  const Status read = ReadFontFile(loaded.path, grid, grid, *loaded.font, loaded.facts);
  if (!read) return read.error();
  loaded.format = "ZVK";
  loaded.properties = loaded.facts.properties.value_or(FontProperties{});
  loaded.propertiesInFile = loaded.facts.properties.has_value();
  return loaded;
}

std::string LossLines(const AnyFont& loaded) {
  std::string lines;
  if (loaded.withoutCode > 0) {
    lines += "zvk: " + std::to_string(loaded.withoutCode) +
             (loaded.withoutCode == 1 ? " glyph has" : " glyphs have") +
             " no code in this font's character set and " +
             (loaded.withoutCode == 1 ? "was" : "were") + " left out\n";
  }
  if (loaded.cut > 0) {
    lines += "zvk: " + std::to_string(loaded.cut) +
             (loaded.cut == 1 ? " glyph was" : " glyphs were") +
             " cut: ink left of the origin or beyond 240 pixels was dropped\n";
  }
  return lines;
}

}  // namespace vz::tool
