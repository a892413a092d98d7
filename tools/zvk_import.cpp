// zvk import: runs the editor's own import of the font named on the command
// line, without a window or a form, and writes the result as a 256-character
// font file.
#include "zvk_import.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/font_document.h"
#include "editor/font_import.h"
#include "editor/geometry.h"
#include "editor/glyph_editor.h"
#include "gx/gx.h"
#include "platform/freetype_font_engine.h"
#include "zvk_args.h"

namespace {

using vz::tool::kExitFailed;
using vz::tool::kExitOk;
using vz::tool::kExitUsage;

const char* ImportUsage() {
  return "Usage: zvk import FONT SIZE OUT [--bold] [--italic] [--underline] [--strikeout]\n"
         "                  [--grid N]\n"
         "\n"
         "Draws the codes 0-255 of an installed TrueType or OpenType font as the editor's\n"
         "Import does and writes them to OUT as a 256-character font file; prints the\n"
         "title the editor would show.\n"
         "\n"
         "  FONT         a family name (\"DejaVu Sans\") or the path of a font file\n"
         "               (a path must contain a '/', e.g. ./MyFont.ttf)\n"
         "  SIZE         the size in points, 1 to 1536 (an em of SIZE x 96 / 72 pixels)\n"
         "  --bold, --italic, --underline, --strikeout   the style\n"
         "  --grid N     the edit grid: 80, 104, 136, 176, 192 or 240 (default 240)\n"
         "\n"
         "Exit status: 0 done, 1 the font cannot be used or OUT cannot be written,\n"
         "2 usage error.\n";
}

int ImportUsageError(const std::string& error) {
  std::fprintf(stderr, "zvk import: %s\n\n%s", error.c_str(), ImportUsage());
  return kExitUsage;
}

struct ImportArgs {
  vz::FontRequest request;
  std::string out;
  int grid = 240;
  bool help = false;
};

bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A usage error's message says why.
vz::Result<ImportArgs> ParseImportArgs(int argc, char** argv) {
  ImportArgs args;
  std::vector<std::string_view> positional;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
      positional.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      args.help = true;
    } else if (arg == "--bold") {
      args.request.bold = true;
    } else if (arg == "--italic") {
      args.request.italic = true;
    } else if (arg == "--underline") {
      args.request.underline = true;
    } else if (arg == "--strikeout") {
      args.request.strikeout = true;
    } else if (arg == "--grid" || arg.substr(0, 7) == "--grid=") {
      std::string_view value;
      if (arg == "--grid") {
        if (i + 1 >= argc) return vz::Fail("--grid needs a value");
        value = argv[++i];
      } else {
        value = arg.substr(7);
      }
      if (!ParseInt(value, args.grid)) return vz::Fail("--grid takes a number");
    } else {
      return vz::Fail("unknown option " + std::string(arg));
    }
  }
  if (args.help) return args;
  if (positional.size() != 3) return vz::Fail("expected FONT SIZE OUT");
  args.request.face = positional[0];
  if (!ParseInt(positional[1], args.request.pointSize) || args.request.pointSize < 1 ||
      args.request.pointSize > 1536) {
    return vz::Fail("SIZE must be a whole number of points from 1 to 1536");
  }
  args.out = positional[2];
  return args;
}

// The screen width, height and spacing of the first layout row with that grid.
std::optional<vz::Geometry> ScreenForGrid(int grid) {
  static const int kScreens[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  for (const auto& screen : kScreens) {
    for (const bool normal : {true, false}) {
      const vz::Geometry geometry = vz::LayoutFor(screen[0], screen[1], normal);
      if (geometry.GridColumns == grid) return geometry;
    }
  }
  return std::nullopt;
}

bool IsNormalSpacing(const vz::Geometry& geometry) {
  return geometry.GridColumns == geometry.NormalGridColumns;
}

// The editor's screen for the import, laid out as the desktop editor's would
// be for `screen`, over a document of its own.
struct ImportSession {
  explicit ImportSession(const vz::Geometry& screen) {
    editor.SetNormalSpacing(IsNormalSpacing(screen));
    editor.SetScreenSize(screen.ScreenWidth, screen.ScreenHeight);
    editor.CreateScreen();
  }

  vz::FontDocument document;
  vz::GlyphEditor editor{document};
};

int RunImport(const ImportArgs& args, const vz::Geometry& screen) {
  vz::FreeTypeFontEngine fonts;

  // The layer needs no window, display or clipboard here, and the import
  // selects its own font, so its built-in stock font is all it needs.
  GxSetPlatform(GxPlatform{});
  GxInitialize();
  int status = kExitOk;
  {
    vz::Result<std::unique_ptr<vz::Font>> font = vz::CreateImportFont(&fonts, args.request);
    if (!font) {
      vz::tool::PrintMessage(font.message());
      GxShutdown();
      return kExitFailed;
    }
    // On the heap: the document holds the 1.8 MB font.
    const auto session = std::make_unique<ImportSession>(screen);
    vz::ImportInstalledFont(session->editor, session->document, **font, args.request);
    vz::FontDocument& document = session->document;
    const vz::Status written =
        vz::WriteFontFile(args.out, document.font, document.lastFile, document.PropertiesToSave());
    if (!written) {
      vz::tool::PrintMessage(written.message());
      status = kExitFailed;
    } else {
      std::printf("%s\n", vz::ImportTitle(vz::UsedRequest(args.request, **font)).c_str());
    }
    GxSelectStockFont(10);  // the imported font goes with the session
  }
  GxShutdown();
  return status;
}

}  // namespace

int ZvkImport(int argc, char** argv) {
  const vz::Result<ImportArgs> parsed = ParseImportArgs(argc, argv);
  if (!parsed) return ImportUsageError(parsed.message());
  const ImportArgs& args = *parsed;
  if (args.help) {
    std::printf("%s", ImportUsage());
    return kExitOk;
  }
  const std::optional<vz::Geometry> screen = ScreenForGrid(args.grid);
  if (!screen) return ImportUsageError("--grid takes 80, 104, 136, 176, 192 or 240");
  return RunImport(args, *screen);
}
