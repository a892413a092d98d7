/*
 * Builds, checks and converts the 8- and 32-bit DIB blocks the clipboard carries. ReadDib checks a
 * block and returns a DibView whose pointers reach into that block, so the block must outlive the
 * view. NewDib8, MakeDib8 and MakeDib32 build blocks, each starting with a header from
 * WriteInfoHeader. BmpFileFromDib and DibFromBmpFile add or strip the 14-byte BMP file header, and
 * both find where the rows start through HeaderAndTableSize. DibFromBmpFile also turns every other
 * depth into one of the two clipboard forms: it unpacks palette indices to 8 bits and converts
 * masked pixels, through Channel, into MakeDib32's 0xAARRGGBB input.
 */
#include "platform/clipboard_dib.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/little_endian.h"

namespace vz {

namespace {

// The BMP file header: 'BM', the file size, two reserved words and the offset of the rows.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

// A header of `size` bytes written with the fields a clipboard DIB uses.
void WriteInfoHeader(uint8_t* p, int width, int height, int bitsPerPixel, size_t imageBytes) {
  // Zeroing leaves compression at BI_RGB and the resolution and important-colour fields at 0; the
  // positive height written below marks the rows as bottom-up.
  std::memset(p, 0, kDibInfoHeaderSize);
  StoreLe32(p + 0, kDibInfoHeaderSize);
  StoreLe32(p + 4, static_cast<uint32_t>(width));
  StoreLe32(p + 8, static_cast<uint32_t>(height));
  StoreLe16(p + 12, 1);  // planes
  StoreLe16(p + 14, static_cast<uint16_t>(bitsPerPixel));
  StoreLe32(p + 20, static_cast<uint32_t>(imageBytes));
  // An 8-bit header names all 256 table entries as used.
  if (bitsPerPixel == 8) StoreLe32(p + 32, 256);
}

// Bytes of a DIB's info header, bit masks and colour table before its rows,
// or 0 when the header is of no kind BMP files use or does not fit `size`.
size_t HeaderAndTableSize(const uint8_t* dib, size_t size) {
  // Twelve bytes is the smallest header, and the fields read here need them.
  if (size < 12) return 0;
  const uint32_t headerSize = LoadLe32(dib);
  size_t tableBytes = 0;
  if (headerSize == 12) {  // the old core header: 3-byte colour entries
    const uint16_t bits = LoadLe16(dib + 10);
    // The table has two to the power of `bits` entries of 3 bytes each: 8 bits give 768 bytes and
    // 1 bit gives 6; deeper pixels have no table.
    tableBytes = bits <= 8 ? (size_t{1} << bits) * 3 : 0;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    // The fields read below lie within the first 40 bytes.
    if (size < kDibInfoHeaderSize) return 0;
    const uint16_t bits = LoadLe16(dib + 14);
    const uint32_t compression = LoadLe32(dib + 16);
    const uint32_t colorsUsed = LoadLe32(dib + 32);
    // Only the 40-byte header keeps its masks after itself: three masks for bitfields, four with
    // alpha. Larger headers hold their masks inside.
    if (headerSize == 40 && compression == kBiBitfields) tableBytes += 12;
    if (headerSize == 40 && compression == kBiAlphaBitfields) tableBytes += 16;
    if (colorsUsed > 256) return 0;
    // Zero colours used means the full table for 8 bits or fewer and none above: 4 bits with 0
    // give 16 entries, or 64 bytes.
    const size_t colors = colorsUsed != 0 ? colorsUsed : bits <= 8 ? size_t{1} << bits : 0;
    tableBytes += colors * 4;
  } else {
    return 0;
  }
  const size_t total = headerSize + tableBytes;
  // A clipboard 8-bit DIB gives 40 + 1024 = 1064.
  return total <= size ? total : 0;
}

// One colour channel from a masked pixel value, scaled to 0..255.
uint8_t Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  // The mask's lowest set bit gives the shift and its run of ones gives the channel's width:
  // 0x7C00 gives shift 10 and width 5.
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask >> shift);
  const uint32_t raw = (value & mask) >> shift;
  // Guarded so that a full 32-bit mask does not shift by 32.
  const uint32_t maximum = width >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << width) - 1;
  if (mask >> shift != maximum) return 0;  // a mask with holes describes no channel
  // Scaled with rounding: a 5-bit value of 16 gives (16 × 255 + 15) / 31 = 132, and 31 gives 255.
  return static_cast<uint8_t>((uint64_t{raw} * 255 + maximum / 2) / maximum);
}

}  // namespace

