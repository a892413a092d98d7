#pragma once
// PCF fonts (the X server's compiled BDF), plain or gzip-compressed, read by
// our own parser: properties, metrics, bitmaps in every padding and order,
// encodings, glyph names, scalable widths. Every size is checked against the
// bytes present.
#include <cstdint>
#include <span>
#include <string>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

// Largest PCF we read or unpack: the largest X11 fonts take 3 MB; a file of
// zeros compressed small is refused as soon as it passes this.
inline constexpr size_t kMaxPcfBytes = size_t{16} << 20;

bool HasPcfMagic(std::span<const uint8_t> bytes);

// Parses a whole PCF file's bytes, also gzip-compressed. `path` names the file in messages.
Result<BitmapFont> ParsePcf(std::span<const uint8_t> bytes, const std::string& path);
Result<BitmapFont> ReadPcfFont(const std::string& path);

}  // namespace vz
