#pragma once
// The container of OpenType and TrueType fonts: big-endian table bytes, the
// table directory, 4-byte padding and the checksums (each table's, and the
// whole-file adjustment kept in 'head').
#include <cstdint>
#include <string>
#include <vector>

#include "formats/encoders.h"

namespace vz {

// Appends big-endian values to a table's bytes.
class SfntBuffer {
 public:
  void U8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
  void I8(int32_t value) { U8(static_cast<uint32_t>(value) & 0xFF); }
  void U16(uint32_t value) {
    U8(value >> 8);
    U8(value);
  }
  void I16(int32_t value) { U16(static_cast<uint32_t>(value) & 0xFFFF); }
  void U32(uint32_t value) {
    U16(value >> 16);
    U16(value & 0xFFFF);
  }
  void I64(int64_t value) {
    U32(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
    U32(static_cast<uint32_t>(value));
  }
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(tag[i]));
  }
  void Append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
  }
  void PadTo(size_t multiple) {
    while (bytes_.size() % multiple != 0) U8(0);
  }
  // Overwrites a 32-bit value written earlier at `offset`.
  void PatchU32(size_t offset, uint32_t value);

  size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

struct SfntTable {
  std::string tag;  // four characters
  Bytes data;
};

// The sum of the big-endian 32-bit words of `data`, zero-padded to a whole word.
uint32_t SfntChecksum(const uint8_t* data, size_t size);

// Byte offset of checkSumAdjustment inside 'head'.
constexpr size_t kHeadChecksumAdjustmentOffset = 8;

// The font file: a TrueType (0x00010000) table directory sorted by tag, each
// table 4-byte aligned with its checksum, and head's checkSumAdjustment set so
// that the whole file sums to 0xB1B0AFBA.
Bytes AssembleSfnt(std::vector<SfntTable> tables);

}  // namespace vz
