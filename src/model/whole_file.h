#pragma once
// Replacing whole files through the system calls alone: either all the new
// bytes are in place or the old file is exactly as it was. A new file is
// written beside the old one as "<name>.vztmp-XXXXXX" and renamed over it;
// every failure removes it, and each save removes those of the same name
// that earlier runs left behind.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/result.h"

namespace vz {

class RegularFile;

// Writes `bytes` to a new file beside `path` (beside the file a symbolic link
// names, so the link stays a link), makes sure every byte reached the disk,
// gives it the old file's permission bits, and renames it over `path`. On any
// failure the new file is removed, the old one is untouched, and the message
// is the reason in the system's words. An existing `path` that is not a regular
// file (a device, a FIFO, a folder) is refused. `mayReplace`, when given, is
// asked once every new byte is on disk: false removes the new file, keeps the
// old one and fails with kReplaceDeclined.
Status ReplaceWholeFile(const std::string& path, std::span<const uint8_t> bytes,
                        const std::function<bool()>& mayReplace = {});

// The message of a replacement its caller declined.
inline constexpr const char* kReplaceDeclined = "The file was not replaced.";

// Replaces `path` with a copy of `source` made the same way, streamed (the
// kernel's copy where it can, holes kept) and never whole in memory. A
// symbolic link at `path` is replaced itself, never written through; any
// other file there that is not regular is refused.
Status ReplaceWithCopy(const std::string& path, const RegularFile& source);

}  // namespace vz
