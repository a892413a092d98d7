// libFuzzer target for the OTB reader (FreeType's sfnt and bitmap strike code
// behind our wrapper). A font that reads must keep the model's invariants; one
// the OTB writer takes must read back with the same glyphs, and the TTF writer
// must take it or refuse it with a reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "formats/sfnt_formats.h"

namespace {

// Says which check failed: the crash report alone does not.
void Check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed on line %d\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vz::Result<vz::BitmapFont> font = vz::ParseOtb({data, size}, "input");
  if (!font) {
    Check(!font.message().empty());
    return 0;
  }
  Check(vz::CheckFont(*font).empty());
  const vz::Result<vz::Bytes> ttf = vz::WriteTtf(*font);
  Check(ttf.ok() || !ttf.message().empty());
  const vz::Result<vz::Bytes> otb = vz::WriteOtb(*font);
  if (!otb) {
    Check(!otb.message().empty());
    return 0;
  }
  const vz::Result<vz::BitmapFont> back = vz::ParseOtb(*otb, "written");
  Check(back.ok());
  Check(back->glyphs.size() == font->glyphs.size());
  for (size_t i = 0; i < font->glyphs.size(); ++i) {
    const vz::Glyph& a = font->glyphs[i];
    const vz::Glyph& b = back->glyphs[i];
    Check(a.bitmap == b.bitmap && a.xOffset == b.xOffset && a.yOffset == b.yOffset &&
          a.advance == b.advance);
  }
  return 0;
}
