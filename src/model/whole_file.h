#pragma once
// Whole files through the system calls alone: a careful read of every byte,
// and a replacement that either puts all the new bytes in place or leaves
// the old file exactly as it was.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vz {

// Every byte of the file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Writes `bytes` to a new file beside `path` (beside the file a symbolic link
// names, so the link stays a link), makes sure every byte reached the disk,
// gives it the old file's permission bits, and renames it over `path`. On any
// failure the new file is removed, the old one is untouched, and `why` holds
// the reason in the system's words.
bool ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string& why);

}  // namespace vz
