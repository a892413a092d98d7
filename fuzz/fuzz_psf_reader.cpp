// libFuzzer target for the PSF reader. The input is a PSF file as it would
// lie on disk, plain or gzip-compressed. Each input is
//   - parsed from memory, and read through the path-based reader from an
//     in-memory file, which must agree on whether it reads;
//   - when it reads, checked against the model's invariants: every slot a
//     glyph of the cell's size, encoded by its slot;
//   - written back in its own version and read again: the same glyphs,
//     characters, sequences, flags and baseline;
//   - placed on our cells as the editor opens it, and that view written as
//     PSF2 (and PSF1 when its cell is 8 wide or less) and read again: every
//     code with a character keeps its ink.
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

void CheckModel(const vz::BitmapFont& font) {
  Check(vz::CheckFont(font).empty());
  Check(!font.glyphs.empty() && font.glyphs.size() <= vz::kMaxPsfGlyphs);
  const vz::Bitmap& first = font.glyphs[0].bitmap;
  Check(font.ascent + font.descent == first.height && font.descent >= 0);
  for (size_t slot = 0; slot < font.glyphs.size(); ++slot) {
    const vz::Glyph& glyph = font.glyphs[slot];
    Check(glyph.encoding == static_cast<int32_t>(slot));
    Check(glyph.bitmap.width == first.width && glyph.bitmap.height == first.height);
    Check(glyph.yOffset == -font.descent && glyph.advance == first.width);
  }
}

void CheckOwnRoundTrip(const vz::BitmapFont& font) {
  vz::Result<vz::Bytes> bytes = vz::WritePsf(font, font.source.psfVersion);
  Check(bytes.ok());
  vz::Result<vz::BitmapFont> back = vz::ParsePsf(*bytes, "again.psf");
  Check(back.ok());
  Check(back->glyphs.size() == font.glyphs.size());
  Check(back->source.psfFlags == font.source.psfFlags);
  Check(back->descent == font.descent);
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    Check(back->glyphs[i].bitmap == font.glyphs[i].bitmap);
    Check(back->glyphs[i].codePoints == font.glyphs[i].codePoints);
    Check(back->glyphs[i].sequences == font.glyphs[i].sequences);
  }
}

void CheckViewRoundTrip(const vz::ImportedFont& first, int version) {
  vz::Result<vz::Bytes> bytes = vz::EncodePsf(first.font, first.properties, version);
  Check(bytes.ok());
  vz::Result<vz::BitmapFont> source = vz::ParsePsf(*bytes, "again.psf");
  Check(source.ok());
  vz::Result<vz::ImportedFont> again =
      vz::AssembleFont(*source, "again.psf", vz::kMaxGridSize, vz::kMaxGridSize);
  Check(again.ok());
  Check(again->withoutCode == 0);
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
  CheckModel(*source);
  CheckOwnRoundTrip(*source);

  vz::Result<vz::ImportedFont> font =
      vz::AssembleFont(*source, "input.psf", vz::kMaxGridSize, vz::kMaxGridSize);
  if (!font) {
    // Only a cell beyond the editor's grid is refused.
    Check(source->glyphs[0].bitmap.width > vz::kMaxGridSize ||
          source->glyphs[0].bitmap.height > vz::kMaxGridSize);
    return 0;
  }
  CheckViewRoundTrip(*font, 2);
  int width = 0;
  for (int code = font->font.FirstChar; code <= font->font.LastChar; ++code) {
    width = std::max(width, font->font.GlyphTable[code].width);
  }
  if (width <= 8) CheckViewRoundTrip(*font, 1);
  return 0;
}
