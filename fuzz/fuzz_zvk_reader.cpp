// libFuzzer target for the font file reader. The input is a font file as it
// would lie on disk. Each input is read three ways:
//   - from memory on the largest grid (240 x 240);
//   - from memory on a grid chosen by the input's last two bytes (columns a
//     multiple of 8 as every real grid is, rows 1 to 240), so refusals are
//     explored too;
//   - from an in-memory file through the path-based reader, which must agree
//     with the memory reader.
// A loaded font must save and read back to the same sizes and images.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/zvk_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Fonts live for the whole run: a fresh 1.8 MB model per input would make the
// fuzzer spend its time clearing memory. What a read leaves in them does not
// matter to the checks, which compare only what the same input produced.
vz::FontModel& Model(int slot) {
  static auto* models = new vz::FontModel[4];
  return models[slot];
}

// An anonymous in-memory file for the path-based reader, named the same way
// in the memory reader's messages so the two can be compared word for word.
int MemoryFile() {
  static const int fd = ::memfd_create("fuzz-zvk", 0);
  Check(fd >= 0);
  return fd;
}

const std::string& MemoryFilePath() {
  static const std::string path = "/proc/self/fd/" + std::to_string(MemoryFile());
  return path;
}

bool SameFacts(const vz::FileFacts& a, const vz::FileFacts& b) {
  return a.FileCellWidthBytes == b.FileCellWidthBytes && a.FileCellHeight == b.FileCellHeight &&
         a.FileCellBytes == b.FileCellBytes && a.FileCharCount == b.FileCharCount &&
         a.FileSizeBytes == b.FileSizeBytes;
}

// A loaded font saves and reads back with the same sizes and images.
void CheckRoundTrip(const vz::FontModel& font, int columns, int rows) {
  std::vector<uint8_t> bytes;
  vz::FileFacts facts;
  Check(vz::EncodeFontFile(font, bytes, facts).ok());
  Check(static_cast<int64_t>(bytes.size()) == facts.FileSizeBytes);
  vz::FontModel& again = Model(3);
  vz::FileFacts againFacts;
  const auto outcome = vz::ReadFontBytes(bytes, static_cast<int64_t>(bytes.size()), "again",
                                         columns, rows, again, againFacts);
  Check(outcome.ok());
  Check(SameFacts(facts, againFacts));
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const vz::GlyphRecord& a = font.GlyphTable[code];
    const vz::GlyphRecord& b = again.GlyphTable[code];
    Check(a.width == b.width && a.height == b.height);
    Check(std::memcmp(a.bitmap.data(), b.bitmap.data(),
                      static_cast<size_t>(a.RowBytes() * a.height)) == 0);
  }
}

vz::Status ReadFromMemory(const uint8_t* data, size_t size, int columns, int rows,
                          vz::FontModel& font, vz::FileFacts& facts) {
  const auto outcome = vz::ReadFontBytes({data, size}, static_cast<int64_t>(size), MemoryFilePath(),
                                         columns, rows, font, facts);
  if (outcome.ok()) {
    for (int code = font.FirstChar; code <= font.LastChar; ++code) {
      Check(font.GlyphTable[code].width <= columns);
      Check(font.GlyphTable[code].height <= rows);
    }
    CheckRoundTrip(font, columns, rows);
  }
  return outcome;
}

// The same bytes through ReadFontFile, by way of an anonymous in-memory file.
void CheckFileReaderAgrees(const uint8_t* data, size_t size, int columns, int rows,
                           const vz::Status& expected, const vz::FileFacts& expectedFacts,
                           const vz::FontModel& expectedFont) {
  const int fd = MemoryFile();
  Check(::ftruncate(fd, 0) == 0);
  Check(size == 0 || ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
  vz::FileFacts facts;
  const auto outcome = vz::ReadFontFile(MemoryFilePath(), columns, rows, Model(2), facts);
  Check(outcome.ok() == expected.ok());
  if (!outcome.ok()) {
    Check(outcome.message() == expected.message());
    return;
  }
  Check(SameFacts(facts, expectedFacts) && facts.properties == expectedFacts.properties);
  // The same sizes and cells (the bytes past a cell keep what each model held before).
  const vz::FontModel& font = Model(2);
  Check(font.FirstChar == expectedFont.FirstChar && font.LastChar == expectedFont.LastChar);
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const vz::GlyphRecord& a = font.GlyphTable[code];
    const vz::GlyphRecord& b = expectedFont.GlyphTable[code];
    Check(a.width == b.width && a.height == b.height);
    Check(std::memcmp(a.bitmap.data(), b.bitmap.data(), static_cast<size_t>(facts.FileCellBytes)) ==
          0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::FileFacts facts;
  (void)ReadFromMemory(data, size, vz::kMaxGridSize, vz::kMaxGridSize, Model(0), facts);

  if (size >= 2) {
    const int columns = 8 * (1 + data[size - 1] % 30);
    const int rows = 1 + data[size - 2] % vz::kMaxGridSize;
    vz::FileFacts smallFacts;
    const auto outcome = ReadFromMemory(data, size, columns, rows, Model(1), smallFacts);
    CheckFileReaderAgrees(data, size, columns, rows, outcome, smallFacts, Model(1));
  }
  return 0;
}
