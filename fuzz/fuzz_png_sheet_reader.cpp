// libFuzzer target for the PNG glyph sheet reader. The input is a PNG file as
// it would lie on disk. A sheet that reads and lands on our cells must write
// out as a sheet again and read back to the same glyphs: widths, pixels on
// the cell, baseline and range.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "formats/encoders.h"
#include "formats/png_sheet.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Ink(const vz::GlyphRecord& record, int column, int row) {
  return (record.bitmap[static_cast<size_t>(row * record.RowBytes() + column / 8)] &
          (0x80 >> (column % 8))) != 0;
}

// Font models are 1.8 MB: they live on the heap.
std::unique_ptr<vz::ImportedFont> Load(std::span<const uint8_t> bytes) {
  vz::Result<vz::BitmapFont> source = vz::ParsePngSheet(bytes, "input");
  if (!source) {
    Check(!source.message().empty());
    return nullptr;
  }
  auto font = std::make_unique<vz::Result<vz::ImportedFont>>(
      vz::AssembleFont(std::move(*source), "input", vz::kMaxGridSize, vz::kMaxGridSize));
  if (!*font) return nullptr;
  return std::make_unique<vz::ImportedFont>(std::move(**font));
}

// The same glyphs standing on the cell's bottom; heights may differ by empty
// rows above the ink.
void CheckSame(const vz::ImportedFont& a, const vz::ImportedFont& b) {
  Check(a.font.FirstChar == b.font.FirstChar && a.font.LastChar == b.font.LastChar);
  Check(a.properties == b.properties);
  for (int code = a.font.FirstChar; code <= a.font.LastChar; ++code) {
    const vz::GlyphRecord& x = a.font.GlyphTable[code];
    const vz::GlyphRecord& y = b.font.GlyphTable[code];
    Check(x.width == y.width);
    for (int fromBottom = 0; fromBottom < std::max(x.height, y.height); ++fromBottom) {
      for (int column = 0; column < x.width; ++column) {
        const bool inX = fromBottom < x.height && Ink(x, column, x.height - 1 - fromBottom);
        const bool inY = fromBottom < y.height && Ink(y, column, y.height - 1 - fromBottom);
        Check(inX == inY);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto font = Load({data, size});
  if (font == nullptr) return 0;
  vz::Result<vz::Bytes> sheet = vz::EncodePngSheet(font->font, font->properties);
  Check(sheet.ok());
  const auto again = Load(*sheet);
  Check(again != nullptr);
  CheckSame(*font, *again);
  return 0;
}