uint32_t DibView::Argb(int x, int y) const {
  const uint8_t* p = Pixel(x, y);
  // A colour-table entry is stored blue, green, red and comes out opaque.
  if (bitsPerPixel == 8) {
    const uint8_t* entry = colorTable + 4 * size_t{*p};
    return 0xFF000000u | uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
  }
  // When no pixel's alpha byte is set, every pixel reads as opaque.
  const uint32_t alpha = alphaUsed ? uint32_t{p[3]} : 0xFFu;
  return alpha << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

Result<DibView> ReadDib(const uint8_t* block, size_t size) {
  if (size < kDibInfoHeaderSize) return Fail("The bitmap is shorter than its header.");
  const uint32_t headerSize = LoadLe32(block);
  // Smaller headers, the 12-byte core header among them, are refused.
  if (headerSize < kDibInfoHeaderSize || headerSize > size) {
    return Fail("The bitmap's header size is wrong.");
  }
  const int32_t width = LoadLeInt32(block + 4);
  const int32_t height = LoadLeInt32(block + 8);
  const int bits = LoadLe16(block + 14);
  const uint32_t compression = LoadLe32(block + 16);
  const uint32_t colorsUsed = LoadLe32(block + 32);
  if (bits != 8 && bits != 32) return Fail("The bitmap has neither 8 nor 32 bits a pixel.");
  if (compression != kBiRgb) return Fail("The bitmap is compressed.");
  // A shorter colour table would put the rows elsewhere.
  if (bits == 8 && colorsUsed != 0 && colorsUsed != 256) {
    return Fail("The bitmap's colour table is not 256 colours long.");
  }
  // A negative height, which BMP uses for top-down rows, fails here too.
  if (width <= 0 || width > kMaxDibSide || height <= 0 || height > kMaxDibSide) {
    return Fail("The bitmap's size is not one a picture can have, or its rows are top-down.");
  }
  DibView view;
  view.width = width;
  view.height = height;
  view.bitsPerPixel = bits;
  // Rows are padded to 4 bytes: a width of 10 takes 12 bytes at 8 bits and 40 at 32.
  view.rowLength = DibRowLength(static_cast<size_t>(width), bits);
  size_t rowsAt = headerSize;
  if (bits == 8) {
    // The subtraction cannot go below zero, since headerSize ≤ size was checked; the same holds
    // for rowsAt below once the table fits.
    if (kDibColorTableSize > size - headerSize)
      return Fail("The bitmap's colour table is cut short.");
    view.colorTable = block + headerSize;
    // The full 1024-byte table is taken even when colours used is 0, which means 256.
    rowsAt += kDibColorTableSize;
  } else {
    // 32-bit pixels need no colours, but a table the header announces lies before the rows.
    if (colorsUsed > 256) return Fail("The bitmap's colour table is longer than 256 colours.");
    if (size_t{colorsUsed} * 4 > size - headerSize) {
      return Fail("The bitmap's colour table is cut short.");
    }
    rowsAt += size_t{colorsUsed} * 4;
  }
  if (view.rowLength * static_cast<size_t>(height) > size - rowsAt) {
    return Fail("The bitmap's rows are cut short.");
  }
  view.rows = block + rowsAt;
  if (bits == 32) {
    // The scan stops at the first nonzero alpha byte.
    for (int y = 0; y < height && !view.alphaUsed; ++y) {
      const uint8_t* row = view.rows + view.rowLength * static_cast<size_t>(y);
      for (int x = 0; x < width; ++x) {
        if (row[4 * static_cast<size_t>(x) + 3] != 0) {
          view.alphaUsed = true;
          break;
        }
      }
    }
  }
  return view;
}

std::vector<uint8_t> NewDib8(int width, int height, const uint8_t* colorTable) {
  const size_t imageBytes =
      DibRowLength(static_cast<size_t>(width), 8) * static_cast<size_t>(height);
  // Zero-filled: the header, then the table, then rows of index 0.
  std::vector<uint8_t> dib(kDibHeaderBlockSize + imageBytes, 0);
  WriteInfoHeader(dib.data(), width, height, 8, imageBytes);
  // Zero "colours used" means the whole table, as the raster layer writes it.
  StoreLe32(dib.data() + 32, 0);
  // Image size 0, which uncompressed bitmaps may use.
  StoreLe32(dib.data() + 20, 0);
  std::memcpy(dib.data() + kDibInfoHeaderSize, colorTable, kDibColorTableSize);
  return dib;
}

std::vector<uint8_t> MakeDib8(int width, int height, const uint8_t* bottomUpRows, size_t stride,
                              const uint8_t* colorTable) {
  std::vector<uint8_t> dib = NewDib8(width, height, colorTable);
  // Files written by the driver name their image size and colour count.
  const size_t rowLength = DibRowLength(static_cast<size_t>(width), 8);
  StoreLe32(dib.data() + 20, static_cast<uint32_t>(rowLength * static_cast<size_t>(height)));
  StoreLe32(dib.data() + 32, 256);
  // Only `width` bytes are copied per row, so the padding stays 0. The source is bottom-up like
  // the block, so the row order is kept.
  for (int row = 0; row < height; ++row) {
    std::memcpy(dib.data() + kDibHeaderBlockSize + rowLength * static_cast<size_t>(row),
                bottomUpRows + stride * static_cast<size_t>(row), static_cast<size_t>(width));
  }
  return dib;
}

std::vector<uint8_t> MakeDib32(int width, int height, const uint32_t* topDownArgb) {
  const size_t rowLength = DibRowLength(static_cast<size_t>(width), 32);
  const size_t imageBytes = rowLength * static_cast<size_t>(height);
  std::vector<uint8_t> dib(kDibInfoHeaderSize + imageBytes);
  WriteInfoHeader(dib.data(), width, height, 32, imageBytes);
  for (int y = 0; y < height; ++y) {
    // Top-down source row y lands at stored row height - 1 - y. Each pixel is written
    // little-endian, giving blue, green, red and alpha bytes.
    uint8_t* row =
        dib.data() + kDibInfoHeaderSize + rowLength * static_cast<size_t>(height - 1 - y);
    const uint32_t* source = topDownArgb + static_cast<size_t>(width) * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x) StoreLe32(row + 4 * static_cast<size_t>(x), source[x]);
  }
  return dib;
}

