#pragma once
// Conversions between the clipboard's device-independent bitmaps
// (platform/clipboard_dib.h) and the QImages other programs exchange.
#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vz {

// An indexed 8-bit picture of an 8-bit DIB whose colour table is `palette`;
// a null image when the block is not one ReadDib takes as 8 bits.
QImage IndexedImageFromDib(const std::vector<uint8_t>& dib, const LogicalPalette& palette);

// The clipboard DIB of any picture: an indexed image with 256 opaque colours
// becomes an 8-bit DIB with its colour table, any other image a 32-bit DIB
// with its alpha, as the headless driver makes of picture files.
std::vector<uint8_t> DibFromImage(const QImage& image);

}  // namespace vz
