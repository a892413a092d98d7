#pragma once
// The C source formats written from the font model: the GFXfont header of
// Arduino-style display libraries and a plain fixed-cell array. Each glyph
// stands at its code (its position in the font's encoding, else its
// character); codes between the first and the last that the font lacks get an
// empty entry of no width, never ink.
#include <string>
#include <vector>

#include "formats/format_registry.h"

namespace vz {

Result<Bytes> WriteGfxC(const BitmapFont& font);
std::vector<std::string> GfxCLosses(const BitmapFont& font);

Result<Bytes> WritePlainC(const BitmapFont& font);
std::vector<std::string> PlainCLosses(const BitmapFont& font);

}  // namespace vz
