#pragma once
// The Unicode characters of a single-byte charset named the X way
// (CHARSET_REGISTRY-CHARSET_ENCODING), through the C library's converters:
// how an sfnt maps the glyphs of a font that gives no Unicode characters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// The character of each byte, -1 where the charset defines none; nullopt when
// the converters do not know the charset or it is not a single-byte one.
std::optional<std::array<int32_t, 256>> SingleByteCharset(const std::string& registry,
                                                          const std::string& encoding);

}  // namespace vz
