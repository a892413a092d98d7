/*
 * ClipboardDibFromPictureFile tells BMP from PNG by the leading bytes and hands BMP files to
 * DibFromBmpFile. DibFromPng reads through libpng's simplified API with up to three readers: one
 * for the header and the size checks, one as an indexed image when the file has a colour map, and
 * one as full BGRA when the indexed way does not apply. Each reader frees its png_image when it
 * leaves scope.
 */
#include "platform/picture_file.h"

#include <png.h>

#include <cstring>

#include "platform/clipboard_dib.h"

namespace vz {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A png_image that frees what libpng holds for it on every way out.
struct PngReader {
  png_image image{};
  PngReader() { image.version = PNG_IMAGE_VERSION; }
  ~PngReader() { png_image_free(&image); }
  bool Begin(const uint8_t* bytes, size_t size) {
    return png_image_begin_read_from_memory(&image, bytes, size) != 0;
  }
};

Result<std::vector<uint8_t>> DibFromPng(const uint8_t* bytes, size_t size) {
  PngReader header;
  if (!header.Begin(bytes, size)) {
    return Fail(std::string("The PNG file cannot be read: ") + header.image.message + ".");
  }
  const png_uint_32 width = header.image.width, height = header.image.height;
  // Sizes are refused here, before any pixel buffer is allocated from them.
  if (width == 0 || height == 0 || width > kMaxDibSide || height > kMaxDibSide) {
    return Fail("The PNG file's picture size is not one a picture can have.");
  }
  const size_t pixels = size_t{width} * height;
  if (pixels > kMaxDecodedPixels) return Fail("The PNG file's picture is too large.");
  if (header.image.format & PNG_FORMAT_FLAG_COLORMAP) {
    PngReader indexed;
    if (!indexed.Begin(bytes, size)) return Fail("The PNG file cannot be read.");
    indexed.image.format = PNG_FORMAT_BGRA_COLORMAP;
    std::vector<uint8_t> indices(pixels);
    uint8_t colormap[256 * 4] = {};
    // A row stride of 0 makes libpng pack the rows top-down, width bytes apart; the colour map
    // arrives as BGRA entries.
    if (!png_image_finish_read(&indexed.image, nullptr, indices.data(), 0, colormap)) {
      return Fail(std::string("The PNG file cannot be read: ") + indexed.image.message + ".");
    }
    // Only a map of exactly 256 fully opaque entries becomes an 8-bit DIB; a 16-colour PNG, or one
    // with any transparent entry, falls through to the 32-bit path.
    bool opaque = indexed.image.colormap_entries == 256;
    for (size_t i = 0; i < 256; ++i) opaque = opaque && colormap[4 * i + 3] == 255;
    if (opaque) {
      // The alpha bytes become the zero spare byte of a DIB colour table entry.
      for (size_t i = 0; i < 256; ++i) colormap[4 * i + 3] = 0;
      std::vector<uint8_t> dib =
          NewDib8(static_cast<int>(width), static_cast<int>(height), colormap);
      const size_t rowLength = DibRowLength(width, 8);
      // PNG row y goes to stored row height - 1 - y, because DIB rows are bottom-up.
      for (png_uint_32 y = 0; y < height; ++y) {
        std::memcpy(dib.data() + kDibHeaderBlockSize + rowLength * (height - 1 - y),
                    indices.data() + size_t{width} * y, width);
      }
      return dib;
    }
  }
  PngReader full;
  if (!full.Begin(bytes, size)) return Fail("The PNG file cannot be read.");
  full.image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> argb(pixels);
  // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine; the
  // words are rebuilt from the bytes so that no machine's order matters.
  std::vector<uint8_t> bgra(pixels * 4);
  if (!png_image_finish_read(&full.image, nullptr, bgra.data(), 0, nullptr)) {
    return Fail(std::string("The PNG file cannot be read: ") + full.image.message + ".");
  }
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = &bgra[4 * i];
    argb[i] = uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }
  return MakeDib32(static_cast<int>(width), static_cast<int>(height), argb.data());
}

}  // namespace

Result<std::vector<uint8_t>> ClipboardDibFromPictureFile(const uint8_t* bytes, size_t size) {
  if (size > kMaxPictureFileBytes) return Fail("The file is too large for a picture.");
  // "BM" opens every BMP file; the size limit is checked before any byte is read.
  if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DibFromBmpFile(bytes, size);
  if (size >= sizeof kPngSignature &&
      std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) {
    return DibFromPng(bytes, size);
  }
  return Fail("It is neither a BMP nor a PNG file.");
}

}  // namespace vz
