#pragma once
// GNU Unifont .hex fonts: one glyph a line, "CODEPOINT:BITS", the code point
// in 4 to 6 hex digits, the bitmap's rows in hex digits, top row first. The
// number of digits gives the glyph's size: 16 rows (Unifont) 8, 16, 24 or 32
// columns wide, or 16 or 24 or 32 rows for a whole file whose glyphs all fit
// one of those heights, else 8 columns of fewer than 32 rows or 16 columns
// (the extended form other tools write).
#include <cstdint>
#include <span>
#include <string>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

// Largest .hex we read: Unifont's planes together take under 10 MiB.
inline constexpr size_t kMaxHexBytes = size_t{64} << 20;
// Rows below the baseline of a glyph `height` rows tall: Unifont's 2 of 16.
constexpr int32_t HexDescent(int32_t height) {
  return (height + 4) / 8;
}

// True when the file's first bytes read as a .hex font: comment lines, then a
// glyph line (or as much of one as `head` holds).
bool LooksLikeHex(std::span<const uint8_t> head);

// Parses a whole .hex file. `path` names the file in messages and gives the
// family name. Glyphs in file order, each encoded by its code point.
Result<BitmapFont> ParseHex(std::span<const uint8_t> bytes, const std::string& path);

}  // namespace vz
