// Converting GNU Unifont's unifont.hex (57,000 glyphs of 8x16 and 16x16) to
// BDF through the table of formats: the hex read into the font model, the BDF
// written from it, against the physical floor of the same work, reading the
// file's bytes once. Also states, on standard error, the peak memory (max RSS)
// of reading the font into the model.
//
// Target from the run on the shared build machine once a glyph held its rows
// and characters inside itself and the hex reader read its file in pieces
// (Release, CPU time: 20.6 ms against 0.36 ms, ratio 57-65, all 57,086
// glyphs), set about a third above for its noise. Before, 154 ms and ratio
// 357: a third of it was the kernel handing fresh pages to each glyph's two
// small heap blocks. Reading the font now peaks at 12.5 MiB (22 MiB before).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/format_registry.h"
#include "ratio.h"

namespace {

const char* kUnifont = "/usr/share/unifont/unifont.hex";

long MaxRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

const vz::FontFormat& Format(const char* name) {
  const vz::FontFormat* format = vz::FindFontFormat(name);
  if (format == nullptr) {
    std::fprintf(stderr, "no %s format\n", name);
    std::exit(2);
  }
  return *format;
}

// Runs once before the benchmarks, while the process is still small.
const bool kPeakStated = [] {
  const long before = MaxRssKiB();
  vz::Result<vz::BitmapFont> font = Format("hex").read(kUnifont);
  if (!font) {
    std::fprintf(stderr, "%s: %s (scripts/setup installs unifont)\n", kUnifont,
                 font.message().c_str());
    std::exit(2);
  }
  const long after = MaxRssKiB();
  std::fprintf(
      stderr,
      "reading %s: %zu glyphs; max RSS %ld KiB before, %ld KiB after (%.0f bytes a glyph)\n",
      kUnifont, font->glyphs.size(), before, after,
      1024.0 * static_cast<double>(after - before) / static_cast<double>(font->glyphs.size()));
  return true;
}();

void BM_ConvertHexToBdf(benchmark::State& state) {
  const vz::FontFormat& hex = Format("hex");
  const vz::FontFormat& bdf = Format("bdf");
  for (auto _ : state) {
    vz::Result<vz::BitmapFont> font = hex.read(kUnifont);
    if (!font) state.SkipWithError(font.message().c_str());
    vz::Result<vz::Bytes> bytes = bdf.write(*font);
    if (!bytes) state.SkipWithError(bytes.message().c_str());
    benchmark::DoNotOptimize(bytes->data());
  }
}

// The floor: the file's bytes read once, as any converter must.
void BM_ReadTheFile(benchmark::State& state) {
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    const int fd = ::open(kUnifont, O_RDONLY);
    size_t total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
      total += static_cast<size_t>(got);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_ConvertHexToBdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheFile)->Unit(benchmark::kMillisecond);

}  // namespace

VZ_RATIO_MAIN({"convert_hex_bdf_unifont", "BM_ConvertHexToBdf", "BM_ReadTheFile", 85.0})
