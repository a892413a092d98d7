/*
 * Turns a zvk subcommand's arguments into ZvkArgs and holds the helpers the subcommands share for
 * usage errors, messages and paths. ParseArgs walks argv once: words that are not options, and
 * every word after "--", become positionals in their given order. Options are checked against the
 * caller's allowed list, and number options are range-checked through ParseNumber. A failed parse
 * carries a message that callers pass to UsageError, which prints it with UsageText and returns
 * kExitUsage.
 */
#include "zvk_args.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "model/font.h"

namespace vz::tool {
namespace {

// Accepts only a whole decimal integer within [low, high]. from_chars must consume all of the
// text, so "12x", "", " 3" and "+3" fail, and an overflow fails through `ec`. On failure `value`
// is left unchanged. With high 240, "240" passes and "241" fails.
bool ParseNumber(std::string_view text, int low, int high, int& value) {
  int parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

}  // namespace

Result<ZvkArgs> ParseArgs(int argc, char** argv, std::initializer_list<std::string_view> allowed) {
  ZvkArgs args;
  const auto isAllowed = [&allowed](std::string_view name) {
    return std::find(allowed.begin(), allowed.end(), name) != allowed.end();
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-", or any word not starting with "--", is positional, so single-dash options do not
    // exist here.
    if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
      args.positional.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // --help is accepted whether or not the caller lists it.
    if (arg == "--help") {
      args.help = true;
      continue;
    }
    // "--name value" or "--name=value" for the options that take a number.
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Splits at the first '=': "--grid=16" gives name "--grid" and value "16", and "--family=a=b"
    // gives value "a=b". The allowed check below uses the name alone.
    if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    // The message quotes the whole argument, including any "=value".
    if (!isAllowed(name)) return Fail("unknown option " + std::string(arg));
    // These two flags take no value, so "--lossy=1" is refused rather than ignored.
    if (name == "--256" || name == "--lossy") {
      if (value) return Fail(std::string(name) + " takes no value");
      (name == "--256" ? args.wide : args.lossy) = true;
      continue;
    }
    // With no "=", the next word is taken as the value whatever it is, so "--format --lossy" sets
    // the format to "--lossy". A value missing at the end of argv is a usage error.
    if (!value) {
      if (i + 1 >= argc) return Fail(std::string(name) + " needs a value");
      value = argv[++i];
    }
    // ParseNumber writes into args.grid directly; when it fails, the parse returns an error
    // anyway.
    if (name == "--grid") {
      if (!ParseNumber(*value, 1, kMaxGridSize, args.grid))
        return Fail("--grid takes a number from 1 to " + std::to_string(kMaxGridSize));
    } else if (name == "--code") {
      int code = 0;
      if (!ParseNumber(*value, 0, 255, code))
        return Fail("--code takes a character code from 0 to 255");
      args.code = code;
    } else if (name == "--baseline") {
      int baseline = 0;
      if (!ParseNumber(*value, 0, kMaxGridSize, baseline))
        return Fail("--baseline takes a number of rows from 0 to " + std::to_string(kMaxGridSize));
      args.baseline = baseline;
    } else if (name == "--format") {
      args.format = std::string(*value);
    } else if (name == "--family") {
      args.family = std::string(*value);
    } else if (name == "--glyph") {
      args.glyph = std::string(*value);
    }
  }
  return args;
}

const char* UsageText() {
  return "Usage: zvk COMMAND [OPTIONS]\n"
         "\n"
         "Commands:\n"
         "  info FILE [--grid N]             print the file's status: its path, size,\n"
         "                                   cell size, character count, format, family,\n"
         "                                   baseline and size\n"
         "  dump FILE [--grid N] [--code C]  print glyphs as rows of '#' (set) and '.' (clear)\n"
         "  dump FILE --glyph G              print one glyph of any font with its metrics: G is\n"
         "                                   U+XXXX, a glyph name, or #N (its place in the font)\n"
         "  new [--256] OUT                  write a blank 96-character font\n"
         "                                   (256 characters with --256)\n"
         "  import FONT SIZE OUT [OPTIONS]   build a 256-character font from an installed\n"
         "                                   font (zvk import --help)\n"
         "  convert IN OUT [--format F] [--baseline N] [--family NAME] [--lossy]\n"
         "                                   write the font IN, of any format info reads,\n"
         "                                   as OUT in format F (zvk formats lists the\n"
         "                                   formats); by default the one OUT's extension\n"
         "                                   names. When F cannot hold all of the font,\n"
         "                                   what would be lost is listed and nothing is\n"
         "                                   written unless --lossy is given\n"
         "  formats                          list the font formats\n"
         "  diff A B                         list the glyphs and metrics that differ between\n"
         "                                   two fonts of any formats\n"
         "  transform IN OUT OPERATION...    apply font transforms (embolden, slant, scale,\n"
         "                                   rotate ...) in the order given, then write OUT\n"
         "                                   (zvk transform --help)\n"
         "\n"
         "Options:\n"
         "  --grid N     edit grid columns and rows, 1 to 240 (default 240); a file with\n"
         "               larger glyphs is refused as the editor refuses it\n"
         "  --code C     dump only the character with code C (decimal 0 to 255); a code\n"
         "               outside the font's range fails with exit status 1\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "info and dump read every format convert reads.\n"
         "\n"
         "zvk formats lists the formats, their extensions and whether each is read,\n"
         "written or both.\n"
         "\n"
         "Exit status: 0 done (diff: the same font), 1 the file could not be read or\n"
         "written (diff: the fonts differ), 2 usage error (diff: a font cannot be read),\n"
         "4 the format cannot hold all of the font and --lossy was not given.\n";
}

int UsageError(const std::string& error) {
  // Prints the error, a blank line, then the full usage text, all to standard error.
  std::fprintf(stderr, "zvk: %s\n\n%s", error.c_str(), UsageText());
  return kExitUsage;
}

void PrintMessage(const std::string& text) {
  std::string lines = text;
  // Message texts use '\r' between lines, as in convert's "Unable to export font file\r" + OUT +
  // "\r" + reason; each becomes a newline.
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  std::fprintf(stderr, "%s\n", lines.c_str());
}

// When std::filesystem::absolute fails, or for an empty path, the path is returned unchanged.
// lexically_normal removes "." and ".." without looking at the disk, so symbolic links are left as
// written: with the working directory /tmp, "a/../b.bdf" becomes "/tmp/b.bdf".
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec || path.empty()) return path;
  return absolute.lexically_normal().string();
}

}  // namespace vz::tool
