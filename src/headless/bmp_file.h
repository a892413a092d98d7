#pragma once
// BMP files and the packed device-independent bitmaps (DIBs) the clipboard
// carries: a BMP file is a 14-byte file header in front of a DIB whose rows
// may start further on.
#include <cstdint>
#include <string>
#include <vector>

namespace vz {

// Bytes of the DIB's info header and colour table (or bit masks) before its
// rows, or 0 when the header is not one this knows or does not fit `dibSize`.
size_t DibHeaderAndTableSize(const uint8_t* dib, size_t dibSize);

// The DIB inside a BMP file's bytes; false with `error` set when the file is not a BMP.
bool DibFromBmpFile(const std::vector<uint8_t>& file, std::vector<uint8_t>& dib,
                    std::string& error);

// A BMP file holding `dib`; false with `error` set when the DIB's header is unknown.
bool BmpFileFromDib(const std::vector<uint8_t>& dib, std::vector<uint8_t>& file,
                    std::string& error);

// An 8-bit DIB of `width` x `height` pixels from bottom-up rows `stride` bytes
// apart, with a 256-entry colour table of RGBQUADs.
std::vector<uint8_t> MakeDib8(int width, int height, const uint8_t* bottomUpRows, int stride,
                              const uint8_t* colorTable);

// Bytes a BMP file for the clipboard may have: headers, a colour table and
// the 2 GiB of pixels the clipboard holds at most.
inline constexpr size_t kMaxBmpFileBytes = (size_t{1} << 31) + 4096;

// A regular file of at most kMaxBmpFileBytes, read whole; false with `why`
// (when given) naming the path and the cause.
bool ReadWholeBinaryFile(const std::string& path, std::vector<uint8_t>& bytes,
                         std::string* why = nullptr);
// Replaces `path` atomically (never a device or a FIFO); false with `why` set.
bool WriteWholeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes,
                          std::string* why = nullptr);

}  // namespace vz
