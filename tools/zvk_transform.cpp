// zvk transform: font transforms applied in the order given, like a pipeline,
// from a font of any readable format to one of any writable format.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/format_registry.h"
#include "transform/font_transforms.h"
#include "zvk_args.h"
#include "zvk_commands.h"

namespace vz::tool {
namespace {

// The operations section is built from FontTransforms(), so each registered transform appears with
// its parameter and summary.
std::string TransformUsage() {
  std::string text =
      "Usage: zvk transform IN OUT OPERATION... [--format F] [--lossy]\n"
      "\n"
      "Reads IN (any format zvk reads), applies the operations in the order given and\n"
      "writes OUT in format F, by default the one OUT's extension names.\n"
      "\n"
      "Operations:\n";
  for (const FontTransform& transform : FontTransforms()) {
    std::string left = "  --" + std::string(transform.name);
    if (!transform.parameter.empty()) left += " " + std::string(transform.parameter);
    // The left column is padded to 24 characters, with at least one space before the summary. For
    // example, an 18-character "  --rotate DEGREES" is padded to 24, while a 30-character entry
    // becomes 31.
    left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
    text += left + std::string(transform.summary) + "\n";
  }
  text +=
      "  --range FIRST-LAST    the operations after it apply to these codes only (code\n"
      "                        points in a Unicode font, else the font's encoding;\n"
      "                        decimal, 0x or U+ hex); --range all: every glyph again.\n"
      "                        (operations on a range leave the font's line metrics)\n"
      "\n"
      "Options:\n"
      "  --format F  the format to write (zvk, bdf, psf, ...)\n"
      "  --lossy     write even when the format cannot hold all of the font\n";
  return text;
}

int TransformUsageError(const std::string& error) {
  std::fprintf(stderr, "zvk: %s\n\n%s", error.c_str(), TransformUsage().c_str());
  return kExitUsage;
}

struct TransformArgs {
  std::vector<std::string> positional;
  std::vector<TransformStep> steps;
  std::vector<std::string> rangeTexts;  // each step's --range as given, for messages
  std::optional<std::string> format;
  bool lossy = false;
  bool help = false;
};

// The current --range carries forward through the arguments, and each operation records the range
// in force at its position. So "--range 65-90 --a --range all --b" limits --a only. --format and
// --lossy apply wherever they appear. A value is always the next argument; there is no
// --name=value form.
Result<TransformArgs> ParseTransformArgs(int argc, char** argv) {
  TransformArgs args;
  std::optional<CodeRange> range;
  std::string rangeText;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
      args.positional.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help") {
      args.help = true;
      continue;
    }
    if (arg == "--lossy") {
      args.lossy = true;
      continue;
    }
    const std::string_view name = arg.substr(2);
    // Only --format, --range and transforms with a declared parameter take a value. Any other name
    // must be a transform, or it is rejected.
    const bool takesValue =
        name == "format" || name == "range" ||
        (FindFontTransform(name) && !FindFontTransform(name)->parameter.empty());
    if (!takesValue && !FindFontTransform(name)) return Fail("unknown option " + std::string(arg));
    std::string_view value;
    if (takesValue) {
      // The next argument is taken as the value even if it starts with "--".
      if (i + 1 >= argc) return Fail(std::string(arg) + " needs a value");
      value = argv[++i];
    }
    if (name == "format") {
      args.format = std::string(value);
    } else if (name == "range") {
      // "all" clears the range for the operations after it. rangeText keeps its old text but is
      // only recorded while a range is set.
      if (value == "all") {
        range.reset();
        continue;
      }
      range = ParseCodeRange(value);
      if (!range) {
        return Fail("--range takes FIRST-LAST (codes, decimal, 0x or U+ hex) or all, not " +
                    std::string(value));
      }
      rangeText = value;
    } else {
      const FontTransform* transform = FindFontTransform(name);
      // A transform without a parameter gets 0.
      TransformStep step{transform, 0, range};
      if (!transform->parameter.empty()) {
        const std::optional<int> parameter = transform->parse(value);
        if (!parameter) {
          return Fail(std::string(arg) + " takes " + std::string(transform->parameter) + ", not " +
                      std::string(value));
        }
        step.parameter = *parameter;
      }
      args.steps.push_back(step);
      // The text is kept in step with args.steps, so a step's index also finds its range as the
      // user wrote it.
      args.rangeTexts.push_back(range ? rangeText : "");
    }
  }
  return args;
}

// Codes are compared through RangeCode, which is a code point or the font's encoding depending on
// the font. The scan stops at the first glyph inside the range.
bool RangeMatchesAny(const BitmapFont& font, const CodeRange& range) {
  for (const Glyph& glyph : font.glyphs) {
    const int32_t code = RangeCode(font, glyph);
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

}  // namespace

int ZvkTransform(int argc, char** argv) {
  const Result<TransformArgs> parsed = ParseTransformArgs(argc, argv);
  if (!parsed) return TransformUsageError(parsed.message());
  const TransformArgs& args = *parsed;
  if (args.help) return std::printf("%s", TransformUsage().c_str()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 2) return TransformUsageError("transform takes IN and OUT");
  if (args.steps.empty()) return TransformUsageError("transform takes at least one operation");
  const std::string& out = args.positional[1];
  // --format takes precedence over OUT's extension. Either lookup may give null, which is handled
  // below.
  const FontFormat* format = args.format ? FindFontFormat(*args.format) : FontFormatForPath(out);
  if (format == nullptr || !format->CanWrite()) {
    std::string names;
    // Writable formats are listed in registry order, separated by commas, to tell the user what is
    // accepted.
    for (const FontFormat& each : FontFormats()) {
      if (each.CanWrite()) names += (names.empty() ? "" : ", ") + each.name;
    }
    if (args.format)
      return TransformUsageError("--format takes " + names + ", not " + *args.format);
    return TransformUsageError("the name " + out +
                               " does not say which format to write: give --format (" + names +
                               ") or a known extension");
  }

  // The output format is settled before IN is read, so a bad OUT name or --format fails as a usage
  // error without reading anything.
  Result<BitmapFont> font = ReadFont(args.positional[0]);
  if (!font) {
    PrintMessage(font.message());
    return kExitFailed;
  }
  for (size_t i = 0; i < args.steps.size(); ++i) {
    const TransformStep& step = args.steps[i];
    // A range with no glyphs only produces a warning; the step is still applied.
    if (step.range && !RangeMatchesAny(*font, *step.range)) {
      std::fprintf(stderr, "zvk: --%s: no glyph in --range %s\n",
                   std::string(step.transform->name).c_str(), args.rangeTexts[i].c_str());
    }
    // The first failing step ends the run before WriteFont, so no OUT file is written for a
    // pipeline that did not finish.
    if (Status done = ApplyTransform(*font, step); !done) {
      PrintMessage("--" + std::string(step.transform->name) + ": " + done.message());
      return kExitFailed;
    }
  }
  // --lossy is passed through to WriteFont, which is what lets a format that cannot hold the whole
  // font be written anyway.
  if (Status written = WriteFont(out, *format, *font, args.lossy); !written) {
    PrintMessage(written.message());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace vz::tool
