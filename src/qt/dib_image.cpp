#include "qt/dib_image.h"

#include <algorithm>
#include <cstring>

namespace vz {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kFullColorTableBytes = 256 * 4;
constexpr int kMaxSide = 1 << 15;  // far beyond any picture the editor exchanges

uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

size_t RowBytes(int width, int bitsPerPixel) {
  return ((static_cast<size_t>(width) * bitsPerPixel / 8) + 3) & ~size_t{3};
}

// A bottom-up DIB with a 40-byte header and `tableEntries` colour entries, rows zeroed.
std::vector<uint8_t> NewDib(int width, int height, int bitsPerPixel, int tableEntries) {
  const size_t rows = RowBytes(width, bitsPerPixel) * static_cast<size_t>(height);
  std::vector<uint8_t> dib(kInfoHeaderBytes + size_t(tableEntries) * 4 + rows, 0);
  PutU32(&dib[0], kInfoHeaderBytes);
  PutU32(&dib[4], static_cast<uint32_t>(width));
  PutU32(&dib[8], static_cast<uint32_t>(height));
  PutU16(&dib[12], 1);
  PutU16(&dib[14], static_cast<uint16_t>(bitsPerPixel));
  return dib;
}

struct Dib8Layout {
  int width = 0;
  int height = 0;        // rows, always positive
  bool topDown = false;
  size_t tableOffset = 0;
  int tableEntries = 0;
  size_t pixelOffset = 0;
  size_t rowBytes = 0;
};

// The layout of an uncompressed 8-bit DIB whose every part lies inside `size`
// bytes, or nothing. `pixelOffset`, when not zero, is where the file header says the rows start.
std::optional<Dib8Layout> Dib8LayoutOf(const uint8_t* dib, size_t size, size_t pixelOffset) {
  if (size < kInfoHeaderBytes) return std::nullopt;
  const uint32_t headerSize = U32(dib);
  if (headerSize < kInfoHeaderBytes || headerSize > size) return std::nullopt;
  const int32_t width = static_cast<int32_t>(U32(dib + 4));
  const int32_t height = static_cast<int32_t>(U32(dib + 8));
  if (U16(dib + 14) != 8 || U32(dib + 16) != 0) return std::nullopt;
  if (width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide || height < -kMaxSide) {
    return std::nullopt;
  }
  const uint32_t used = U32(dib + 32);
  if (used > 256) return std::nullopt;
  Dib8Layout layout;
  layout.width = width;
  layout.height = height < 0 ? -height : height;
  layout.topDown = height < 0;
  layout.tableOffset = headerSize;
  layout.tableEntries = used == 0 ? 256 : static_cast<int>(used);
  const size_t tableEnd = layout.tableOffset + size_t(layout.tableEntries) * 4;
  layout.pixelOffset = pixelOffset >= tableEnd ? pixelOffset : tableEnd;
  layout.rowBytes = RowBytes(width, 8);
  if (tableEnd > size || layout.pixelOffset > size ||
      layout.rowBytes * layout.height > size - layout.pixelOffset) {
    return std::nullopt;
  }
  return layout;
}

bool IsCanonical(const Dib8Layout& layout) {
  return layout.tableOffset == kInfoHeaderBytes && layout.tableEntries == 256 && !layout.topDown &&
         layout.pixelOffset == kInfoHeaderBytes + kFullColorTableBytes;
}

std::vector<uint8_t> CanonicalDib8(const uint8_t* dib, const Dib8Layout& layout) {
  std::vector<uint8_t> out = NewDib(layout.width, layout.height, 8, 256);
  std::memcpy(&out[kInfoHeaderBytes], dib + layout.tableOffset, size_t(layout.tableEntries) * 4);
  for (int row = 0; row < layout.height; ++row) {
    const int source = layout.topDown ? layout.height - 1 - row : row;
    std::memcpy(&out[kInfoHeaderBytes + kFullColorTableBytes + size_t(row) * layout.rowBytes],
                dib + layout.pixelOffset + size_t(source) * layout.rowBytes, layout.rowBytes);
  }
  return out;
}

}  // namespace

