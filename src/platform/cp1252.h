#pragma once
// The Windows ANSI code page (1252): the 8-bit codes the editor's strings use.
#include <cstdint>

namespace vz {

// The Unicode code point of an 8-bit code. Codes 128-159 are the code page's
// own characters; its five unassigned codes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control code points of the same value, as Windows maps them.
char32_t Cp1252ToUnicode(uint8_t code);

}  // namespace vz
