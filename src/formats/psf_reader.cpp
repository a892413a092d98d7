#include <vector>

#include "formats/encoders.h"
#include "formats/psf_parse.h"
#include "model/regular_file.h"

namespace vz {
// Reads the file whole, then parses it.
Result<BitmapFont> ReadPsfFont(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadRegularFile(path, kMaxPsfBytes, "The font file",
                                                       "cannot be read: it is larger than 64 MiB.");
  if (!bytes) return bytes.error();
  return ParsePsf(*bytes, path);
}

}  // namespace vz
