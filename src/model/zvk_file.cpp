// Reading a font file: the whole file is checked before any record changes.
#include "model/zvk_file.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "model/regular_file.h"
#include "model/zvk_layout.h"
#include "model/zvk_properties.h"

namespace vz {
namespace {

Error CannotOpen(const std::string& path) {
  return Fail("Unable to load font file\r" + path);
}

Error DoesNotFit(const std::string& path) {
  return Fail("The font file\r" + path +
              "\rcannot be loaded because it contains glyphs that are wider or taller than the "
              "current edit grid size.");
}

Error Damaged(const std::string& path) {
  return Fail("The font file\r" + path + "\ris damaged: it ends before all of its glyphs.");
}

struct FreeDeleter {
  void operator()(uint8_t* block) const { std::free(block); }
};

}  // namespace

Status ReadFontBytes(std::span<const uint8_t> bytes, int64_t fileSize, const std::string& path,
                     int maxColumns, int maxRows, FontModel& font, FileFacts& facts) {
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

Status ReadFontFile(const std::string& path, int maxColumns, int maxRows, FontModel& font,
                    FileFacts& facts) {
  OpenProblem problem = OpenProblem::None;
  Result<RegularFile> file = RegularFile::Open(path, "The font file", &problem);
  if (!file) {
    if (problem == OpenProblem::NotRegular) return file.error();
    return CannotOpen(path);
  }
  const int64_t fileSize = file->Size();

  // Only the glyph blocks and a properties block after them are read; other
  // trailing bytes are only counted. The header says how long the blocks are.
  uint8_t header[2] = {};
  Result<size_t> headerBytes = file->ReadAt(0, header, sizeof header);
  if (!headerBytes) return CannotOpen(path);
  int64_t wanted = fileSize;
  if (*headerBytes == sizeof header) {
    const int cellBytes = std::min((header[0] & 0x7F) * header[1], kMaxCellBytes);
    const int64_t glyphBytes = FontFileSize((header[0] & 0x80) ? 256 : 96, cellBytes);
    if (fileSize - glyphBytes > static_cast<int64_t>(kMaxPropertiesBlockBytes)) wanted = glyphBytes;
  }
  wanted = std::clamp<int64_t>(wanted, 0, kMaxFontFileBytes + kMaxPropertiesBlockBytes);

  // Left uninitialised, as the read fills it. Aligned to a cache line: the
  // kernel copies a large read into it about a tenth faster.
  const size_t bufferBytes = (static_cast<size_t>(wanted) + 63) & ~size_t{63};
  const std::unique_ptr<uint8_t, FreeDeleter> buffer(
      static_cast<uint8_t*>(std::aligned_alloc(64, std::max<size_t>(bufferBytes, 64))));
  if (!buffer) return CannotOpen(path);
  Result<size_t> got = file->ReadAt(0, buffer.get(), static_cast<size_t>(wanted));
  if (!got) return CannotOpen(path);
  return ReadFontBytes({buffer.get(), *got}, std::max<int64_t>(fileSize, *got), path, maxColumns,
                       maxRows, font, facts);
}

}  // namespace vz
