#pragma once
// PSF1 and PSF2 console fonts from bytes in memory, plain or gzip-compressed.
// Kept apart from the file reading so the fuzz target drives the same code.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

// Largest PSF we unpack: far beyond any console font (65536 glyphs of 32x64
// take 16 MiB), small enough that a gzip bomb is refused long before it hurts.
inline constexpr size_t kMaxPsfBytes = size_t{64} << 20;
// Most glyphs a PSF may declare.
inline constexpr uint32_t kMaxPsfGlyphs = 65536;

// PSF keeps no baseline. A PSF2 header may be longer than its 32 bytes (every
// reader starts the glyphs at the header size it gives), so ours carries the
// rows below the baseline there, after this tag, when the estimate below would
// not find them: 4 tag bytes, then the rows as a little-endian 32-bit number.
inline constexpr uint8_t kPsfBaselineTag[4] = {'v', 'z', 'B', 'L'};
inline constexpr uint32_t kPsfBaselineHeaderSize = 40;

// The estimate of the rows below the baseline: capital letters without
// descenders and digits sit on it in every console font we know, so the rows
// below the lowest ink of the first of these that has ink; 0 when none has.
inline constexpr std::string_view kBaselineLetters = "HIEFLTNMUZ0123456789";
// `letterSlots[i]` is the glyph of kBaselineLetters[i], -1 where none; glyphs
// are `glyphBytes` apart from `glyphs`, rows (width + 7) / 8 bytes.
int32_t EstimatePsfDescent(const uint8_t* glyphs, size_t glyphBytes, uint32_t width,
                           uint32_t height, std::span<const int64_t> letterSlots);

// True when the bytes start like a PSF1 or PSF2 file, also inside a gzip
// stream. Needs only the file's first few hundred bytes.
bool HasPsfMagic(std::span<const uint8_t> leadingBytes);

// Parses a whole PSF file's bytes: every glyph in slot order (its encoding is
// its slot), the Unicode table as each glyph's characters and sequences (none
// without a table), the version and flags in `source`. `path` names the file
// in messages and gives the family name (its base name without extensions).
Result<BitmapFont> ParsePsf(std::span<const uint8_t> bytes, const std::string& path);

}  // namespace vz
