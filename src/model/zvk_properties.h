#pragma once
// The font's properties (family, baseline, size) kept in a ZVK file. Readers
// that know only the glyph blocks take the block for trailing bytes and skip
// it; ours checks it whole and ignores it when anything is wrong.
//
// Layout, integers little-endian:
//   "VZPROPS1"          8 bytes
//   payload length N    uint32
//   payload             N bytes of fields: tag (1 byte), length (1 byte), value
//   CRC-32              uint32, of every byte before it
// Fields: 1 family (UTF-8, 1..255 bytes), 2 baseline, 3 point size,
// 4 resolution, 5 pixel size (int32 each). A field that is not set is left
// out; fields of unknown tags are skipped, so later versions may add some.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/font.h"

namespace vz {

inline constexpr size_t kMaxFamilyBytes = 255;
// The largest block: magic, length, the largest payload, CRC. Readers need no
// more than this many bytes after the glyphs.
inline constexpr size_t kMaxPropertiesBlockBytes = 8 + 4 + 4096 + 4;

// The block for `properties`. A family longer than kMaxFamilyBytes is cut at
// a character boundary; bytes that are not UTF-8 become '?'; numbers are
// clamped to what DecodePropertiesBlock accepts, so the block always reads
// back.
std::vector<uint8_t> EncodePropertiesBlock(const FontProperties& properties);

// The properties in `trailing`, which must be exactly one intact block;
// nullopt for anything else.
std::optional<FontProperties> DecodePropertiesBlock(std::span<const uint8_t> trailing);

}  // namespace vz
