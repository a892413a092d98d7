// zvk convert: a font of any readable format written in any writable one,
// everything the target holds carried over; what it cannot hold is listed
// first, and written only when the user says --lossy.
#include <cstdio>
#include <string>

#include "formats/format_registry.h"
#include "zvk_args.h"
#include "zvk_commands.h"

namespace vz::tool {
namespace {

// Writable format names joined by ", ", with "zvk" moved to the end; used in the message for a bad
// --format.
std::string FormatNames() {
  std::string names;
  for (const FontFormat& format : FontFormats()) {
    if (!format.CanWrite() || format.name == "zvk") continue;
    names += format.name + ", ";
  }
  return names + "zvk";
}

// Every extension of every writable format, each listed once. Each entry is followed by ", ", so
// searching for the extension plus "," finds any earlier copy; the final ", " is cut off.
std::string Extensions() {
  std::string names;
  for (const FontFormat& format : FontFormats()) {
    if (!format.CanWrite()) continue;
    for (const std::string& extension : format.extensions)
      if (names.find(extension + ",") == std::string::npos) names += extension + ", ";
  }
  return names.substr(0, names.size() - 2);
}

// Moves the baseline: `rows` of the font's line lie below it afterwards, the
// glyphs keep their place in the line.
Status SetBaseline(BitmapFont& font, int rows) {
  // Example: ascent 12 and descent 4 give a line of 16; with rows 6, shift is 2, every glyph's
  // yOffset drops by 2, descent becomes 6 and ascent 10. ParseArgs has already kept rows from
  // going below 0.
  const int line = font.ascent + font.descent;
  if (rows > line) {
    return Fail("A baseline " + std::to_string(rows) + " rows up lies beyond the font's line of " +
                std::to_string(line) + " rows.");
  }
  const int shift = rows - font.descent;
  for (Glyph& glyph : font.glyphs) glyph.yOffset -= shift;
  font.descent = rows;
  font.ascent = line - rows;
  return {};
}

}  // namespace

// The target format is settled before the input is read, so a usage error costs no read. Baseline
// and family changes come next, then WriteFont, which reports in `losses` what the target cannot
// hold. The losses are printed first; without --lossy, their presence ends the run with
// kExitLossy, and only then does a write failure matter.
int ZvkConvert(int argc, char** argv) {
  const Result<ZvkArgs> parsed =
      ParseArgs(argc, argv, {"--format", "--baseline", "--family", "--lossy"});
  if (!parsed) return UsageError(parsed.message());
  const ZvkArgs& args = *parsed;
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 2) return UsageError("convert takes IN and OUT");
  const std::string& out = args.positional[1];
  // --format, when given, overrides whatever the extension names.
  const FontFormat* target = args.format ? FindFontFormat(*args.format) : FontFormatForPath(out);
  if (target == nullptr || !target->CanWrite()) {
    if (args.format) return UsageError("--format takes " + FormatNames() + ", not " + *args.format);
    return UsageError("the name " + out +
                      " does not say which format to write: give --format or end it with " +
                      Extensions());
  }

  Result<BitmapFont> read = ReadFont(FullPath(args.positional[0]));
  if (!read) {
    PrintMessage(read.message());
    return kExitFailed;
  }
  BitmapFont& font = *read;
  if (args.baseline) {
    if (Status moved = SetBaseline(font, *args.baseline); !moved) {
      PrintMessage("Unable to export font file\r" + out + "\r" + moved.message());
      return kExitFailed;
    }
  }
  if (args.family) font.family = *args.family;

  std::vector<std::string> losses;
  // `args.lossy` tells WriteFont whether to write despite the losses it lists.
  const Status written = WriteFont(out, *target, font, args.lossy, &losses);
  if (!losses.empty()) {
    std::fprintf(stderr, "zvk: the %s cannot hold all of %s:\n", target->title.c_str(),
                 args.positional[0].c_str());
    for (const std::string& line : losses) std::fprintf(stderr, "zvk:   %s\n", line.c_str());
    if (!args.lossy) {
      std::fprintf(stderr, "zvk: nothing was written; give --lossy to write it all the same\n");
      return kExitLossy;
    }
  }
  if (!written) {
    PrintMessage(written.message());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace vz::tool
