/*
 * Chooses an export format from a path or a name, encodes the editor's model through the matching
 * encoder, and replaces the file. It also answers the editor's questions about a file: whether it
 * is another format's font, whether it is a ZVK candidate, and how to read it. ReadForeignFont
 * opens the file first so that missing and non-regular files are reported in the user's terms. It
 * then detects the format, reads the file as glyph records, and places them on cells with
 * AssembleFont.
 */
#include "formats/font_formats.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "formats/bdf_reader.h"
#include "formats/encoders.h"
#include "formats/format_registry.h"
#include "formats/format_sniffing.h"
#include "formats/pcf_reader.h"
#include "model/regular_file.h"
#include "model/whole_file.h"

namespace vz {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The path is compared lower-cased, so ".BDF" matches too. ".psf" gives PSF2; PSF1 is reached only
// by name.
std::optional<ExportFormat> ExportFormatFromPath(const std::string& path) {
  const std::string name = Lower(path);
  if (EndsWith(name, ".bdf")) return ExportFormat::Bdf;
  if (EndsWith(name, ".psf")) return ExportFormat::Psf2;
  if (EndsWith(name, ".otb")) return ExportFormat::Otb;
  if (EndsWith(name, ".ttf")) return ExportFormat::Ttf;
  if (EndsWith(name, ".h")) return ExportFormat::GfxC;
  if (EndsWith(name, ".c")) return ExportFormat::PlainC;
  if (EndsWith(name, ".png")) return ExportFormat::PngSheet;
  return std::nullopt;
}

std::optional<ExportFormat> ExportFormatFromName(const std::string& name) {
  static const std::pair<const char*, ExportFormat> kNames[] = {
      {"bdf", ExportFormat::Bdf},  {"psf", ExportFormat::Psf2},     {"psf1", ExportFormat::Psf1},
      {"otb", ExportFormat::Otb},  {"ttf", ExportFormat::Ttf},      {"gfx", ExportFormat::GfxC},
      {"c", ExportFormat::PlainC}, {"png", ExportFormat::PngSheet},
  };
  for (const auto& [text, format] : kNames) {
    if (name == text) return format;
  }
  return std::nullopt;
}

Status ExportFont(const std::string& path, ExportFormat format, const FontModel& font,
                  const FontProperties& properties) {
  // Encoding finishes before the file is touched, so a refused font leaves the existing file as it
  // was. The Fail after the switch is reached only by a value outside the enum.
  Result<Bytes> bytes = [&]() -> Result<Bytes> {
    switch (format) {
      case ExportFormat::Bdf:
        return EncodeBdf(font, properties);
      case ExportFormat::Psf2:
        return EncodePsf(font, properties, 2);
      case ExportFormat::Psf1:
        return EncodePsf(font, properties, 1);
      case ExportFormat::Otb:
        return EncodeOtb(font, properties);
      case ExportFormat::Ttf:
        return EncodeTtf(font, properties);
      case ExportFormat::GfxC:
        return EncodeGfxC(font, properties);
      case ExportFormat::PlainC:
        return EncodePlainC(font, properties);
      case ExportFormat::PngSheet:
        return EncodePngSheet(font, properties);
    }
    return Fail("Unknown format.");
  }();
  // Parts of a message are separated by '\r': the heading, the path, then the cause.
  const std::string failed = "Unable to export font file\r" + path + "\r";
  if (!bytes) return Fail(failed + bytes.message());
  if (Status written = ReplaceWholeFile(path, *bytes); !written)
    return Fail(failed + written.message());
  return {};
}

bool IsOtherFormatFont(const std::string& path) {
  Result<const FontFormat*> format = DetectFontFormat(path);
  // A file whose format cannot be detected counts as no other format.
  return format && (*format)->name != "zvk";
}

std::optional<ForeignFormat> DetectForeignFormat(const std::string& path) {
  // Only regular files are fonts; the open never waits on a FIFO or a device.
  Result<RegularFile> file = RegularFile::Open(path);
  if (!file) return std::nullopt;
  return SniffForeignFormat(file->Fd(), static_cast<off_t>(file->Size()));
}

Status CheckZvkCandidate(const std::string& path) {
  Result<RegularFile> file = RegularFile::Open(path);
  // A file that cannot be opened passes here, so that the ZVK reader reports the problem.
  if (!file) return {};  // the ZVK reader says why, as it always has
  if (std::optional<std::string> why = NotAZvkFont(file->Fd(), static_cast<off_t>(file->Size())))
    return Fail("The font file\r" + path + "\r" + *why);
  return {};
}

Result<ImportedFont> ReadForeignFont(const std::string& path, int maxColumns, int maxRows) {
  // Say why in the user's terms: a file that is not there, not a file, or not a font.
  OpenProblem problem = OpenProblem::None;
  Result<RegularFile> file = RegularFile::Open(path, "The font file", &problem);
  // A path that is not a regular file keeps the message Open built; any other open failure is
  // described from errno.
  if (!file && problem == OpenProblem::NotRegular) return file.error();
  if (!file) return Fail("Unable to load font file\r" + path + "\r" + std::strerror(errno));
  Result<const FontFormat*> format = DetectFontFormat(path);
  if (!format) return format.error();
  // A ZVK file is refused here because this path only reads other formats.
  if ((*format)->name == "zvk")
    return Fail("The font file\r" + path + "\ris not in a format VUZeviv can read.");
  Result<BitmapFont> source = ReadFont(path);
  if (!source) return source.error();
  return AssembleFont(std::move(*source), path, maxColumns, maxRows);
}

}  // namespace vz
