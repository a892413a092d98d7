#pragma once
// Whole files the driver reads and writes: the pictures of clipboard-put,
// clipboard-get and screenshot. The bitmaps themselves are converted by
// platform/clipboard_dib.h and platform/picture_file.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/result.h"

namespace vz {

// Bytes a BMP file for the clipboard may have: headers, a colour table and
// the 2 GiB of pixels the clipboard holds at most.
inline constexpr size_t kMaxBmpFileBytes = (size_t{1} << 31) + 4096;

// A regular file of at most kMaxBmpFileBytes, read whole; a failure names the path and the cause.
Result<std::vector<uint8_t>> ReadWholeBinaryFile(const std::string& path);
// Replaces `path` atomically (never a device or a FIFO); a failure names the path and the cause.
Status WriteWholeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace vz
