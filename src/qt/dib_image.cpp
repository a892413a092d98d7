/*
 * Converts between clipboard DIB byte blocks and QImages. Reading accepts only 8-bit DIBs and
 * copies each row into an indexed image coloured by the given palette. Writing keeps an indexed
 * image with 256 opaque colours as an 8-bit DIB with its own table, and sends every other image
 * through ARGB32 into MakeDib32.
 */
#include "qt/dib_image.h"

#include <cstring>

#include "platform/clipboard_dib.h"

namespace vz {

QImage IndexedImageFromDib(const std::vector<uint8_t>& dib, const LogicalPalette& palette) {
  const Result<DibView> view = ReadDib(dib);
  // A failed read or any other depth yields a null QImage.
  if (!view || view->bitsPerPixel != 8) return {};
  QImage image(view->width, view->height, QImage::Format_Indexed8);
  QList<QRgb> colors;
  colors.reserve(256);
  for (const PaletteEntry& entry : palette.entries)
    colors << qRgb(entry.red, entry.green, entry.blue);
  image.setColorTable(colors);
  for (int y = 0; y < view->height; ++y) {
    // Only width bytes are copied per row, since the QImage scanlines and the DIB rows each carry
    // their own padding.
    std::memcpy(image.scanLine(y), view->Pixel(0, y), static_cast<size_t>(view->width));
  }
  return image;
}

std::vector<uint8_t> DibFromImage(const QImage& image) {
  const QList<QRgb> colors = image.colorTable();
  bool ownKind = image.format() == QImage::Format_Indexed8 && colors.size() == 256;
  // A single colour with alpha below 255 sends the image to the 32-bit path, which keeps alpha.
  for (QRgb color : colors) ownKind = ownKind && qAlpha(color) == 255;
  if (ownKind) {
    uint8_t table[kDibColorTableSize] = {};
    // Each table entry is 4 bytes in blue, green, red order, with the fourth byte left zero.
    for (int i = 0; i < 256; ++i) {
      table[4 * i] = static_cast<uint8_t>(qBlue(colors[i]));
      table[4 * i + 1] = static_cast<uint8_t>(qGreen(colors[i]));
      table[4 * i + 2] = static_cast<uint8_t>(qRed(colors[i]));
    }
    std::vector<uint8_t> dib = NewDib8(image.width(), image.height(), table);
    const size_t rowLength = DibRowLength(static_cast<size_t>(image.width()), 8);
    for (int y = 0; y < image.height(); ++y) {
      // Rows are stored bottom-up: with height 10, image row 0 goes to DIB row 9, counted after
      // the header block in steps of the padded rowLength.
      std::memcpy(&dib[kDibHeaderBlockSize + size_t(image.height() - 1 - y) * rowLength],
                  image.constScanLine(y), static_cast<size_t>(image.width()));
    }
    return dib;
  }
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // The pixels are packed tightly, width * height words, dropping any scanline padding before
  // MakeDib32.
  std::vector<uint32_t> pixels(size_t(argb.width()) * size_t(argb.height()));
  for (int y = 0; y < argb.height(); ++y) {
    std::memcpy(&pixels[size_t(y) * size_t(argb.width())], argb.constScanLine(y),
                size_t(argb.width()) * 4);
  }
  return MakeDib32(argb.width(), argb.height(), pixels.data());
}

}  // namespace vz
