#pragma once
// Reading and writing ZVK font files.
//
// A file is a 2-byte header (cell width in bytes with bit 7 set for 256
// characters, cell height in rows) followed by glyph blocks: one block for
// codes 32..127, or four blocks of 64 codes for 0..255. A block holds the
// widths, then the heights, then a cell of FileCellBytes bytes per glyph.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/font.h"
#include "model/result.h"

namespace vz {

// Facts of the last font file read or written, as the Status command reports them.
struct FileFacts {
  int32_t FileCellWidthBytes = 0;
  int32_t FileCellHeight = 0;
  int32_t FileCellBytes = 0;
  int32_t FileCharCount = 0;
  int64_t FileSizeBytes = 0;
  // The properties block after the last glyph block; nullopt when the file has
  // none or it is damaged (then its bytes only count as trailing bytes).
  std::optional<FontProperties> properties = std::nullopt;
};

// Replaces the records of the file's range, the font's range and `facts` only
// when the whole file is valid; otherwise nothing changes and the failure's
// message names the file and the cause: it cannot be opened, its glyphs do not
// fit the grid, or it ends before its header or its glyphs do.
Status ReadFontFile(const std::string& path, int maxColumns, int maxRows, FontModel& font,
                    FileFacts& facts);

// Writes FirstChar..LastChar atomically: on failure the old file stays as it was.
// With `properties`, their block follows the last glyph block. `mayReplace`,
// when given, decides once the new file is complete whether it replaces the
// old one (ReplaceWholeFile).
Status WriteFontFile(const std::string& path, const FontModel& font, FileFacts& facts,
                     const FontProperties* properties = nullptr,
                     const std::function<bool()>& mayReplace = {});

// ---- Building blocks, also used by the tool, the tests and the fuzzer ----

// The same checks and result as ReadFontFile, over bytes already in memory.
// `bytes` is the start of the file (at least every byte the font needs, or all
// of it); `fileSize` is the whole file's size, trailing bytes included
// (at least bytes.size()). `path` only names the file in messages.
Status ReadFontBytes(std::span<const uint8_t> bytes, int64_t fileSize, const std::string& path,
                     int maxColumns, int maxRows, FontModel& font, FileFacts& facts);

// The bytes WriteFontFile stores for `font`, and the facts they give. Fails
// when a glyph of the range is outside 0..240 pixels either way and so cannot
// be stored; then `bytes` and `facts` are left as they were.
Status EncodeFontFile(const FontModel& font, std::vector<uint8_t>& bytes, FileFacts& facts,
                      const FontProperties* properties = nullptr);

// Size of a file of `charCount` characters with `cellBytes` bytes per glyph.
int64_t FontFileSize(int charCount, int cellBytes);

// The largest cell a glyph record can hold and so the largest one a file may have.
constexpr int kMaxCellBytes = kGlyphBitmapBytes;
// Bytes a well-formed file can need: 256 glyphs of the largest cell.
constexpr int64_t kMaxFontFileBytes = 2 + 256 * (2 + int64_t{kMaxCellBytes});

// Copies one block for the codes first..last from the start of `block` into
// the records: widths, heights, then `cellBytes` bitmap bytes each. The caller
// has checked that `block` holds (last - first + 1) * (2 + cellBytes) bytes and
// that cellBytes <= kMaxCellBytes. Returns the bytes consumed.
size_t ReadGlyphBlock(std::span<const uint8_t> block, int first, int last, int cellBytes,
                      FontModel& font);

// Appends one block for the codes first..last: the low byte of every width,
// then of every height, then the first `cellBytes` bytes of each bitmap.
// cellBytes <= kMaxCellBytes.
void WriteGlyphBlock(std::vector<uint8_t>& out, int first, int last, int cellBytes,
                     const FontModel& font);

// The Status command's text: the path, an empty line, the size, the cell and
// the character count, lines separated by '\r'.
std::string StatusText(const std::string& path, const FileFacts& facts);

}  // namespace vz
