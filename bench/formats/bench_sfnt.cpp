// Writing a pixel TrueType font (and an OTB) of a 256-character DejaVu Sans
// 24 pt font as `zvk import` makes it, against FreeType reading the same TTF
// back and drawing every glyph at its design size: the work of the program
// that uses the file, over the same glyphs.
//
// Targets from the first runs on the shared build machine (Release, CPU time):
// TTF 1.11 and 1.10, OTB 0.44 and 0.43; set about a third above, for its noise.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "formats/encoders.h"
#include "model/zvk_file.h"
#include "ratio.h"

namespace {

struct Fixture {
  std::unique_ptr<vz::FontModel> font = std::make_unique<vz::FontModel>();
  vz::FontProperties properties;
  vz::Bytes ttf;
  int pixelSize = 0;

  Fixture() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vz-bench-sfnt-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/dejavu24.zvk";
    const std::string command =
        std::string(ZVK_PATH) + " import 'DejaVu Sans' 24 '" + path + "' >/dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "zvk import of DejaVu Sans failed (fonts-dejavu-core)\n");
      std::exit(2);
    }
    vz::FileFacts facts;
    const vz::Status read = vz::ReadFontFile(path, 240, 240, *font, facts);
    std::filesystem::remove_all(dir);
    if (!read) std::exit(2);
    properties.family = "DejaVu Sans";
    properties.baseline = 9;  // about the font's descent at 32 pixels
    properties.pixelSize = 32;
    pixelSize = properties.pixelSize;
    vz::Result<vz::Bytes> bytes = vz::EncodeTtf(*font, properties);
    if (!bytes) std::exit(2);
    ttf = std::move(*bytes);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_EncodeTtf(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    vz::Result<vz::Bytes> bytes = vz::EncodeTtf(*f.font, f.properties);
    benchmark::DoNotOptimize(bytes.ok());
  }
}

void BM_EncodeOtb(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    vz::Result<vz::Bytes> bytes = vz::EncodeOtb(*f.font, f.properties);
    benchmark::DoNotOptimize(bytes.ok());
  }
}

void BM_FreeTypeDrawsTtf(benchmark::State& state) {
  const Fixture& f = Shared();
  FT_Library library;
  if (FT_Init_FreeType(&library)) return state.SkipWithError("FreeType does not start");
  for (auto _ : state) {
    FT_Face face;
    if (FT_New_Memory_Face(library, f.ttf.data(), static_cast<FT_Long>(f.ttf.size()), 0, &face)) {
      state.SkipWithError("FreeType refused the font");
      break;
    }
    FT_Set_Pixel_Sizes(face, 0, f.pixelSize);
    long ink = 0;
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
      FT_Load_Glyph(face, static_cast<FT_UInt>(glyph),
                    FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING);
      ink += face->glyph->bitmap.rows;
    }
    benchmark::DoNotOptimize(ink);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

BENCHMARK(BM_EncodeTtf);
BENCHMARK(BM_EncodeOtb);
BENCHMARK(BM_FreeTypeDrawsTtf);

}  // namespace

VZ_RATIO_MAIN({"ttf_dejavu24", "BM_EncodeTtf", "BM_FreeTypeDrawsTtf", 1.5},
              {"otb_dejavu24", "BM_EncodeOtb", "BM_FreeTypeDrawsTtf", 0.6})