QByteArray BmpFileFromDib(const std::vector<uint8_t>& dib) {
  QByteArray file(static_cast<qsizetype>(kFileHeaderBytes), '\0');
  auto* header = reinterpret_cast<uint8_t*>(file.data());
  header[0] = 'B';
  header[1] = 'M';
  PutU32(header + 2, static_cast<uint32_t>(kFileHeaderBytes + dib.size()));
  uint32_t pixelOffset = static_cast<uint32_t>(kFileHeaderBytes + dib.size());
  if (dib.size() >= kInfoHeaderBytes) {
    const uint32_t bits = U16(&dib[14]);
    const uint32_t used = U32(&dib[32]);
    const uint32_t entries = used != 0 ? used : (bits <= 8 ? (1u << bits) : 0);
    pixelOffset = std::min<uint32_t>(pixelOffset, static_cast<uint32_t>(kFileHeaderBytes) +
                                                      U32(&dib[0]) + entries * 4);
  }
  PutU32(header + 10, pixelOffset);
  file.append(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
  return file;
}

QImage IndexedImageFromDib(const std::vector<uint8_t>& dib, const LogicalPalette& palette) {
  const auto layout = Dib8LayoutOf(dib.data(), dib.size(), 0);
  if (!layout) return {};
  QImage image(layout->width, layout->height, QImage::Format_Indexed8);
  QList<QRgb> colors;
  colors.reserve(256);
  for (const PaletteEntry& entry : palette.entries) colors << qRgb(entry.red, entry.green, entry.blue);
  image.setColorTable(colors);
  for (int y = 0; y < layout->height; ++y) {
    const int storedRow = layout->topDown ? y : layout->height - 1 - y;
    std::memcpy(image.scanLine(y), &dib[layout->pixelOffset + size_t(storedRow) * layout->rowBytes],
                static_cast<size_t>(layout->width));
  }
  return image;
}

std::optional<std::vector<uint8_t>> DibFromBmpFile(const QByteArray& bmp) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(bmp.constData());
  const size_t size = static_cast<size_t>(bmp.size());
  if (size < kFileHeaderBytes + kInfoHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') {
    return std::nullopt;
  }
  const uint8_t* dib = bytes + kFileHeaderBytes;
  const size_t dibSize = size - kFileHeaderBytes;
  const uint32_t fileOffset = U32(bytes + 10);
  const size_t pixelOffset = fileOffset > kFileHeaderBytes ? fileOffset - kFileHeaderBytes : 0;
  const bool uncompressed8Bit = U16(dib + 14) == 8 && U32(dib + 16) == 0;
  if (uncompressed8Bit) {
    // Only a complete bitmap is handed over; a decoder would fill missing rows in.
    const auto layout = Dib8LayoutOf(dib, dibSize, pixelOffset);
    if (!layout) return std::nullopt;
    if (IsCanonical(*layout)) return std::vector<uint8_t>(dib, dib + dibSize);
    return CanonicalDib8(dib, *layout);
  }
  const QImage image = QImage::fromData(bmp, "BMP");
  if (image.isNull()) return std::nullopt;
  return DibFromImage(image);
}

std::vector<uint8_t> DibFromImage(const QImage& image) {
  if (image.format() == QImage::Format_Indexed8) {
    std::vector<uint8_t> dib = NewDib(image.width(), image.height(), 8, 256);
    const QList<QRgb> colors = image.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(colors.size(), 256); ++i) {
      uint8_t* entry = &dib[kInfoHeaderBytes + size_t(i) * 4];
      entry[0] = static_cast<uint8_t>(qBlue(colors[i]));
      entry[1] = static_cast<uint8_t>(qGreen(colors[i]));
      entry[2] = static_cast<uint8_t>(qRed(colors[i]));
    }
    const size_t rowBytes = RowBytes(image.width(), 8);
    for (int y = 0; y < image.height(); ++y) {
      std::memcpy(&dib[kInfoHeaderBytes + kFullColorTableBytes +
                       size_t(image.height() - 1 - y) * rowBytes],
                  image.constScanLine(y), static_cast<size_t>(image.width()));
    }
    return dib;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  std::vector<uint8_t> dib = NewDib(rgb.width(), rgb.height(), 24, 0);
  const size_t rowBytes = RowBytes(rgb.width(), 24);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* source = rgb.constScanLine(y);
    uint8_t* target = &dib[kInfoHeaderBytes + size_t(rgb.height() - 1 - y) * rowBytes];
    for (int x = 0; x < rgb.width(); ++x) {  // DIB pixels are blue, green, red
      target[3 * x] = source[3 * x + 2];
      target[3 * x + 1] = source[3 * x + 1];
      target[3 * x + 2] = source[3 * x];
    }
  }
  return dib;
}

}  // namespace vz
