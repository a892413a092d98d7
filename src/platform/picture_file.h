#pragma once
// Picture files another program would put on the clipboard, as the clipboard
// DIB the desktop makes of them: BMP files of any depth through
// DibFromBmpFile, PNG files of any kind through libpng (an indexed PNG with 256
// opaque colours becomes an 8-bit DIB, any other PNG a 32-bit one).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/result.h"

namespace vz {

// Files beyond this are no picture the clipboard would carry.
constexpr size_t kMaxPictureFileBytes = size_t{256} << 20;

Result<std::vector<uint8_t>> ClipboardDibFromPictureFile(const uint8_t* bytes, size_t size);
inline Result<std::vector<uint8_t>> ClipboardDibFromPictureFile(const std::vector<uint8_t>& bytes) {
  return ClipboardDibFromPictureFile(bytes.data(), bytes.size());
}

}  // namespace vz
