#pragma once
// Whole files the driver reads and writes: the pictures of clipboard-put,
// clipboard-get and screenshot. The bitmaps themselves are converted by
// platform/clipboard_dib.h and platform/picture_file.h.
#include <cstdint>
#include <string>
#include <vector>

namespace vz {

bool ReadWholeBinaryFile(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteWholeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace vz
