// Reading a font file: the whole file is checked before any record changes.
#include "model/zvk_file.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

// The grid a file must fit, and the cell its header gives.
struct Grid {
  int columns = 0;
  int rows = 0;
};

// No grid is larger than a glyph record can hold, whatever the caller asks.
Grid GridWithin(int maxColumns, int maxRows) {
  return {std::min(maxColumns, kMaxGridSize), std::min(maxRows, kMaxGridSize)};
}

struct Cell {
  int widthBytes = 0;
  int height = 0;
  int charCount = 96;
  int bytes = 0;  // widthBytes * height: at most 127 x 255, more than a record holds
};

Cell CellOf(uint8_t first, uint8_t second) {
  Cell cell;
  cell.widthBytes = first & 0x7F;
  cell.height = second;
  cell.charCount = (first & 0x80) ? 256 : 96;
  cell.bytes = cell.widthBytes * cell.height;
  return cell;
}

bool CellFits(const Cell& cell, const Grid& grid) {
  return cell.widthBytes * 8 <= grid.columns && cell.height <= grid.rows &&
         cell.bytes <= kMaxCellBytes;
}

// One block's widths, then its heights.
bool SizesFit(std::span<const uint8_t> sizes, const Grid& grid) {
  const size_t n = sizes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    if (sizes[i] > grid.columns || sizes[n + i] > grid.rows) return false;
  }
  return true;
}

// `got` bytes were read from the start of the file, `trailing` the ones after the glyph blocks.
void NoteFacts(const Cell& cell, size_t got, std::span<const uint8_t> trailing, int64_t fileSize,
               FileFacts& facts) {
  facts.FileCellWidthBytes = cell.widthBytes;
  facts.FileCellHeight = cell.height;
  facts.FileCellBytes = cell.bytes;
  facts.FileCharCount = cell.charCount;
  facts.FileSizeBytes = std::max<int64_t>(fileSize, static_cast<int64_t>(got));
  // Our properties block, when the trailing bytes are exactly one intact block.
  facts.properties.reset();
  if (fileSize == static_cast<int64_t>(got) && !trailing.empty())
    facts.properties = DecodePropertiesBlock(trailing);
}

}  // namespace

Status ReadFontBytes(std::span<const uint8_t> bytes, int64_t fileSize, const std::string& path,
                     int maxColumns, int maxRows, FontModel& font, FileFacts& facts) {
  if (bytes.size() < 2) return Damaged(path);
  const Grid grid = GridWithin(maxColumns, maxRows);
  const Cell cell = CellOf(bytes[0], bytes[1]);
  if (!CellFits(cell, grid)) return DoesNotFit(path);
  if (static_cast<int64_t>(bytes.size()) < FontFileSize(cell.charCount, cell.bytes))
    return Damaged(path);

  // The header vouches only for the cell; each glyph's own size must fit too.
  size_t offset = 2;
  for (const CodeBlock& block : BlocksOf(cell.charCount)) {
    const size_t n = static_cast<size_t>(block.Count());
    if (!SizesFit(bytes.subspan(offset, 2 * n), grid)) return DoesNotFit(path);
    offset += n * (2 + static_cast<size_t>(cell.bytes));
  }

  offset = 2;
  for (const CodeBlock& block : BlocksOf(cell.charCount))
    offset += ReadGlyphBlock(bytes.subspan(offset), block.first, block.last, cell.bytes, font);
  font.SetRange(cell.charCount);
  const size_t glyphBytes = static_cast<size_t>(FontFileSize(cell.charCount, cell.bytes));
  NoteFacts(cell, bytes.size(), bytes.subspan(glyphBytes), fileSize, facts);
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
  const std::optional<Cell> cell =
      *headerBytes == sizeof header ? std::optional(CellOf(header[0], header[1])) : std::nullopt;
  if (cell) {
    const int64_t glyphBytes = FontFileSize(cell->charCount, std::min(cell->bytes, kMaxCellBytes));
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
