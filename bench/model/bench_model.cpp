// Reading and writing the largest font (256 characters, 240 x 240 cells, 1.8 MB)
// against plain file I/O of the same bytes.
//
// Read: the baseline reads the file into a buffer. Loading is all or nothing:
// the plain reader holds the whole file in memory before any record changes
// and then copies it into the records, one more pass over 1.8 MB than the
// baseline (0.5 to 0.8 of it where memory bandwidth bounds both passes, as on
// the shared virtual build machine).
//
// Write: the baseline is the plain form of a safe save, the same system calls
// a careful program makes: write a temporary file beside the target, fsync it,
// rename it over the target. A baseline that rewrote the file in place would
// compare the disk's cost of a new file with that of an old one, not our code.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "ratio.h"

namespace {

struct Fixture {
  std::string dir;
  std::unique_ptr<vz::FontModel> font = std::make_unique<vz::FontModel>();
  std::vector<uint8_t> bytes;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    vz::MakeBlankFont(256, *font);
    for (int code = 0; code < 256; ++code) {
      vz::GlyphRecord& glyph = font->GlyphTable[code];
      glyph.width = 240;
      glyph.height = 240;
      for (size_t i = 0; i < glyph.bitmap.size(); ++i)
        glyph.bitmap[i] = static_cast<uint8_t>(code + i * 7);
    }
    vz::FileFacts facts;
    if (!vz::EncodeFontFile(*font, bytes, facts)) std::abort();
    if (!vz::WriteFontFile(File("read.zvk"), *font, facts)) std::abort();
  }
  ~Fixture() { std::filesystem::remove_all(dir); }
  std::string File(const char* name) const { return dir + "/" + name; }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_ReadFontFile(benchmark::State& state) {
  Fixture& f = Shared();
  auto font = std::make_unique<vz::FontModel>();
  vz::FileFacts facts;
  const std::string path = f.File("read.zvk");
  for (auto _ : state) {
    if (!vz::ReadFontFile(path, 240, 240, *font, facts)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(font->GlyphTable[255].bitmap[7199]);
  }
}

void BM_PlainRead(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = f.File("read.zvk");
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    auto buffer = std::make_unique_for_overwrite<uint8_t[]>(f.bytes.size());
    if (!file || std::fread(buffer.get(), 1, f.bytes.size(), file) != f.bytes.size())
      state.SkipWithError("read failed");
    if (file) std::fclose(file);
    benchmark::DoNotOptimize(buffer[f.bytes.size() - 1]);
  }
}

void BM_WriteFontFile(benchmark::State& state) {
  Fixture& f = Shared();
  vz::FileFacts facts;
  const std::string path = f.File("ours.zvk");
  for (auto _ : state) {
    if (!vz::WriteFontFile(path, *f.font, facts)) state.SkipWithError("write failed");
  }
}

void BM_PlainWrite(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = f.File("plain.zvk");
  const std::string temporary = f.File("plain.zvk.tmp");
  for (auto _ : state) {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file || std::fwrite(f.bytes.data(), 1, f.bytes.size(), file) != f.bytes.size() ||
        std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0)
      state.SkipWithError("write failed");
    if (file) std::fclose(file);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) state.SkipWithError("rename failed");
  }
}

BENCHMARK(BM_ReadFontFile);
BENCHMARK(BM_PlainRead);
BENCHMARK(BM_WriteFontFile);
BENCHMARK(BM_PlainWrite);

}  // namespace

VZ_RATIO_MAIN({"zvk_read", "BM_ReadFontFile", "BM_PlainRead", 2.0},
              {"zvk_write", "BM_WriteFontFile", "BM_PlainWrite", 1.5, vz::bench::Clock::Real})
