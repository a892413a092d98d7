#pragma once
// What the two C source layouts share: identifiers made from the family name
// and the comment text that says which character a code stands for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/font.h"

namespace vz {

// A C and C++ identifier from the family and pixel size that is no keyword of
// either language, reserves nothing (no leading '_', no "__"), and clashes
// with none of the names the headers use (GFXfont, GFXglyph, PROGMEM, the
// stdint.h types and macros, main): ASCII letters and digits kept, every run
// of other bytes one '_', "font" for an empty family, "font_" before a leading
// digit, "_font" after a name that would clash. At most 48 characters.
std::string CIdentifier(const std::string& family, int pixelSize);
std::string CIdentifier(const FontProperties& properties);

// Whether a name of those characters is a keyword or clashes as above.
bool ClashesInC(std::string_view name);

// "65 0x41 'A'" for a printable ASCII code, "233 0xE9 U+00E9" for others
// (the character the code stands for, when known); safe inside a C comment.
std::string CodeComment(int code, std::optional<char32_t> character);
// The same for a Windows-1252 code.
std::string CodeComment(int code);

// The byte as a C literal, "0x3C".
std::string HexByte(uint8_t byte);

}  // namespace vz
