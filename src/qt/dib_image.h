#pragma once
// Conversions between the clipboard's device-independent bitmaps (a 40-byte
// BITMAPINFOHEADER, colour table, bottom-up rows padded to 4 bytes) and the
// image formats other programs exchange: BMP files and PNG images.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace vz {

// A BMP file holding the DIB block unchanged after its 14-byte file header.
QByteArray BmpFileFromDib(const std::vector<uint8_t>& dib);

// An indexed 8-bit picture of an 8-bit DIB whose colour table is `palette`;
// a null image when the block is not a complete 8-bit DIB.
QImage IndexedImageFromDib(const std::vector<uint8_t>& dib, const LogicalPalette& palette);

// The DIB block of a BMP file. A complete 8-bit uncompressed bottom-up DIB
// with a full colour table comes back byte for byte; other 8-bit layouts (short
// colour table, top-down rows, gap before the pixels) are rewritten into that
// form; other depths and compressions are decoded and handed over as by
// DibFromImage. Nothing when the bytes are not a readable bitmap, or an 8-bit
// one whose rows or colour table are cut short.
std::optional<std::vector<uint8_t>> DibFromBmpFile(const QByteArray& bmp);

// An indexed 8-bit image becomes an 8-bit DIB with its colour table padded to
// 256 entries; any other image a 24-bit DIB, which the raster layer refuses.
std::vector<uint8_t> DibFromImage(const QImage& image);

}  // namespace vz
