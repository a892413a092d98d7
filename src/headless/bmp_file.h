#pragma once
// Whole files the driver reads and writes: the pictures of clipboard-put,
// clipboard-get and screenshot. The bitmaps themselves are converted by
// platform/clipboard_dib.h and platform/picture_file.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vz {

// Bytes a BMP file for the clipboard may have: headers, a colour table and
// the 2 GiB of pixels the clipboard holds at most.
inline constexpr size_t kMaxBmpFileBytes = (size_t{1} << 31) + 4096;

// A regular file of at most kMaxBmpFileBytes, read whole; false with `why`
// (when given) naming the path and the cause.
bool ReadWholeBinaryFile(const std::string& path, std::vector<uint8_t>& bytes,
                         std::string* why = nullptr);
// Replaces `path` atomically (never a device or a FIFO); false with `why` set.
bool WriteWholeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes,
                          std::string* why = nullptr);

}  // namespace vz
