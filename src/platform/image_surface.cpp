#include "platform/image_surface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "model/little_endian.h"

namespace vz {
namespace {

// Pixel words are read and written with byte k as pixel k.
static_assert(std::endian::native == std::endian::little);

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kInfoHeaderSize = 40;

uint32_t Opaque(uint8_t red, uint8_t green, uint8_t blue) {
  return kBlack | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// The 256 colours a transfer shows its pixel values as.
std::array<uint32_t, 256> LookupFor(const PixelTransfer& t, const LogicalPalette* selected) {
  std::array<uint32_t, 256> lookup;
  const uint8_t* table = t.bitmapInfo + kInfoHeaderSize;
  for (int i = 0; i < 256; ++i) {
    if (t.colorUse == kPaletteIndexTable) {
      const uint16_t index = LoadLe16(table + 2 * i);
      if (selected && index < 256) {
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

using Lookup = std::array<uint32_t, 256>;

// A rectangle of `rows` rows of `count` values each, `valueStride` apart,
// becomes the same rectangle of 32-bit pixels, rows `pixelStride` apart.
struct ExpandShape {
  int64_t count = 0;
  int64_t rows = 0;
  int64_t valueStride = 0;
  int64_t pixelStride = 0;
};

void Expand(const uint8_t* values, uint32_t* pixels, const ExpandShape& m, const Lookup& lookup) {
  for (int64_t r = 0; r < m.rows; ++r, values += m.valueStride, pixels += m.pixelStride) {
    int64_t x = 0;
    for (; x + 4 <= m.count; x += 4) {  // one load of four values: measurably faster
      uint32_t four;
      std::memcpy(&four, values + x, 4);
      pixels[x] = lookup[four & 0xFF];
      pixels[x + 1] = lookup[(four >> 8) & 0xFF];
      pixels[x + 2] = lookup[(four >> 16) & 0xFF];
      pixels[x + 3] = lookup[four >> 24];
    }
    for (; x < m.count; ++x) pixels[x] = lookup[values[x]];
  }
}

// Whether `outer` covers all of `inner`.
bool Covers(const ImageSurface::Rect& outer, const ImageSurface::Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// The part of `a` inside `b`; false when there is none.
bool Intersect(const ImageSurface::Rect& a, const ImageSurface::Rect& b, ImageSurface::Rect& part) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (left >= right || top >= bottom) return false;
  part = {left, top, right - left, bottom - top};
  return true;
}

// `rect` joins `last` when the two make one rectangle.
bool Join(ImageSurface::Rect& last, const ImageSurface::Rect& rect) {
  if (last.x == rect.x && last.width == rect.width && rect.y <= last.y + last.height &&
      last.y <= rect.y + rect.height) {
    const int bottom = std::max(last.y + last.height, rect.y + rect.height);
    last.y = std::min(last.y, rect.y);
    last.height = bottom - last.y;
    return true;
  }
  if (last.y == rect.y && last.height == rect.height && rect.x <= last.x + last.width &&
      last.x <= rect.x + rect.width) {
    const int right = std::max(last.x + last.width, rect.x + rect.width);
    last.x = std::min(last.x, rect.x);
    last.width = right - last.x;
    return true;
  }
  return false;
}

// Past this many separate rectangles in all layers the layers are brought into
// the 32-bit picture, so transfers that nobody reads keep the lists short.
constexpr size_t kMaxRects = 256;

}  // namespace

ImageSurface::ImageSurface(int width, int height) {
  Resize(width, height);
}

void ImageSurface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  values_.assign(static_cast<size_t>(width_) * height_, 0);
  layers_.clear();
  std::vector<uint32_t>().swap(pixels_);  // the memory goes back
  pictureWanted_ = false;
  dirty_.clear();
  invalidated_ = true;
}

const uint32_t* ImageSurface::Pixels() const {
  pictureWanted_ = true;
  Flatten();
  return pixels_.data();
}

uint32_t ImageSurface::PixelAt(int x, int y) const {
  const size_t at = static_cast<size_t>(y) * width_ + x;
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    for (const Rect& r : layer->rects) {
      if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
        return layer->colors[values_[at]];
      }
    }
  }
  return pixels_.empty() ? kBlack : pixels_[at];
}

void ImageSurface::CopyPixels(const Rect& area, uint32_t* out, int64_t stride) const {
  if (area.width <= 0 || area.height <= 0) return;
  const auto expandPart = [&](const Rect& part, const ColorLookup& colors) {
    const size_t from = static_cast<size_t>(part.y) * width_ + part.x;
    uint32_t* to = out + int64_t{part.y - area.y} * stride + (part.x - area.x);
    Expand(values_.data() + from, to, {part.width, part.height, width_, stride}, colors);
  };
  // Below the top layer that covers the whole area nothing shows.
  for (size_t i = layers_.size(); i-- > 0;) {
    for (const Rect& r : layers_[i].rects) {
      if (!Covers(r, area)) continue;
      expandPart(area, layers_[i].colors);
      for (size_t above = i + 1; above < layers_.size(); ++above) {
        Rect part;
        for (const Rect& q : layers_[above].rects) {
          if (Intersect(q, area, part)) expandPart(part, layers_[above].colors);
        }
      }
      return;
    }
  }
  for (int row = 0; row < area.height; ++row) {
    uint32_t* to = out + row * stride;
    if (pixels_.empty()) {
      std::fill_n(to, area.width, kBlack);
    } else {
      const size_t from = static_cast<size_t>(area.y + row) * width_ + area.x;
      std::memcpy(to, pixels_.data() + from, static_cast<size_t>(area.width) * 4);
    }
  }
  for (const Layer& layer : layers_) {
    Rect part;
    for (const Rect& r : layer.rects) {
      if (Intersect(r, area, part)) expandPart(part, layer.colors);
    }
  }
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
void ImageSurface::ShowPixels(const PixelTransfer& t) {
  ++transfers_;
  if (!t.bits || !t.bitmapInfo || t.width <= 0 || t.height <= 0) return;
  const int64_t bitmapWidth = LoadLeInt32(t.bitmapInfo + 4);
  const int64_t bitmapHeight = LoadLeInt32(t.bitmapInfo + 8);
  const uint16_t bitCount = LoadLe16(t.bitmapInfo + 14);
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
  int64_t endRow =
      std::min<int64_t>({t.height, int64_t{height_} - t.destY, topScan - firstScan + 1});
  if (firstCol >= endCol || firstRow >= endRow) return;

  // The values are copied now, so later drawing in the buffer does not show;
  // the colours they stand for are the ones in force now.
  const ColorLookup& lookup = Colors(t);
  const int64_t count = endCol - firstCol;
  for (int64_t i = firstRow; i < endRow; ++i) {
    const int64_t scan = topScan - i;
    const uint8_t* src = t.bits + (scan - t.startScan) * rowBytes + t.srcX + firstCol;
    uint8_t* dst = values_.data() + (t.destY + i) * int64_t{width_} + t.destX + firstCol;
    std::memcpy(dst, src, static_cast<size_t>(count));
  }
  const Rect shown{static_cast<int>(t.destX + firstCol), static_cast<int>(t.destY + firstRow),
                   static_cast<int>(count), static_cast<int>(endRow - firstRow)};
  AddShown(shown, lookup, colors_.version);
  dirty_.push_back(shown);
}

void ImageSurface::AddShown(const Rect& rect, const ColorLookup& colors, uint64_t colorsVersion) {
  if (rect.x == 0 && rect.y == 0 && rect.width == width_ && rect.height == height_) {
    layers_.clear();
    if (!pictureWanted_) std::vector<uint32_t>().swap(pixels_);
  }
  const auto topHasColors = [&] {
    if (layers_.empty()) return false;
    Layer& top = layers_.back();
    if (top.colorsVersion != colorsVersion) {
      if (top.colors != colors) return false;
      top.colorsVersion = colorsVersion;
    }
    return true;
  };
  if (topHasColors()) {
    for (const Rect& r : layers_.back().rects) {
      if (Covers(r, rect)) return;
    }
  }
  // What the new rectangle covers no longer shows.
  for (Layer& layer : layers_) {
    std::erase_if(layer.rects, [&](const Rect& r) { return Covers(rect, r); });
  }
  std::erase_if(layers_, [](const Layer& layer) { return layer.rects.empty(); });
  if (topHasColors()) {
    std::vector<Rect>& rects = layers_.back().rects;
    if (!Join(rects.back(), rect)) rects.push_back(rect);
  } else {
    layers_.push_back({colors, colorsVersion, {rect}});
  }
  if (RectCount() > kMaxRects) Flatten();
}

size_t ImageSurface::RectCount() const {
  size_t count = 0;
  for (const Layer& layer : layers_) count += layer.rects.size();
  return count;
}

// Layers may overlap: a pixel expanded twice gets the colour of the later one.
void ImageSurface::Flatten() const {
  const size_t size = static_cast<size_t>(width_) * height_;
  if (pixels_.size() != size) pixels_.assign(size, kBlack);
  for (const Layer& layer : layers_) {
    for (const Rect& r : layer.rects) {
      const size_t at = static_cast<size_t>(r.y) * width_ + r.x;
      Expand(values_.data() + at, pixels_.data() + at, {r.width, r.height, width_, width_},
             layer.colors);
    }
  }
  layers_.clear();
}

const ImageSurface::ColorLookup& ImageSurface::Colors(const PixelTransfer& t) {
  const size_t tableBytes = t.colorUse == kPaletteIndexTable ? 512 : 1024;
  const uint8_t* table = t.bitmapInfo + kInfoHeaderSize;
  const bool paletteSame =
      t.colorUse != kPaletteIndexTable ||
      (selected_ == nullptr ? !colors_.havePalette
                            : colors_.havePalette && std::memcmp(&colors_.palette, selected_,
                                                                 sizeof(LogicalPalette)) == 0);
  if (colors_.valid && colors_.colorUse == t.colorUse && paletteSame &&
      std::memcmp(colors_.table.data(), table, tableBytes) == 0) {
    return colors_.lookup;
  }
  colors_.lookup = LookupFor(t, selected_);
  ++colors_.version;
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
void ImageSurface::ChangePaletteColors(const LogicalPalette* palette, int first, int count,
                                       const PaletteEntry* entries) {
  if (!palette || !entries) return;
  auto* target = const_cast<LogicalPalette*>(palette);
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    if (index < 0 || index >= 256) continue;
    if (target->entries[index].flags & kPcReserved) target->entries[index] = entries[i];
  }
}

}  // namespace vz
