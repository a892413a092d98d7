// Reading a font file: the whole file is checked before any record changes.
#include "model/zvk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "model/zvk_layout.h"
#include "model/zvk_properties.h"

namespace vz {
namespace {

ReadOutcome CannotOpen(const std::string& path) {
  return {ReadResult::CannotOpen, "Unable to load font file\r" + path};
}

ReadOutcome DoesNotFit(const std::string& path) {
  return {ReadResult::DoesNotFit,
          "The font file\r" + path +
              "\rcannot be loaded because it contains glyphs that are wider or taller than the "
              "current edit grid size."};
}

ReadOutcome Damaged(const std::string& path) {
  return {ReadResult::Damaged,
          "The font file\r" + path + "\ris damaged: it ends before all of its glyphs."};
}

// Closes a descriptor on every way out.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

struct FreeDeleter {
  void operator()(uint8_t* block) const { std::free(block); }
};

// Reads up to `capacity` bytes; -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t* buffer, size_t capacity) {
  size_t got = 0;
  while (got < capacity) {
    const ssize_t n = ::read(fd, buffer + got, capacity - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

ReadOutcome ReadFontBytes(std::span<const uint8_t> bytes, int64_t fileSize,
                          const std::string& path, int maxColumns, int maxRows, FontModel& font,
                          FileFacts& facts) {
  if (bytes.size() < 2) return Damaged(path);
  // No grid is larger than a glyph record can hold, whatever the caller asks.
  const int columns = std::min(maxColumns, kMaxGridSize);
  const int rows = std::min(maxRows, kMaxGridSize);
  const int cellWidthBytes = bytes[0] & 0x7F;
  const int cellHeight = bytes[1];
  const int charCount = (bytes[0] & 0x80) ? 256 : 96;
  if (cellWidthBytes * 8 > columns || cellHeight > rows) return DoesNotFit(path);

  const int cellBytes = cellWidthBytes * cellHeight;  // at most 30 x 240 = kMaxCellBytes here
  if (cellBytes > kMaxCellBytes) return DoesNotFit(path);
  if (static_cast<int64_t>(bytes.size()) < FontFileSize(charCount, cellBytes)) return Damaged(path);

  // The header vouches only for the cell; each glyph's own size must fit too.
  size_t offset = 2;
  for (const CodeBlock& block : BlocksOf(charCount)) {
    const size_t n = static_cast<size_t>(block.Count());
    for (size_t i = 0; i < n; ++i) {
      if (bytes[offset + i] > columns || bytes[offset + n + i] > rows) return DoesNotFit(path);
    }
    offset += n * (2 + static_cast<size_t>(cellBytes));
  }

  offset = 2;
  for (const CodeBlock& block : BlocksOf(charCount))
    offset += ReadGlyphBlock(bytes.subspan(offset), block.first, block.last, cellBytes, font);
  font.SetRange(charCount);
  facts.FileCellWidthBytes = cellWidthBytes;
  facts.FileCellHeight = cellHeight;
  facts.FileCellBytes = cellBytes;
  facts.FileCharCount = charCount;
  facts.FileSizeBytes = std::max<int64_t>(fileSize, static_cast<int64_t>(bytes.size()));
  // Our properties block, when the trailing bytes are exactly one intact block.
  const size_t glyphBytes = static_cast<size_t>(FontFileSize(charCount, cellBytes));
  facts.Properties.reset();
  if (fileSize == static_cast<int64_t>(bytes.size()) && bytes.size() > glyphBytes)
    facts.Properties = DecodePropertiesBlock(bytes.subspan(glyphBytes));
  return {};
}

ReadOutcome ReadFontFile(const std::string& path, int maxColumns, int maxRows, FontModel& font,
                         FileFacts& facts) {
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return CannotOpen(path);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return CannotOpen(path);

  // Nothing past the largest well-formed font and its properties block is
  // needed; other trailing bytes are only counted.
  const bool regular = S_ISREG(info.st_mode);
  constexpr int64_t kMaxRead = kMaxFontFileBytes + int64_t{kMaxPropertiesBlockBytes};
  const int64_t capacity = regular ? std::min<int64_t>(info.st_size, kMaxRead) : kMaxRead;
  // Left uninitialised, as the read fills it. Aligned to a cache line: the
  // kernel copies a large read into it about a tenth faster.
  const size_t bufferBytes = (static_cast<size_t>(capacity) + 63) & ~size_t{63};
  const std::unique_ptr<uint8_t, FreeDeleter> buffer(
      static_cast<uint8_t*>(std::aligned_alloc(64, std::max<size_t>(bufferBytes, 64))));
  if (!buffer) return CannotOpen(path);
  const ssize_t got = ReadUpTo(file.fd, buffer.get(), static_cast<size_t>(capacity));
  if (got < 0) return CannotOpen(path);  // a folder, or a device that refuses to be read

  // A regular file's size is known; anything else is measured if it can be.
  int64_t fileSize = regular ? std::max<int64_t>(info.st_size, got) : got;
  if (!regular && got == capacity) {
    const off_t end = ::lseek(file.fd, 0, SEEK_END);
    if (end > fileSize) fileSize = end;
  }
  return ReadFontBytes({buffer.get(), static_cast<size_t>(got)}, fileSize, path, maxColumns,
                       maxRows, font, facts);
}

}  // namespace vz
