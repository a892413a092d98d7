#pragma once
// A line of a format's loss report that counts glyphs and names the first
// few: "300 glyphs beyond slot 511: U+0100, U+0101, U+0102 ...".
#include <cstddef>
#include <string>
#include <vector>

namespace vz {

// `keyOf(index)` names glyph `index` of the font for people.
template <typename KeyOf>
std::string GlyphListing(const std::vector<size_t>& glyphs, const std::string& what, KeyOf keyOf) {
  std::string line =
      std::to_string(glyphs.size()) + (glyphs.size() == 1 ? " glyph " : " glyphs ") + what + ":";
  for (size_t i = 0; i < glyphs.size() && i < 3; ++i)
    line += std::string(i == 0 ? " " : ", ") + keyOf(glyphs[i]);
  if (glyphs.size() > 3) line += " ...";
  return line;
}

}  // namespace vz
