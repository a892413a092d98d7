#pragma once
// Tells the formats apart by their first bytes, so a renamed file opens as
// what it is and a file of ours is never taken for another format.
#include <sys/types.h>

#include <optional>
#include <string>

#include "formats/font_formats.h"

namespace vz {

// The format of the open regular file `fd` of `size` bytes, read with pread
// only (the file position is not used); nullopt for anything else.
std::optional<ForeignFormat> SniffForeignFormat(int fd, off_t size);

// For a file no format above claims: the reason it is plainly no ZVK font
// either (another format's signature we cannot read, a damaged BDF, a header
// that gives glyphs no room followed by bytes that are no properties block);
// nullopt when it may be one, for the ZVK reader to judge.
std::optional<std::string> NotAZvkFont(int fd, off_t size);

// Why an outline font (TrueType, OpenType, WOFF) is not opened.
extern const char* const kOutlineFontCause;

}  // namespace vz
