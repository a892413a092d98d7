#pragma once
// The Windows ANSI code page (1252): the 8-bit codes the editor's strings use.
#include <cstdint>
#include <optional>

namespace vz {

// The Unicode code point of an 8-bit code. Codes 128-159 are the code page's
// own characters; its five unassigned codes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control code points of the same value, as Windows maps them.
char32_t Cp1252ToUnicode(uint8_t code);

// The code of a Unicode character in the code page, or -1 when it has none.
// The five unassigned codes map back from their C1 code points.
int UnicodeToCp1252(char32_t ch);

// The character a code stands for in other formats' character maps: none for
// the five unassigned codes.
std::optional<char32_t> Cp1252Character(uint8_t code);

}  // namespace vz
