// libFuzzer target for the properties block after a ZVK file's glyphs: any
// bytes either decode or are ignored, and what decodes encodes to a block
// that decodes to the same properties. Each input is tried as it is and
// resealed (length and CRC made right), so the fields behind the CRC are
// explored too.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "model/zvk_properties.h"

namespace {

void Try(std::span<const uint8_t> bytes) {
  const std::optional<vz::FontProperties> properties = vz::DecodePropertiesBlock(bytes);
  if (!properties) return;
  const std::optional<vz::FontProperties> again =
      vz::DecodePropertiesBlock(vz::EncodePropertiesBlock(*properties));
  if (!again || !(*again == *properties)) std::abort();
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Try({data, size});
  if (size >= 16) {
    std::vector<uint8_t> sealed(data, data + size);
    Put32(sealed, 8, static_cast<uint32_t>(size - 16));
    Put32(sealed, size - 4,
          static_cast<uint32_t>(crc32(0, sealed.data(), static_cast<uInt>(size - 4))));
    Try(sealed);
  }
  return 0;
}
