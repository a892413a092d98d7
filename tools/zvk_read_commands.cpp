// zvk info and zvk dump: read a font file as the editor's Open does.
#include <cstdio>
#include <memory>
#include <string>

#include "model/zvk_file.h"
#include "zvk_args.h"
#include "zvk_commands.h"

namespace vz::tool {
namespace {

struct LoadedFont {
  std::string path;  // absolute
  std::unique_ptr<FontModel> font = std::make_unique<FontModel>();
  FileFacts facts;
};

// Reads FILE from the arguments; on failure prints why and returns the exit status.
int Load(const ZvkArgs& args, LoadedFont& loaded) {
  loaded.path = FullPath(args.positional[0]);
  const ReadOutcome outcome =
      ReadFontFile(loaded.path, args.grid, args.grid, *loaded.font, loaded.facts);
  if (outcome.result == ReadResult::Loaded) return kExitOk;
  PrintMessage(outcome.message);
  return kExitFailed;
}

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
  ZvkArgs args;
  std::string error;
  if (!ParseArgs(argc, argv, {"--grid"}, args, error)) return UsageError(error);
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 1) return UsageError("info takes one FILE");
  LoadedFont loaded;
  if (const int status = Load(args, loaded); status != kExitOk) return status;
  std::string text = StatusText(loaded.path, loaded.facts);
  for (char& c : text)
    if (c == '\r') c = '\n';
  std::printf("%s\n", text.c_str());
  return kExitOk;
}

int ZvkDump(int argc, char** argv) {
  ZvkArgs args;
  std::string error;
  if (!ParseArgs(argc, argv, {"--grid", "--code"}, args, error)) return UsageError(error);
  if (args.help) return std::printf("%s", UsageText()) < 0 ? kExitFailed : kExitOk;
  if (args.positional.size() != 1) return UsageError("dump takes one FILE");
  LoadedFont loaded;
  if (const int status = Load(args, loaded); status != kExitOk) return status;
  const FontModel& font = *loaded.font;
  int first = font.FirstChar;
  int last = font.LastChar;
  if (args.code) {
    if (*args.code < font.FirstChar || *args.code > font.LastChar) {
      std::fprintf(stderr, "zvk: code %d is not in this %d-character font (codes %d to %d)\n",
                   *args.code, font.FontCharCount, font.FirstChar, font.LastChar);
      return kExitFailed;
    }
    first = last = *args.code;
  }
  std::string out;
  for (int code = first; code <= last; ++code) AppendGlyph(code, font.GlyphTable[code], out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

}  // namespace vz::tool
