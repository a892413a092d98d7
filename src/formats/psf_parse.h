#pragma once
// PSF1 and PSF2 console fonts from bytes in memory, plain or gzip-compressed.
// Kept apart from the file reading so the fuzz target drives the same code.
#include <cstdint>
#include <span>
#include <string>

#include "formats/glyph_assembly.h"

namespace vz {

// Largest PSF we unpack: far beyond any console font (65536 glyphs of 32x64
// take 16 MiB), small enough that a gzip bomb is refused long before it hurts.
inline constexpr size_t kMaxPsfBytes = size_t{64} << 20;
// Most glyphs a PSF may declare.
inline constexpr uint32_t kMaxPsfGlyphs = 65536;

// True when the bytes start like a PSF1 or PSF2 file, also inside a gzip
// stream. Needs only the file's first few hundred bytes.
bool HasPsfMagic(std::span<const uint8_t> leadingBytes);

// Parses a whole PSF file's bytes. `path` names the file in messages and gives
// the family name (its base name without extensions).
Result<BitmapFont> ParsePsf(std::span<const uint8_t> bytes, const std::string& path);

}  // namespace vz
