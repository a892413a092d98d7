// libFuzzer target for the PSF reader. The input is a PSF file as it would
// lie on disk, plain or gzip-compressed. Each input is
//   - parsed from memory and, when it reads, placed on our cells;
//   - read through the path-based reader from an in-memory file, which must
//     agree on whether it reads;
//   - when it reads, written as PSF2 (and PSF1 when its cell is 8 wide or
//     less) and read again: every code with a character keeps its ink.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "formats/encoders.h"
#include "formats/psf_parse.h"
#include "model/cp1252.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Ink as (column, row from the cell's bottom): placement on the cell is what
// a round trip keeps.
std::set<std::pair<int, int>> InkOf(const vz::GlyphRecord& record) {
  std::set<std::pair<int, int>> ink;
  for (int row = 0; row < record.height; ++row) {
    for (int column = 0; column < record.width; ++column) {
      if (record.bitmap[static_cast<size_t>(row * record.RowBytes() + column / 8)] &
          (0x80 >> (column % 8))) {
        ink.insert({column, record.height - 1 - row});
      }
    }
  }
  return ink;
}

void CheckSource(const vz::BitmapFont& source) {
  std::set<int> codes;
  for (const vz::Glyph& glyph : source.glyphs) {
    Check(glyph.rows.size() == static_cast<size_t>((glyph.width + 7) / 8 * glyph.height));
    if (glyph.code < 0) continue;
    Check(glyph.code <= 255 && codes.insert(glyph.code).second);
    Check(glyph.width >= 1 && glyph.width <= vz::kMaxGridSize);
    Check(glyph.height >= 1 && glyph.height <= vz::kMaxGridSize);
  }
}

void CheckRoundTrip(const vz::ImportedFont& first, int version) {
  vz::Result<vz::Bytes> bytes = vz::EncodePsf(first.font, first.properties, version);
  Check(bytes.ok());
  vz::Result<vz::BitmapFont> source = vz::ParsePsf(*bytes, "again.psf");
  Check(source.ok());
  vz::Result<vz::ImportedFont> again =
      vz::AssembleFont(std::move(*source), "again.psf", vz::kMaxGridSize, vz::kMaxGridSize);
  Check(again.ok());
  Check(again->font.FontCharCount == first.font.FontCharCount);
  for (int code = first.font.FirstChar; code <= first.font.LastChar; ++code) {
    if (!vz::Cp1252Character(static_cast<uint8_t>(code))) continue;
    Check(InkOf(first.font.GlyphTable[code]) == InkOf(again->font.GlyphTable[code]));
  }
}

bool ReadsFromFile(const uint8_t* data, size_t size) {
  static const int fd = ::memfd_create("fuzz-psf", 0);
  Check(fd >= 0);
  Check(::ftruncate(fd, 0) == 0);
  Check(size == 0 || ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
  return vz::ReadPsfFont("/proc/self/fd/" + std::to_string(fd)).ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  vz::HasPsfMagic(bytes);
  vz::Result<vz::BitmapFont> source = vz::ParsePsf(bytes, "input.psf");
  Check(ReadsFromFile(data, size) == source.ok());
  if (!source) return 0;
  CheckSource(*source);

  vz::Result<vz::ImportedFont> font =
      vz::AssembleFont(std::move(*source), "input.psf", vz::kMaxGridSize, vz::kMaxGridSize);
  Check(font.ok());  // a PSF cell never exceeds the grid: the parser refuses it
  CheckRoundTrip(*font, 2);
  int width = 0;
  for (int code = font->font.FirstChar; code <= font->font.LastChar; ++code) {
    width = std::max(width, font->font.GlyphTable[code].width);
  }
  if (width <= 8) CheckRoundTrip(*font, 1);
  return 0;
}
