#pragma once
// What the two C source layouts share: identifiers made from the family name
// and the comment text that says which character a code stands for.
#include <cstdint>
#include <string>

#include "model/font.h"

namespace vz {

// A valid C identifier from the family and pixel size: every byte that is not
// an ASCII letter or digit becomes '_', a leading digit gets a '_' before it,
// an empty family becomes "font", and a C keyword gets a trailing '_'.
std::string CIdentifier(const FontProperties& properties);

// "65 0x41 'A'" for a printable ASCII code, "233 0xE9 U+00E9" for others;
// safe inside a C comment (no "*/", no trigraphs, no line splices).
std::string CodeComment(int code);

// The byte as a C literal, "0x3C".
std::string HexByte(uint8_t byte);

}  // namespace vz
