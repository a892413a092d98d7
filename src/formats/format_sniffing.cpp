/*
 * Identifies a font file from its leading bytes, read with pread only, so the file position is
 * never used or moved. SniffForeignFormat checks the first 4096 bytes against each foreign format
 * in a fixed order, and looks inside a gzip stream for PCF or PSF. NotAZvkFont runs on files that
 * no format claims, and either gives a reason the file cannot be a ZVK font or returns nullopt so
 * the ZVK reader can judge. The helpers return short or empty vectors rather than failing, so
 * every check tests a length before it reads an offset.
 */
#include "formats/format_sniffing.h"

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/little_endian.h"
#include "model/zvk_file.h"
#include "model/zvk_properties.h"

namespace vz {
namespace {

// Reads up to `count` bytes at `offset`; fewer at the end of the file.
std::vector<uint8_t> ReadAt(int fd, off_t offset, size_t count) {
  std::vector<uint8_t> bytes(count);
  size_t done = 0;
  // pread may return fewer bytes than asked, so the loop keeps reading: EINTR retries, while end
  // of file (0) or an error stops early.
  while (done < count) {
    const ssize_t got =
        pread(fd, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  // Trimming to what was read lets callers detect a short file by size alone.
  bytes.resize(done);
  return bytes;
}

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

bool IsPsf(const std::vector<uint8_t>& bytes) {
  return StartsWith(bytes, "\x36\x04", 2) || StartsWith(bytes, "\x72\xb5\x4a\x86", 4);
}

// A Windows FNT header: version 2 or 3, a size that covers its header and
// lies within the file, a pixel height and a range of characters.
bool IsWinFnt(const std::vector<uint8_t>& head, off_t fileSize) {
  constexpr size_t kHeaderV2 = 118;
  constexpr size_t kHeaderV3 = 148;
  // The version 2 length also guards the fixed offsets read below, which reach byte 96.
  if (head.size() < kHeaderV2) return false;
  const uint16_t version = LoadLe16(head.data() + 0);
  if (version != 0x0200 && version != 0x0300) return false;
  const uint32_t size = LoadLe32(head.data() + 2);
  // A version 3 header is 148 bytes, so its declared size must cover at least that.
  const size_t header = version == 0x0300 ? kHeaderV3 : kHeaderV2;
  const uint16_t pixelHeight = LoadLe16(head.data() + 88);
  const uint8_t firstChar = head[95];
  const uint8_t lastChar = head[96];
  return size >= header && size <= static_cast<uint64_t>(fileSize) && pixelHeight > 0 &&
         firstChar <= lastChar;
}

// "MZ" with a New Executable header whose resource table holds a font.
bool IsFontLibrary(int fd, const std::vector<uint8_t>& head) {
  constexpr uint16_t kFontResource = 0x8008;
  if (head.size() < 0x40 || !StartsWith(head, "MZ", 2)) return false;
  const off_t ne = LoadLe32(head.data() + 0x3C);
  // An offset past the end gives a short vector, which the size check then rejects.
  const std::vector<uint8_t> neHeader = ReadAt(fd, ne, 0x40);
  if (neHeader.size() < 0x40 || !StartsWith(neHeader, "NE", 2)) return false;
  // The resource table's offset is relative to the NE header.
  const off_t table = ne + LoadLe16(neHeader.data() + 0x24);
  const std::vector<uint8_t> resources = ReadAt(fd, table, 1 << 16);
  size_t at = 2;  // past the alignment shift
  // Each type entry is 8 bytes followed by 12 bytes per resource; for example, a type with 3
  // resources advances 8 + 36 = 44 bytes. A type of 0 ends the table.
  while (at + 8 <= resources.size()) {
    const uint16_t type = LoadLe16(resources.data() + at);
    if (type == 0) return false;
    if (type == kFontResource) return LoadLe16(resources.data() + at + 2) > 0;
    at += 8 + static_cast<size_t>(LoadLe16(resources.data() + at + 2)) * 12;
  }
  return false;
}

// The first bytes of a gzip stream's content.
std::vector<uint8_t> InflateHead(const std::vector<uint8_t>& compressed, size_t want) {
  std::vector<uint8_t> out(want);
  z_stream stream{};
  // 16 + MAX_WBITS makes zlib expect and skip a gzip header.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(want);
  int status = Z_OK;
  // Stops at stream end, on an error, when the output is full, or when the given bytes run out;
  // only the compressed bytes passed in are inflated.
  while (status == Z_OK && stream.avail_out > 0 && stream.avail_in > 0) {
    status = inflate(&stream, Z_NO_FLUSH);
  }
  out.resize(want - stream.avail_out);
  inflateEnd(&stream);
  return out;
}

}  // namespace

const char* const kOutlineFontCause =
    "is an OpenType or TrueType font, which VUZeviv does not open; the shapes of an installed "
    "outline font come in through File > Import.";

std::optional<std::string> NotAZvkFont(int fd, off_t size) {
  const std::vector<uint8_t> head = ReadAt(fd, 0, 4096);
  const bool sfnt = StartsWith(head, "\x00\x01\x00\x00", 4) || StartsWith(head, "true", 4) ||
                    StartsWith(head, "OTTO", 4) || StartsWith(head, "ttcf", 4) ||
                    StartsWith(head, "wOFF", 4) || StartsWith(head, "wOF2", 4);
  // A file under 12 bytes is not reported as an outline font even if it carries the tag.
  if (sfnt && head.size() >= 12) return std::string(kOutlineFontCause);
  if (StartsWith(head, "\x1f\x8b", 2)) {
    return "is compressed with gzip, but what it holds is no font VUZeviv can read.";
  }
  if (StartsWith(head, "\xef\xbb\xbfSTARTFONT", 12)) {
    return "is a damaged BDF font: a byte-order mark stands before STARTFONT.";
  }
  // A header that gives glyphs no room makes any longer file a font with
  // trailing bytes; more than a properties block of them is no font of ours.
  if (head.size() >= 2 && ((head[0] & 0x7F) == 0 || head[1] == 0)) {
    // The top bit of the first byte selects 256 glyphs rather than 96.
    const int count = (head[0] & 0x80) ? 256 : 96;
    const int64_t glyphs = FontFileSize(count, 0);
    const int64_t trailing = static_cast<int64_t>(size) - glyphs;
    // Up to 64 trailing bytes are tolerated; more must decode as a properties block that fits the
    // maximum block size.
    if (trailing > 64) {
      const bool block =
          trailing <= static_cast<int64_t>(kMaxPropertiesBlockBytes) &&
          DecodePropertiesBlock(ReadAt(fd, glyphs, static_cast<size_t>(trailing))).has_value();
      if (!block) return "is not a VUZeviv font file: it is no font in any format VUZeviv reads.";
    }
  }
  return std::nullopt;
}

std::optional<ForeignFormat> SniffForeignFormat(int fd, off_t size) {
  const std::vector<uint8_t> head = ReadAt(fd, 0, 4096);
  if (StartsWith(head, "STARTFONT", 9)) return ForeignFormat::Bdf;
  if (StartsWith(head,
                 "\x01"
                 "fcp",
                 4))
    return ForeignFormat::Pcf;
  if (IsPsf(head)) return ForeignFormat::Psf;
  if (StartsWith(head, "\x89PNG\r\n\x1a\n", 8)) return ForeignFormat::PngSheet;
  if (StartsWith(head, "\x1f\x8b", 2)) {
    // Four bytes cover both the PCF signature and the longer PSF magic.
    const std::vector<uint8_t> content = InflateHead(head, 4);
    if (StartsWith(content,
                   "\x01"
                   "fcp",
                   4))
      return ForeignFormat::Pcf;
    if (IsPsf(content)) return ForeignFormat::Psf;
    // A gzip file with other content is not tried as FNT.
    return std::nullopt;
  }
  // FNT has no magic of its own, only plausible header fields, so it is tried after every
  // signature.
  if (IsWinFnt(head, size)) return ForeignFormat::WinFnt;
  if (IsFontLibrary(fd, head)) return ForeignFormat::WinFnt;
  return std::nullopt;
}

}  // namespace vz
