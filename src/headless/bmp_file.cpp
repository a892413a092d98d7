#include "headless/bmp_file.h"

#include <cstring>
#include <utility>

#include "model/regular_file.h"
#include "model/whole_file.h"

namespace vz {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

size_t DibHeaderAndTableSize(const uint8_t* dib, size_t dibSize) {
  if (dibSize < 12) return 0;
  const uint32_t headerSize = U32(dib);
  size_t tableBytes = 0;
  if (headerSize == 12) {  // the old core header: 3-byte colour entries
    const uint16_t bits = U16(dib + 10);
    tableBytes = bits <= 8 ? (size_t{1} << bits) * 3 : 0;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    if (dibSize < kInfoHeaderSize) return 0;
    const uint16_t bits = U16(dib + 14);
    const uint32_t compression = U32(dib + 16);
    const uint32_t colorsUsed = U32(dib + 32);
    if (headerSize == 40 && compression == kBiBitfields) tableBytes += 12;
    if (headerSize == 40 && compression == kBiAlphaBitfields) tableBytes += 16;
    if (colorsUsed > 256) return 0;
    const size_t colors = colorsUsed != 0 ? colorsUsed : bits <= 8 ? size_t{1} << bits : 0;
    tableBytes += colors * 4;
  } else {
    return 0;
  }
  const size_t total = headerSize + tableBytes;
  return total <= dibSize ? total : 0;
}

bool DibFromBmpFile(const std::vector<uint8_t>& file, std::vector<uint8_t>& dib,
                    std::string& error) {
  if (file.size() < kFileHeaderSize + 12 || file[0] != 'B' || file[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  const size_t rowsAt = U32(file.data() + 10);
  const size_t headerAndTable =
      DibHeaderAndTableSize(file.data() + kFileHeaderSize, file.size() - kFileHeaderSize);
  if (headerAndTable == 0 || rowsAt < kFileHeaderSize + headerAndTable || rowsAt > file.size()) {
    error = "damaged BMP header";
    return false;
  }
  dib.assign(file.begin() + kFileHeaderSize, file.begin() + kFileHeaderSize + headerAndTable);
  dib.insert(dib.end(), file.begin() + rowsAt, file.end());
  return true;
}

bool BmpFileFromDib(const std::vector<uint8_t>& dib, std::vector<uint8_t>& file,
                    std::string& error) {
  const size_t headerAndTable = DibHeaderAndTableSize(dib.data(), dib.size());
  if (headerAndTable == 0) {
    error = "the bitmap has an unknown header";
    return false;
  }
  file.clear();
  file.push_back('B');
  file.push_back('M');
  Put32(file, static_cast<uint32_t>(kFileHeaderSize + dib.size()));
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(kFileHeaderSize + headerAndTable));
  file.insert(file.end(), dib.begin(), dib.end());
  return true;
}

std::vector<uint8_t> MakeDib8(int width, int height, const uint8_t* bottomUpRows, int stride,
                              const uint8_t* colorTable) {
  const int outStride = (width + 3) & ~3;
  std::vector<uint8_t> dib;
  dib.reserve(kInfoHeaderSize + 1024 + static_cast<size_t>(outStride) * height);
  Put32(dib, kInfoHeaderSize);
  Put32(dib, static_cast<uint32_t>(width));
  Put32(dib, static_cast<uint32_t>(height));
  Put16(dib, 1);  // planes
  Put16(dib, 8);  // bits per pixel
  Put32(dib, 0);  // uncompressed
  Put32(dib, static_cast<uint32_t>(outStride * height));
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 256);  // colours used
  Put32(dib, 0);
  dib.insert(dib.end(), colorTable, colorTable + 1024);
  for (int row = 0; row < height; ++row) {
    const uint8_t* source = bottomUpRows + static_cast<size_t>(row) * stride;
    dib.insert(dib.end(), source, source + width);
    dib.insert(dib.end(), static_cast<size_t>(outStride - width), 0);
  }
  return dib;
}

namespace {

// The file layer's messages in one line: "The picture /x is not a regular file."
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\r') c = ' ';
  }
  return message;
}

}  // namespace

bool ReadWholeBinaryFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* why) {
  Result<std::vector<uint8_t>> read =
      ReadRegularFile(path, kMaxBmpFileBytes, "The picture",
                      "is larger than any picture the clipboard holds.");
  if (!read) {
    if (why) *why = OneLine(read.message());
    return false;
  }
  bytes = std::move(*read);
  return true;
}

bool WriteWholeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes,
                          std::string* why) {
  std::string reason;
  if (ReplaceWholeFile(path, bytes, reason)) return true;
  if (why) *why = "The picture " + path + " cannot be written: " + reason;
  return false;
}

}  // namespace vz
