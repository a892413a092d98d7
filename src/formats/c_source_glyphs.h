#pragma once
// The glyphs of a font by the code a C table indexes them with, shared by the
// two C writers: the code is the glyph's position in the font's encoding,
// else its main character. What has no code, or a code taken or out of reach,
// is counted for the writers' losses.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/bitmap_font.h"

namespace vz {

struct CodedGlyphs {
  std::map<int, const Glyph*> byCode;  // at most `limit` codes from the first
  std::vector<std::string> losses;     // one line each
};

// `limit`: the most codes a table reaches from its first; codes above
// `maxCode` are out of reach too.
CodedGlyphs GlyphsByCode(const BitmapFont& font, int maxCode, int limit);

// The character a glyph stands for, for comments.
std::optional<char32_t> MainCharacter(const Glyph& glyph);

// "N glyphs WHAT: first, second, third ..."
std::string LossLine(size_t count, const std::string& what, const std::vector<std::string>& first);

}  // namespace vz
