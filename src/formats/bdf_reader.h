#pragma once
// BDF fonts read by our own parser: every glyph in file order with its name,
// encoding, widths, box and bitmap; every property and comment.
#include <cstdint>
#include <span>
#include <string>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

// Parses a whole BDF file's text. `path` names the file in messages.
Result<BitmapFont> ParseBdf(std::span<const uint8_t> bytes, const std::string& path);
Result<BitmapFont> ReadBdfFont(const std::string& path);

// The code points of glyphs whose font is not Unicode, through the font's
// charset when the C library has a table of it; Unicode fonts take their encodings.
void MapCodePoints(BitmapFont& font);

}  // namespace vz
