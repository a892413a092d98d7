// libFuzzer target for the GNU Unifont .hex reader. The input is a .hex file.
// Each input is
//   - sniffed, and parsed from memory: a file that parses and starts with a
//     glyph line is seen as hex;
//   - when it reads, checked against the model's invariants;
//   - written back and read again: every glyph the writer keeps comes back
//     with its ink for its character.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "formats/encoders.h"
#include "formats/hex_font.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The ink of a glyph from its origin, as (x, y) pairs, y up.
std::vector<std::pair<int, int>> Ink(const vz::Glyph& glyph) {
  std::vector<std::pair<int, int>> ink;
  for (int y = 0; y < glyph.bitmap.height; ++y) {
    for (int x = 0; x < glyph.bitmap.width; ++x) {
      if (glyph.bitmap.Ink(x, y))
        ink.emplace_back(glyph.xOffset + x, glyph.yOffset + glyph.bitmap.height - 1 - y);
    }
  }
  return ink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const bool looks = vz::LooksLikeHex(bytes.first(std::min<size_t>(size, 512)));
  vz::Result<vz::BitmapFont> font = vz::ParseHex(bytes, "input.hex");
  if (!font) return 0;
  Check(vz::CheckFont(*font).empty());
  // A file that starts with a glyph line is seen as hex.
  if (size > 0 && std::isxdigit(data[0])) Check(looks);
  for (const vz::Glyph& glyph : font->glyphs) {
    Check(glyph.codePoints.size() == 1 && glyph.codePoints[0] <= 0x10FFFF);
    Check(glyph.advance == glyph.bitmap.width && glyph.bitmap.height > 0);
  }

  vz::Result<vz::Bytes> written = vz::WriteHex(*font);
  Check(written.ok());
  vz::Result<vz::BitmapFont> back = vz::ParseHex(*written, "again.hex");
  Check(back.ok());
  for (const vz::Glyph& glyph : back->glyphs) {
    Check(glyph.bitmap.height == 16 && (glyph.bitmap.width == 8 || glyph.bitmap.width == 16));
    // The first glyph of the character that fits the 16-row cell.
    Check(std::any_of(font->glyphs.begin(), font->glyphs.end(), [&](const vz::Glyph& original) {
      return original.codePoints == glyph.codePoints && Ink(original) == Ink(glyph);
    }));
  }
  return 0;
}
