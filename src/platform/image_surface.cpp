#include "platform/image_surface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vz {
namespace {

// Pixel words are read and written with byte k as pixel k.
static_assert(std::endian::native == std::endian::little);

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kInfoHeaderSize = 40;

int32_t ReadInt32(const uint8_t* bytes) {
  int32_t value;
  std::memcpy(&value, bytes, 4);
  return value;
}

uint16_t ReadUint16(const uint8_t* bytes) {
  uint16_t value;
  std::memcpy(&value, bytes, 2);
  return value;
}

uint32_t Opaque(uint8_t red, uint8_t green, uint8_t blue) {
  return kBlack | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// The 256 colours a transfer shows its pixel values as.
std::array<uint32_t, 256> ColorLookup(const DibTransfer& t, const LogicalPalette* selected) {
  std::array<uint32_t, 256> lookup;
  const uint8_t* table = t.bitmapInfo + kInfoHeaderSize;
  for (int i = 0; i < 256; ++i) {
    if (t.colorUse == kDibPalColors) {
      const uint16_t index = ReadUint16(table + 2 * i);
      if (selected && index < selected->entryCount && index < 256) {
        const PaletteEntry& e = selected->entries[index];
        lookup[i] = Opaque(e.red, e.green, e.blue);
      } else {
        lookup[i] = kBlack;
      }
    } else {
      const uint8_t* quad = table + 4 * i;  // blue, green, red, reserved
      lookup[i] = Opaque(quad[2], quad[1], quad[0]);
    }
  }
  return lookup;
}

}  // namespace

ImageSurface::ImageSurface(int width, int height) { Resize(width, height); }

void ImageSurface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, kBlack);
  dirty_.clear();
  invalidated_ = true;
}

std::vector<ImageSurface::Rect> ImageSurface::TakeDirty() {
  std::vector<Rect> taken;
  taken.swap(dirty_);
  return taken;
}

bool ImageSurface::TakeInvalidated() {
  const bool was = invalidated_;
  invalidated_ = false;
  return was;
}

// Windows semantics: (srcX, srcY) is the bottom-left corner of the source
// rectangle counted from the bitmap's bottom-left; its top row lands on destY.
// Only scan lines startScan .. startScan + scanLines - 1 are present in `bits`.
// Only bottom-up 8-bit bitmaps are shown; others transfer nothing.
void ImageSurface::SetDIBitsToDevice(const DibTransfer& t) {
  ++transfers_;
  if (!t.bits || !t.bitmapInfo || t.width <= 0 || t.height <= 0) return;
  const int64_t bitmapWidth = ReadInt32(t.bitmapInfo + 4);
  const int64_t bitmapHeight = ReadInt32(t.bitmapInfo + 8);
  const uint16_t bitCount = ReadUint16(t.bitmapInfo + 14);
  if (bitCount != 8 || bitmapWidth <= 0 || bitmapHeight <= 0) return;
  const int64_t rowBytes = (bitmapWidth + 3) & ~int64_t{3};

  // Columns: source srcX + i goes to destX + i.
  int64_t firstCol = std::max<int64_t>({0, -int64_t{t.srcX}, -int64_t{t.destX}});
  int64_t endCol = std::min<int64_t>({t.width, bitmapWidth - t.srcX, int64_t{width_} - t.destX});
  // Rows: destination row destY + i shows bottom-up scan line srcY + height - 1 - i.
  const int64_t firstScan = std::max<int64_t>(0, t.startScan);
  const int64_t endScan =
      std::min<int64_t>(bitmapHeight, int64_t{t.startScan} + std::max(t.scanLines, 0));
  const int64_t topScan = int64_t{t.srcY} + t.height - 1;
  int64_t firstRow = std::max<int64_t>({0, -int64_t{t.destY}, topScan - (endScan - 1)});
  int64_t endRow = std::min<int64_t>({t.height, int64_t{height_} - t.destY, topScan - firstScan + 1});
  if (firstCol >= endCol || firstRow >= endRow) return;

  const std::array<uint32_t, 256>& lookup = Colors(t);
  const int64_t count = endCol - firstCol;
  for (int64_t i = firstRow; i < endRow; ++i) {
    const int64_t scan = topScan - i;
    const uint8_t* src = t.bits + (scan - t.startScan) * rowBytes + t.srcX + firstCol;
    uint32_t* dst = pixels_.data() + (t.destY + i) * int64_t{width_} + t.destX + firstCol;
    int64_t x = 0;
    for (; x + 4 <= count; x += 4) {  // one load of four indices: measurably faster
      uint32_t four;
      std::memcpy(&four, src + x, 4);
      dst[x] = lookup[four & 0xFF];
      dst[x + 1] = lookup[(four >> 8) & 0xFF];
      dst[x + 2] = lookup[(four >> 16) & 0xFF];
      dst[x + 3] = lookup[four >> 24];
    }
    for (; x < count; ++x) dst[x] = lookup[src[x]];
  }
  dirty_.push_back({static_cast<int>(t.destX + firstCol), static_cast<int>(t.destY + firstRow),
                    static_cast<int>(count), static_cast<int>(endRow - firstRow)});
}

const std::array<uint32_t, 256>& ImageSurface::Colors(const DibTransfer& t) {
  const size_t tableBytes = t.colorUse == kDibPalColors ? 512 : 1024;
  const uint8_t* table = t.bitmapInfo + kInfoHeaderSize;
  const bool paletteSame =
      t.colorUse != kDibPalColors ||
      (selected_ == nullptr ? !colors_.havePalette
                            : colors_.havePalette &&
                                  std::memcmp(&colors_.palette, selected_, sizeof(LogicalPalette)) == 0);
  if (colors_.valid && colors_.colorUse == t.colorUse && paletteSame &&
      std::memcmp(colors_.table.data(), table, tableBytes) == 0) {
    return colors_.lookup;
  }
  colors_.lookup = ColorLookup(t, selected_);
  colors_.valid = true;
  colors_.colorUse = t.colorUse;
  std::memcpy(colors_.table.data(), table, tableBytes);
  colors_.havePalette = selected_ != nullptr;
  if (selected_ != nullptr) colors_.palette = *selected_;
  return colors_.lookup;
}

const LogicalPalette* ImageSurface::SelectPalette(const LogicalPalette* palette) {
  const LogicalPalette* previous = selected_;
  selected_ = palette;
  return previous;
}

// Like the system call, only entries marked reserved for animation change.
// The picture is not repainted: pixels already shown keep their colours.
void ImageSurface::AnimatePalette(const LogicalPalette* palette, int first, int count,
                                  const PaletteEntry* entries) {
  if (!palette || !entries) return;
  auto* target = const_cast<LogicalPalette*>(palette);
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    if (index < 0 || index >= 256 || index >= target->entryCount) continue;
    if (target->entries[index].flags & kPcReserved) target->entries[index] = entries[i];
  }
}

}  // namespace vz
