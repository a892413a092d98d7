/*
 * Encodes and decodes the properties block that may follow a font file's glyph blocks. The block
 * is an 8-byte magic, a little-endian payload length, tag-length-value fields, then a CRC-32 over
 * everything before it. The encoder cleans the family and clamps each number, writing only nonzero
 * ones. The decoder accepts only a block that is exactly the trailing bytes, passes its CRC and
 * holds each tag once with in-range values; otherwise it returns nullopt.
 */
#include "model/zvk_properties.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/little_endian.h"
#include "model/utf8.h"

namespace vz {
namespace {

constexpr char kMagic[8] = {'V', 'Z', 'P', 'R', 'O', 'P', 'S', '1'};
constexpr size_t kHeaderBytes = 12;  // magic and payload length
constexpr size_t kCrcBytes = 4;
// Far more than the known fields take; a larger length is damage.
constexpr uint32_t kMaxPayload = 4096;
constexpr int32_t kMaxSize = 65535;

enum Tag : uint8_t { kFamily = 1, kBaseline = 2, kPointSize = 3, kResolution = 4, kPixelSize = 5 };

uint32_t Crc(const uint8_t* data, size_t size) {
  // crc32(0, nullptr, 0) yields zlib's initial CRC value.
  return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), data, static_cast<uInt>(size)));
}

// Length of the well-formed UTF-8 character (not NUL) at text[at], or 0.
// A family holds no NUL byte: it ends the name where other programs read it.
size_t FamilyCharLength(std::string_view text, size_t at) {
  return text[at] == 0 ? 0 : Utf8Length(text, at);
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = FamilyCharLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// Each NUL or malformed byte becomes '?', and the copy stops at a whole character before exceeding
// kMaxFamilyBytes; "A\xFFB" becomes "A?B".
std::string CleanFamily(const std::string& family) {
  std::string out;
  for (size_t at = 0; at < family.size();) {
    const size_t length = FamilyCharLength(family, at);
    const size_t take = length == 0 ? 1 : length;
    if (out.size() + take > kMaxFamilyBytes) break;
    if (length == 0) {
      out += '?';
    } else {
      out.append(family, at, length);
    }
    at += take;
  }
  return out;
}

int32_t* FieldOf(FontProperties& properties, uint8_t tag) {
  switch (tag) {
    case kBaseline:
      return &properties.baseline;
    case kPointSize:
      return &properties.pointSize;
    case kResolution:
      return &properties.resolution;
    case kPixelSize:
      return &properties.pixelSize;
    default:
      return nullptr;
  }
}

int32_t MaxOf(uint8_t tag) {
  return tag == kBaseline ? kMaxGridSize : kMaxSize;
}

}  // namespace

std::vector<uint8_t> EncodePropertiesBlock(const FontProperties& properties) {
  std::vector<uint8_t> payload;
  const std::string family = CleanFamily(properties.family);
  if (!family.empty()) {
    payload.push_back(kFamily);
    payload.push_back(static_cast<uint8_t>(family.size()));
    payload.insert(payload.end(), family.begin(), family.end());
  }
  // FieldOf needs a non-const record, so the fields are read through a copy.
  FontProperties copy = properties;
  for (const uint8_t tag : {kBaseline, kPointSize, kResolution, kPixelSize}) {
    // Negative values clamp to 0 and are then not written at all; baseline is capped at
    // kMaxGridSize, the others at kMaxSize.
    const int32_t value = std::clamp(*FieldOf(copy, tag), 0, MaxOf(tag));
    if (value == 0) continue;
    payload.push_back(tag);
    payload.push_back(4);
    AppendLe32(payload, static_cast<uint32_t>(value));
  }

  std::vector<uint8_t> block(std::begin(kMagic), std::end(kMagic));
  AppendLe32(block, static_cast<uint32_t>(payload.size()));
  block.insert(block.end(), payload.begin(), payload.end());
  // The CRC covers magic, length and payload, the same bytes DecodePropertiesBlock checks up to
  // crcAt.
  AppendLe32(block, Crc(block.data(), block.size()));
  return block;
}

std::optional<FontProperties> DecodePropertiesBlock(std::span<const uint8_t> trailing) {
  if (trailing.size() < kHeaderBytes + kCrcBytes) return std::nullopt;
  if (std::memcmp(trailing.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  const uint32_t length = LoadLe32(trailing.data() + sizeof kMagic);
  // The length must account for every trailing byte, so even one extra byte after the CRC rejects
  // the block.
  if (length > kMaxPayload || trailing.size() != kHeaderBytes + length + kCrcBytes) {
    return std::nullopt;
  }
  const size_t crcAt = kHeaderBytes + length;
  if (Crc(trailing.data(), crcAt) != LoadLe32(trailing.data() + crcAt)) return std::nullopt;

  FontProperties properties;
  // Indexed by the tag byte, so a repeat of any tag, known or not, rejects the block.
  bool seen[256] = {};
  const std::span<const uint8_t> payload = trailing.subspan(kHeaderBytes, length);
  for (size_t at = 0; at < payload.size();) {
    // Comparing remaining bytes instead of adding to `at` keeps these bounds checks from wrapping.
    if (payload.size() - at < 2) return std::nullopt;
    const uint8_t tag = payload[at];
    const uint8_t size = payload[at + 1];
    at += 2;
    if (payload.size() - at < size) return std::nullopt;
    const uint8_t* value = payload.data() + at;
    at += size;
    if (seen[tag]) return std::nullopt;
    seen[tag] = true;
    if (tag == kFamily) {
      const std::string_view family(reinterpret_cast<const char*>(value), size);
      // Unlike the encoder, the decoder does not clean the family: an empty family, a NUL or
      // malformed UTF-8 counts as damage.
      if (family.empty() || !IsUtf8(family)) return std::nullopt;
      properties.family = std::string(family);
    } else if (int32_t* field = FieldOf(properties, tag)) {
      if (size != 4) return std::nullopt;
      const int32_t number = static_cast<int32_t>(LoadLe32(value));
      // After the cast, stored values of 0x80000000 and above read as negative and are refused.
      if (number < 0 || number > MaxOf(tag)) return std::nullopt;
      *field = number;
    }
  }
  return properties;
}

}  // namespace vz
