#pragma once
// The clipboard's device-independent bitmaps (DIBs) and the BMP files that
// carry them. A clipboard DIB is a 40-byte info header, for 8 bits a colour
// table of 256 (blue, green, red, 0) entries, then the rows bottom-up, each
// padded to 4 bytes. 8-bit DIBs carry the editor's own pictures; 32-bit ones
// (blue, green, red, alpha) carry any other picture a front end decoded. The
// raster layer, the headless driver and the desktop clipboard all read blocks
// through ReadDib, so they accept and refuse the same pictures.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/result.h"

namespace vz {

constexpr size_t kDibInfoHeaderSize = 40;
constexpr size_t kDibColorTableSize = 256 * 4;
constexpr size_t kDibHeaderBlockSize = kDibInfoHeaderSize + kDibColorTableSize;
// No side longer than this is read: far beyond any screen or glyph picture.
constexpr int kMaxDibSide = 1 << 15;
// Files are decoded into pictures of at most this many pixels (a 4K screen has
// half as many): a small compressed file must not claim gigabytes.
constexpr size_t kMaxDecodedPixels = size_t{1} << 24;

// Bytes of one row of `width` pixels, padded to 4.
constexpr size_t DibRowLength(size_t width, int bitsPerPixel) {
  return (width * static_cast<size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// A picture read from a DIB block; it points into the block.
struct DibView {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;                 // 8 or 32
  const uint8_t* colorTable = nullptr;  // 256 entries, 8 bits only
  const uint8_t* rows = nullptr;        // the bottom row first
  size_t rowLength = 0;
  bool alphaUsed = false;  // 32 bits: false when every alpha byte is 0 (the picture is opaque)

  // The pixel at column x of row y counted from the top.
  const uint8_t* Pixel(int x, int y) const {
    return rows + rowLength * static_cast<size_t>(height - 1 - y) +
           static_cast<size_t>(x) * static_cast<size_t>(bitsPerPixel / 8);
  }
  // Its colour as 0xAARRGGBB.
  uint32_t Argb(int x, int y) const;
};

// The picture in a clipboard block: an uncompressed, bottom-up 8-bit DIB with
// a whole colour table, or a 32-bit one; every row must be in the block.
// Anything else is refused with the reason.
Result<DibView> ReadDib(const uint8_t* block, size_t size);
inline Result<DibView> ReadDib(const std::vector<uint8_t>& block) {
  return ReadDib(block.data(), block.size());
}

// An 8-bit DIB of `width` x `height` with `colorTable` (1024 bytes) and rows of zeros.
std::vector<uint8_t> NewDib8(int width, int height, const uint8_t* colorTable);
// The same, its rows copied from `bottomUpRows` (`stride` bytes apart); padding is 0.
std::vector<uint8_t> MakeDib8(int width, int height, const uint8_t* bottomUpRows, size_t stride,
                              const uint8_t* colorTable);
// A 32-bit DIB from rows of 0xAARRGGBB pixels, the top row first, `width` pixels each.
std::vector<uint8_t> MakeDib32(int width, int height, const uint32_t* topDownArgb);

// A BMP file holding `dib` unchanged after its 14-byte file header; refused
// when the block's header is not one a BMP file can carry.
Result<std::vector<uint8_t>> BmpFileFromDib(const std::vector<uint8_t>& dib);

// The clipboard DIB of a BMP file of any depth: 1, 4 and 8 bits become an
// 8-bit DIB with the file's colours (an 8-bit file already in that form comes
// back byte for byte), 16, 24 and 32 bits a 32-bit DIB. Compressed (RLE) files,
// damaged or cut-short ones are refused with the reason.
Result<std::vector<uint8_t>> DibFromBmpFile(const uint8_t* file, size_t size);
inline Result<std::vector<uint8_t>> DibFromBmpFile(const std::vector<uint8_t>& file) {
  return DibFromBmpFile(file.data(), file.size());
}

}  // namespace vz
