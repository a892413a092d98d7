#pragma once
// The Unicode characters of a font's charset positions, for fonts whose own
// encoding is not Unicode (X11 charsets, Windows FNT charsets).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// The Unicode character of each byte of a single-byte charset, through the
// C library's converters; -1 for bytes the charset leaves undefined. Nullopt
// for a charset the library does not know or one of several bytes a character.
std::optional<std::array<int32_t, 256>> CharsetTable(const std::string& converterName);

// The converter name of an X11 charset (CHARSET_REGISTRY-CHARSET_ENCODING).
std::string XCharsetName(const std::string& registry, const std::string& encoding);

}  // namespace vz
