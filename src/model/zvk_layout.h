#pragma once
// Which codes a font file stores in which block, shared by the reader and the writer.
#include <span>

namespace vz {

struct CodeBlock {
  int first;
  int last;
  int Count() const { return last - first + 1; }
};

// One block 32..127 for 96 characters; four blocks of 64 for 256 (never one of 256).
inline std::span<const CodeBlock> BlocksOf(int charCount) {
  static constexpr CodeBlock k96[] = {{32, 127}};
  static constexpr CodeBlock k256[] = {{0, 63}, {64, 127}, {128, 191}, {192, 255}};
  if (charCount == 256) return k256;
  return k96;
}

}  // namespace vz
