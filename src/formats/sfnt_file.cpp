/*
 * Implements the sfnt byte helpers: patching a big-endian word, the word checksum, and assembling
 * the tables into a font file. AssembleSfnt sorts the tables, writes the directory with each
 * table's checksum and offset, and appends the padded data. Last, it patches head's
 * checkSumAdjustment over the whole file.
 */
#include "formats/sfnt_file.h"

#include <algorithm>

namespace vz {

void SfntBuffer::PatchU32(size_t offset, uint32_t value) {
  bytes_[offset] = static_cast<uint8_t>(value >> 24);
  bytes_[offset + 1] = static_cast<uint8_t>(value >> 16);
  bytes_[offset + 2] = static_cast<uint8_t>(value >> 8);
  bytes_[offset + 3] = static_cast<uint8_t>(value);
}

uint32_t SfntChecksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  // A trailing partial word is padded with zero bytes, so the three bytes AB CD EF add 0xABCDEF00.
  // The sum wraps modulo 2^32.
  for (size_t i = 0; i < size; i += 4) {
    uint32_t word = 0;
    for (size_t j = 0; j < 4; ++j) word = (word << 8) | (i + j < size ? data[i + j] : 0);
    sum += word;
  }
  return sum;
}

Bytes AssembleSfnt(std::vector<SfntTable> tables) {
  std::sort(tables.begin(), tables.end(),
            [](const SfntTable& a, const SfntTable& b) { return a.tag < b.tag; });
  const uint32_t count = static_cast<uint32_t>(tables.size());
  uint32_t entrySelector = 0;
  while ((2u << entrySelector) <= count) ++entrySelector;
  const uint32_t searchRange = 16u << entrySelector;

  SfntBuffer out;
  out.U32(0x00010000);
  out.U16(count);
  out.U16(searchRange);
  out.U16(entrySelector);
  out.U16(count * 16 - searchRange);

  // Data starts after the 12-byte header and 16 bytes per directory entry. Each offset then moves
  // on by the previous table's size rounded up to 4.
  size_t offset = 12 + 16 * tables.size();
  size_t headOffset = 0;
  bool haveHead = false;
  for (SfntTable& table : tables) {
    if (table.tag == "head") {
      // The adjustment is summed as zero, both in the table's checksum and the file's.
      std::fill_n(table.data.begin() + kHeadChecksumAdjustmentOffset, 4, 0);
      headOffset = offset;
      haveHead = true;
    }
    for (char c : table.tag) out.U8(static_cast<uint8_t>(c));
    out.U32(SfntChecksum(table.data.data(), table.data.size()));
    out.U32(static_cast<uint32_t>(offset));
    out.U32(static_cast<uint32_t>(table.data.size()));
    offset += (table.data.size() + 3) & ~size_t{3};
  }
  for (const SfntTable& table : tables) {
    out.Append(table.data);
    out.PadTo(4);
  }
  if (haveHead) {
    const uint32_t sum = SfntChecksum(out.bytes().data(), out.size());
    // The sum covers the file with the adjustment still zero, so 0xB1B0AFBA - sum makes the
    // patched file sum to that constant.
    out.PatchU32(headOffset + kHeadChecksumAdjustmentOffset, 0xB1B0AFBAu - sum);
  }
  return out.Take();
}

}  // namespace vz
