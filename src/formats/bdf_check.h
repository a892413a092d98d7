#pragma once
// FreeType reads a BDF file leniently: a glyph with rows missing, a CHARS
// count the file does not hold or a cut-off font still load. This check
// refuses such a file whole before FreeType sees it.
#include <cstdint>
#include <span>
#include <string>

#include "model/result.h"

namespace vz {

// Checks the structure of the BDF text `bytes` read from `path`: the
// sections in order, every count kept, every bitmap row present and hex,
// every box of a sane size. Messages name the file, the cause and the line.
Status CheckBdfStructure(std::span<const uint8_t> bytes, const std::string& path);

}  // namespace vz
