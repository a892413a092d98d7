// Font transforms over a 256-glyph console font (8 x 16) and over a large
// font (gb24st: 8,000 glyphs of 24 x 24), against a plain loop over the same
// glyph bitmaps that makes each glyph a new bitmap of its size, byte by byte.
//
// Flip-h and invert undo themselves, so each runs twice on the font and the
// baseline makes two passes. Embolden widens every glyph, so before each run
// every glyph gets its bitmap back (a copy); the baseline copies the same
// bitmaps first as well.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/format_registry.h"
#include "ratio.h"
#include "transform/font_transforms.h"

namespace {

const char* const kConsoleFont = "/usr/share/consolefonts/Lat15-Fixed16.psf.gz";
const char* const kLargeFont = "/usr/share/fonts/X11/misc/gb24st.pcf.gz";

const vz::BitmapFont& Font(int which) {
  static const vz::BitmapFont fonts[2] = {[] {
                                            auto font = vz::ReadFont(kConsoleFont);
                                            if (!font) std::abort();
                                            return *font;
                                          }(),
                                          [] {
                                            auto font = vz::ReadFont(kLargeFont);
                                            if (!font) std::abort();
                                            return *font;
                                          }()};
  return fonts[which];
}

// The baseline's work on one glyph: a new bitmap of its size, each byte made
// from the source's.
void PlainPass(vz::Glyph& glyph) {
  const vz::Bitmap& src = glyph.bitmap;
  vz::Bitmap out(src.width, src.height);
  for (size_t i = 0; i < src.rows.size(); ++i) out.rows[i] = static_cast<uint8_t>(~src.rows[i]);
  glyph.bitmap = std::move(out);
}

void Restore(vz::BitmapFont& work, const vz::BitmapFont& source) {
  for (size_t i = 0; i < work.glyphs.size(); ++i) {
    work.glyphs[i].bitmap = source.glyphs[i].bitmap;
    work.glyphs[i].xOffset = source.glyphs[i].xOffset;
    work.glyphs[i].advance = source.glyphs[i].advance;
  }
}

void BM_Embolden(benchmark::State& state) {
  const vz::BitmapFont& source = Font(static_cast<int>(state.range(0)));
  vz::BitmapFont work = source;
  const vz::TransformStep step{vz::FindFontTransform("embolden")};
  for (auto _ : state) {
    Restore(work, source);
    if (!vz::ApplyTransform(work, step)) std::abort();
    benchmark::DoNotOptimize(work.glyphs.data());
  }
}

void BM_PlainAfterCopy(benchmark::State& state) {
  const vz::BitmapFont& source = Font(static_cast<int>(state.range(0)));
  vz::BitmapFont work = source;
  for (auto _ : state) {
    Restore(work, source);
    for (vz::Glyph& glyph : work.glyphs) PlainPass(glyph);
    benchmark::DoNotOptimize(work.glyphs.data());
  }
}

void Twice(benchmark::State& state, const char* name) {
  vz::BitmapFont work = Font(static_cast<int>(state.range(0)));
  const vz::TransformStep step{vz::FindFontTransform(name)};
  for (auto _ : state) {
    if (!vz::ApplyTransform(work, step) || !vz::ApplyTransform(work, step)) std::abort();
    benchmark::DoNotOptimize(work.glyphs.data());
  }
}

void BM_FlipH(benchmark::State& state) {
  Twice(state, "flip-h");
}
void BM_Invert(benchmark::State& state) {
  Twice(state, "invert");
}

void BM_PlainTwice(benchmark::State& state) {
  vz::BitmapFont work = Font(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      for (vz::Glyph& glyph : work.glyphs) PlainPass(glyph);
    }
    benchmark::DoNotOptimize(work.glyphs.data());
  }
}

}  // namespace

BENCHMARK(BM_Embolden)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainAfterCopy)->Arg(0)->Arg(1);
BENCHMARK(BM_FlipH)->Arg(0)->Arg(1);
BENCHMARK(BM_Invert)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainTwice)->Arg(0)->Arg(1);

VZ_RATIO_MAIN({"transform_embolden_256", "BM_Embolden/0", "BM_PlainAfterCopy/0", 3.0},
              {"transform_embolden_large", "BM_Embolden/1", "BM_PlainAfterCopy/1", 3.0},
              {"transform_flip_h_256", "BM_FlipH/0", "BM_PlainTwice/0", 3.0},
              {"transform_flip_h_large", "BM_FlipH/1", "BM_PlainTwice/1", 3.0},
              {"transform_invert_256", "BM_Invert/0", "BM_PlainTwice/0", 3.0},
              {"transform_invert_large", "BM_Invert/1", "BM_PlainTwice/1", 3.0})
