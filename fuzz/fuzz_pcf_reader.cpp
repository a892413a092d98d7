// libFuzzer target for the PCF reader, as File > Open and zvk reach it: the
// input lies in an in-memory file read by path, plain or gzip-compressed.
// When it reads, the font must keep the model's invariants, and our BDF of
// it must read back with the same glyphs.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/bdf_reader.h"
#include "formats/encoders.h"
#include "formats/pcf_reader.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("font", 0);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  vz::Result<vz::BitmapFont> font = vz::ReadPcfFont("/proc/self/fd/" + std::to_string(fd));
  close(fd);
  if (!font) {
    Check(!font.message().empty());
    return 0;
  }
  Check(vz::CheckFont(*font).empty());
  vz::Result<vz::Bytes> bdf = vz::WriteBdf(*font);
  if (!bdf) return 0;  // refused with a message: a line too long, a name BDF cannot hold
  vz::Result<vz::BitmapFont> again = vz::ParseBdf(*bdf, "again.bdf");
  Check(again.ok());
  Check(again->glyphs.size() == font->glyphs.size());
  for (size_t i = 0; i < font->glyphs.size(); ++i) {
    const vz::Glyph& a = font->glyphs[i];
    const vz::Glyph& b = again->glyphs[i];
    Check(a.bitmap == b.bitmap && a.xOffset == b.xOffset && a.yOffset == b.yOffset &&
          a.advance == b.advance && a.encoding == b.encoding && a.codePoints == b.codePoints);
  }
  return 0;
}
