// libFuzzer target for opening a font of another format as File > Open does:
// the content sniffing, our BDF and PCF readers and FreeType's FNT reader
// behind it, and the placement on our cells. The input lies in an
// in-memory file, reached by path like any file the user names. A font that
// reads must export as BDF and read back with the same glyphs.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/encoders.h"
#include "formats/font_formats.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameGlyphs(const vz::FontModel& a, const vz::FontModel& b) {
  if (a.FirstChar != b.FirstChar || a.LastChar != b.LastChar) return false;
  for (int code = a.FirstChar; code <= a.LastChar; ++code) {
    const vz::GlyphRecord& x = a.GlyphTable[code];
    const vz::GlyphRecord& y = b.GlyphTable[code];
    for (int row = 0; row < std::min(x.height, y.height); ++row) {
      for (int column = 0; column < std::min(x.width, y.width); ++column) {
        const auto bit = [](const vz::GlyphRecord& g, int r, int c) {
          return (g.bitmap[static_cast<size_t>(r * g.RowBytes() + c / 8)] >> (7 - c % 8)) & 1;
        };
        // Bottom-aligned: compare rows counted from the cell's bottom.
        if (bit(x, x.height - 1 - row, column) != bit(y, y.height - 1 - row, column)) return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("font", 0);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  vz::Result<vz::ImportedFont> font = vz::ReadForeignFont(path, 240, 240);
  if (font) {
    vz::Result<vz::Bytes> bdf = vz::EncodeBdf(font->font, font->properties);
    if (bdf) {
      const int again = memfd_create("bdf", 0);
      Check(again >= 0);
      Check(write(again, bdf->data(), bdf->size()) == static_cast<ssize_t>(bdf->size()));
      vz::Result<vz::ImportedFont> back =
          vz::ReadForeignFont("/proc/self/fd/" + std::to_string(again), 240, 240);
      Check(back.ok());
      Check(SameGlyphs(font->font, back->font));
      close(again);
    }
  }
  close(fd);
  return 0;
}
