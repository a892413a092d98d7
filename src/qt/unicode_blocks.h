#pragma once
// The Unicode blocks the font overview groups characters by: the first two
// planes, each block a named range of whole rows of 16 code points.
#include <span>

namespace vz {

struct UnicodeBlock {
  char32_t first;
  char32_t last;
  const char* name;
};

std::span<const UnicodeBlock> UnicodeBlocks();
// The block holding a code point; null outside the table (planes 2 and up, or unassigned gaps).
const UnicodeBlock* BlockOf(char32_t codePoint);

}  // namespace vz
