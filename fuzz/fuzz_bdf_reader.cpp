// libFuzzer target for the BDF reader. The input is a BDF file's text. When
// it reads, the font must keep the model's invariants, and our BDF of it must
// read back as the same font.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "formats/bdf_reader.h"
#include "formats/encoders.h"
#include "formats/format_registry.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::Result<vz::BitmapFont> font = vz::ParseBdf(std::span<const uint8_t>(data, size), "fuzz.bdf");
  if (!font) {
    Check(!font.message().empty());
    return 0;
  }
  Check(vz::CheckFont(*font).empty());
  vz::Result<vz::Bytes> bdf = vz::WriteBdf(*font);
  if (!bdf) return 0;  // refused with a message: a line too long, a negative descent
  vz::Result<vz::BitmapFont> again = vz::ParseBdf(*bdf, "again.bdf");
  Check(again.ok());
  Check(vz::CheckFont(*again).empty());
  Check(again->glyphs.size() == font->glyphs.size());
  for (size_t i = 0; i < font->glyphs.size(); ++i) {
    const vz::Glyph& a = font->glyphs[i];
    const vz::Glyph& b = again->glyphs[i];
    Check(a.bitmap == b.bitmap && a.xOffset == b.xOffset && a.yOffset == b.yOffset &&
          a.advance == b.advance && a.encoding == b.encoding &&
          a.otherEncoding == b.otherEncoding && a.codePoints == b.codePoints);
  }
  Check(again->ascent == font->ascent && again->descent == font->descent);
  Check(again->charsetRegistry == font->charsetRegistry);
  return 0;
}