Result<std::vector<uint8_t>> BmpFileFromDib(const std::vector<uint8_t>& dib) {
  const size_t headerAndTable = HeaderAndTableSize(dib.data(), dib.size());
  if (headerAndTable == 0) return Fail("The bitmap has a header of no known kind.");
  std::vector<uint8_t> file;
  file.reserve(kFileHeaderSize + dib.size());
  file.push_back('B');
  file.push_back('M');
  AppendLe32(file, static_cast<uint32_t>(kFileHeaderSize + dib.size()));
  AppendLe32(file, 0);
  // The rows start after both headers and the table: 14 + 1064 = 1078 for an 8-bit clipboard DIB.
  AppendLe32(file, static_cast<uint32_t>(kFileHeaderSize + headerAndTable));
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

Result<std::vector<uint8_t>> DibFromBmpFile(const uint8_t* file, size_t size) {
  // The file must hold at least a file header and the 12-byte core header.
  if (size < kFileHeaderSize + 12 || file[0] != 'B' || file[1] != 'M') {
    return Fail("It is not a BMP file.");
  }
  const uint8_t* dib = file + kFileHeaderSize;
  const size_t dibSize = size - kFileHeaderSize;
  const size_t headerAndTable = HeaderAndTableSize(dib, dibSize);
  const size_t rowsAt = LoadLe32(file + 10);
  // The row offset must lie past the header and table and inside the file.
  if (headerAndTable == 0 || rowsAt < kFileHeaderSize + headerAndTable || rowsAt > size) {
    return Fail("The BMP file's header is damaged.");
  }
  const uint32_t headerSize = LoadLe32(dib);
  const bool core = headerSize == 12;
  const int64_t width = core ? LoadLe16(dib + 4) : LoadLeInt32(dib + 4);
  // The core header's sides are 16-bit. Height is read as signed there, as in the larger headers,
  // and is negative for top-down rows.
  int64_t height = core ? static_cast<int16_t>(LoadLe16(dib + 6)) : LoadLeInt32(dib + 8);
  const int bits = core ? LoadLe16(dib + 10) : LoadLe16(dib + 14);
  const uint32_t compression = core ? kBiRgb : LoadLe32(dib + 16);
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || width > kMaxDibSide || height == 0 || height > kMaxDibSide) {
    return Fail("The BMP file's picture size is not one a picture can have.");
  }
  if (static_cast<size_t>(width) * static_cast<size_t>(height) > kMaxDecodedPixels) {
    return Fail("The BMP file's picture is too large.");
  }
  const bool masked = compression == kBiBitfields || compression == kBiAlphaBitfields;
  // Masks are accepted only for 16- and 32-bit pixels; any other compression is refused.
  if (compression != kBiRgb && !(masked && (bits == 16 || bits == 32))) {
    return Fail("The BMP file is compressed.");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail("The BMP file has " + std::to_string(bits) + " bits a pixel.");
  }
  const size_t rowLength = DibRowLength(static_cast<size_t>(width), bits);
  if (rowLength * static_cast<size_t>(height) > size - rowsAt) {
    return Fail("The BMP file's rows are cut short.");
  }
  const uint8_t* rows = file + rowsAt;
  // Maps y, counted from the top, to the stored row for either row order.
  auto sourceRow = [&](int64_t y) {  // y counted from the top
    return rows + rowLength * static_cast<size_t>(topDown ? y : height - 1 - y);
  };
  const int w = static_cast<int>(width), h = static_cast<int>(height);

  if (bits <= 8) {
    // An 8-bit, bottom-up file with a 40-byte header, a full table and rows right after it already
    // is a clipboard DIB, so its block is returned unchanged.
    const bool canonical = headerSize == kDibInfoHeaderSize && bits == 8 && !topDown &&
                           (LoadLe32(dib + 32) == 0 || LoadLe32(dib + 32) == 256) &&
                           rowsAt == kFileHeaderSize + kDibHeaderBlockSize;
    if (canonical) return std::vector<uint8_t>(dib, file + size);
    uint8_t table[kDibColorTableSize] = {};
    const size_t entrySize = core ? 3 : 4;
    // Entries are counted from HeaderAndTableSize. Core 3-byte entries go into 4-byte slots with a
    // 0 fourth byte, and slots past the file's table stay zero.
    const size_t entries = (headerAndTable - headerSize) / entrySize;
    for (size_t i = 0; i < entries; ++i) {
      std::memcpy(table + 4 * i, dib + headerSize + entrySize * i, 3);
    }
    std::vector<uint8_t> out = NewDib8(w, h, table);
    const size_t outLength = DibRowLength(static_cast<size_t>(w), 8);
    for (int y = 0; y < h; ++y) {
      const uint8_t* in = sourceRow(y);
      uint8_t* target =
          out.data() + kDibHeaderBlockSize + outLength * static_cast<size_t>(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        // Pixels pack high bits first. At 4 bits, x = 3 starts at bit 12, which is byte 1 with
        // shift 0, the low nibble; at 1 bit, x = 0 is the top bit.
        const int bitAt = x * bits;
        target[x] =
            static_cast<uint8_t>((in[bitAt / 8] >> (8 - bits - bitAt % 8)) & ((1 << bits) - 1));
      }
    }
    return out;
  }

  // Without masks, 32 and 24 bits use 8 bits a channel, with alpha on top for 32; 16 bits are
  // 5-5-5 with no alpha.
  uint32_t red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, alpha = 0xFF000000;
  if (bits == 16) red = 0x7C00, green = 0x03E0, blue = 0x001F, alpha = 0;
  if (masked) {
    // Masks are read at byte 40 of the block, which is just after a 40-byte header and inside the
    // larger ones.
    const uint8_t* masks = dib + (headerSize == kDibInfoHeaderSize ? kDibInfoHeaderSize : 40);
    red = LoadLe32(masks), green = LoadLe32(masks + 4), blue = LoadLe32(masks + 8);
    // An alpha mask exists only with alpha bitfields or with a header of 56 bytes or more.
    alpha = compression == kBiAlphaBitfields || headerSize >= 56 ? LoadLe32(masks + 12) : 0;
  }
  std::vector<uint32_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
  bool alphaUsed = false;
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = sourceRow(y);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = in + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
      // A 16-bit pixel reads 2 bytes, a 24-bit pixel 3 and a 32-bit pixel 4.
      const uint32_t value = bits == 16   ? LoadLe16(p)
                             : bits == 24 ? LoadLe16(p) | uint32_t{p[2]} << 16
                                          : LoadLe32(p);
      const uint8_t a = Channel(value, alpha);
      alphaUsed = alphaUsed || a != 0;
      argb[static_cast<size_t>(y) * w + x] =
          uint32_t{a} << 24 | uint32_t{Channel(value, red)} << 16 |
          uint32_t{Channel(value, green)} << 8 | Channel(value, blue);
    }
  }
  // An alpha channel of zeros is one nobody filled in: the picture is opaque.
  if (!alphaUsed) {
    for (uint32_t& pixel : argb) pixel |= 0xFF000000u;
  }
  // The pixels are stored bottom-up as a 32-bit clipboard DIB.
  return MakeDib32(w, h, argb.data());
}

}  // namespace vz
