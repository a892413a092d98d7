// Clipboard transfer of ActiveBuffer rectangles as 8-bit bottom-up DIB blocks.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "gx/gx_state.h"
#include "platform/clipboard.h"

using gx::S;
using gx::State;

namespace {

constexpr int64_t kMaxClipboardBytes = int64_t{1} << 31;
constexpr int kPasteKeepsPalette = 1;
constexpr int kPasteKeepsClipboard = 2;

int64_t RowLength(int64_t width) { return (width + 3) & ~int64_t{3}; }

// Where a clipboard bitmap keeps what a paste reads.
struct DibLayout {
  int64_t width = 0;
  int64_t height = 0;
  int64_t rowLength = 0;
  int64_t tableOffset = 0;
  int64_t pixelOffset = 0;
};

// False for any layout other than an uncompressed, bottom-up 8-bit bitmap
// with 256 colours, and when its header or colour table is not all there.
bool ReadLayout(const std::vector<uint8_t>& block, DibLayout& out) {
  const int64_t size = static_cast<int64_t>(block.size());
  if (size < gx::kInfoHeaderSize) return false;
  const uint8_t* p = block.data();
  const int64_t headerSize = static_cast<uint32_t>(gx::ReadInt32(p + 0));
  const int64_t width = gx::ReadInt32(p + 4);
  const int64_t height = gx::ReadInt32(p + 8);
  const int bitCount = gx::ReadUint16(p + 14);
  const uint32_t compression = static_cast<uint32_t>(gx::ReadInt32(p + 16));
  const uint32_t colorsUsed = static_cast<uint32_t>(gx::ReadInt32(p + 32));
  if (headerSize < gx::kInfoHeaderSize || headerSize > size) return false;
  if (bitCount != 8 || compression != 0) return false;
  // A shorter colour table would put the rows elsewhere.
  if (colorsUsed != 0 && colorsUsed != 256) return false;
  if (width <= 0 || height <= 0) return false;  // top-down rows are not read
  out.width = width;
  out.height = height;
  out.rowLength = RowLength(width);
  out.tableOffset = headerSize;
  out.pixelOffset = headerSize + gx::kColorTableSize;
  if (out.pixelOffset > size) return false;
  return true;
}

}  // namespace

int32_t GxCopyToClipboard(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  State& s = S();
  if (s.active < 0) return 0;
  vz::Clipboard* clipboard = s.platform.clipboard;
  if (!clipboard) return -1;
  const int64_t w = int64_t{maxx} - minx + 1;
  const int64_t w4 = RowLength(w);
  const int64_t h = int64_t{maxy} - miny + 1;
  if (w < 1 || h < 1 || w4 * h > kMaxClipboardBytes) return -2;

  std::vector<uint8_t> block;
  try {
    block.resize(static_cast<size_t>(gx::kHeaderBlockSize + w4 * h));
  } catch (const std::bad_alloc&) {
    return -2;
  }
  uint8_t* p = block.data();
  gx::WriteInt32(p + 0, gx::kInfoHeaderSize);
  gx::WriteInt32(p + 4, static_cast<int32_t>(w4));
  gx::WriteInt32(p + 8, static_cast<int32_t>(h));
  gx::WriteUint16(p + 12, 1);
  gx::WriteUint16(p + 14, 8);
  std::memcpy(p + gx::kInfoHeaderSize, s.layerColorTable.data(), gx::kColorTableSize);
  uint8_t* row = p + gx::kHeaderBlockSize;
  for (int64_t y = maxy; y >= miny; --y, row += w4) {
    std::memcpy(row, gx::PixelAddress(s, minx, y), static_cast<size_t>(w));
    std::memset(row + w, 0xFF, static_cast<size_t>(w4 - w));
  }
  vz::LogicalPalette palette = s.layerPalette;
  palette.version = 0x300;
  palette.entryCount = 256;

  if (!clipboard->Open()) return -1;
  clipboard->Empty();
  clipboard->SetDib(std::move(block), palette);
  clipboard->Close();
  return 0;
}

int32_t GxPasteFromClipboard(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy,
                             int32_t flags) {
  State& s = S();
  if (s.active < 0) return 0;
  vz::Clipboard* clipboard = s.platform.clipboard;
  if (!clipboard || !clipboard->Open()) return -1;
  const std::optional<std::vector<uint8_t>> block = clipboard->GetDib();
  if (!block) {
    clipboard->Close();
    return -2;
  }
  DibLayout dib;
  if (!ReadLayout(*block, dib)) {
    clipboard->Close();
    return -3;
  }
  int64_t w = int64_t{maxx} - minx + 1;
  int64_t h = int64_t{maxy} - miny + 1;
  h = std::min(h, dib.height);
  w = std::min(w, dib.rowLength);
  // Every row copied must be inside the block: the last one needs only w bytes.
  const int64_t available = static_cast<int64_t>(block->size()) - dib.pixelOffset;
  if (w >= 1 && h >= 1 && (h - 1) * dib.rowLength + w > available) {
    clipboard->Close();
    return -3;
  }

  std::array<uint8_t, 768> colors;
  const uint8_t* table = block->data() + dib.tableOffset;
  for (int i = 0; i < 256; ++i) {
    colors[3 * i] = table[4 * i + 2];
    colors[3 * i + 1] = table[4 * i + 1];
    colors[3 * i + 2] = table[4 * i];
  }
  const uint8_t* row = block->data() + dib.pixelOffset;
  for (int64_t i = 0; w >= 1 && i < h; ++i, row += dib.rowLength) {
    std::memcpy(gx::PixelAddress(s, minx, int64_t{maxy} - i), row, static_cast<size_t>(w));
  }
  if (!(flags & kPasteKeepsClipboard)) clipboard->Empty();
  clipboard->Close();
  if (!(flags & kPasteKeepsPalette)) GxSetPalettes(10, 246, colors.data() + 30);
  return 0;
}
