// zvk convert: a font of any readable format written in any writable one.
#include <cstdio>
#include <optional>
#include <string>

#include "formats/font_formats.h"
#include "model/zvk_file.h"
#include "zvk_any_font.h"
#include "zvk_args.h"
#include "zvk_commands.h"

namespace vz::tool {
namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// ZVK is written by the model's writer; every other format by the formats library.
struct Target {
  bool zvk = false;
  ExportFormat format = ExportFormat::Bdf;
};

std::optional<Target> TargetOf(const ZvkArgs& args, const std::string& out) {
  if (args.format) {
    if (*args.format == "zvk") return Target{true};
    if (const auto format = ExportFormatFromName(*args.format)) return Target{false, *format};
    return std::nullopt;
  }
  if (EndsWith(Lower(out), ".zvk")) return Target{true};
  if (const auto format = ExportFormatFromPath(out)) return Target{false, *format};
  return std::nullopt;
}

}  // namespace

int ZvkConvert(int argc, char** argv) {
  const Result<ZvkArgs> parsed = ParseArgs(argc, argv, {"--format", "--baseline", "--family"});
  if (!parsed) return UsageError(parsed.message());
  const ZvkArgs& args = *parsed;
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 2) return UsageError("convert takes IN and OUT");
  const std::string& out = args.positional[1];
  const std::optional<Target> target = TargetOf(args, out);
  if (!target) {
    if (args.format) {
      return UsageError("--format takes bdf, psf, psf1, otb, ttf, gfx, c, png or zvk, not " +
                        *args.format);
    }
    return UsageError("the name " + out +
                      " does not say which format to write: give --format or end it with .zvk, "
                      ".bdf, .psf, .otb, .ttf, .h, .c or .png");
  }

  const Result<AnyFont> read = LoadAnyFont(args.positional[0], kMaxGridSize);
  if (!read) {
    PrintMessage(read.message());
    return kExitFailed;
  }
  const AnyFont& loaded = *read;
  std::fputs(LossLines(loaded).c_str(), stderr);
  FontProperties properties = loaded.properties;
  if (args.baseline) properties.baseline = *args.baseline;
  if (args.family) properties.family = *args.family;

  if (target->zvk) {
    // As Save writes it: the properties block only when there is something in it.
    const bool withProperties = loaded.propertiesInFile || properties != FontProperties{};
    FileFacts facts;
    const Status written =
        WriteFontFile(out, *loaded.font, facts, withProperties ? &properties : nullptr);
    if (!written) {
      PrintMessage(written.message());
      return kExitFailed;
    }
    return kExitOk;
  }
  const Status written = ExportFont(out, target->format, *loaded.font, properties);
  if (!written) {
    PrintMessage(written.message());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace vz::tool
