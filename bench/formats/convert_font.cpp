// Converts a font of any readable format to the format its output name says,
// through the format registry alone (the reader, the writer, nothing placed
// on the editor's cells): what the large conversion benchmark times.
//   convert_font IN OUT
#include <unistd.h>

#include <cstdio>
#include <string>

#include "formats/format_registry.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: convert_font IN OUT\n");
    return 2;
  }
  const vz::FontFormat* format = vz::FontFormatForPath(argv[2]);
  if (format == nullptr || !format->CanWrite()) {
    std::fprintf(stderr, "convert_font: no format writes %s\n", argv[2]);
    return 2;
  }
  vz::Result<vz::BitmapFont> font = vz::ReadFont(argv[1]);
  if (!font) {
    std::fprintf(stderr, "%s\n", font.message().c_str());
    return 1;
  }
  const vz::Status written = vz::WriteFont(argv[2], *format, *font, false);
  if (!written) {
    std::fprintf(stderr, "%s\n", written.message().c_str());
    return 1;
  }
  // The file is in place; the font's memory goes back with the process.
  std::fflush(stdout);
  _exit(0);
}
