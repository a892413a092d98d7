#pragma once
// Helpers for the model tests: glyphs as pixel art, whole-font snapshots and
// a private temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/font.h"
#include "model/zvk_file.h"

namespace vz::test {

using Bytes = std::vector<uint8_t>;

// A failure's message, or "succeeded": one check shows both whether and why.
inline std::string MessageOf(const Status& status) {
  return status ? "succeeded" : status.message();
}

// Sets the glyph's size from the art and its image from the rows ('#' set,
// '.' clear). Bytes after the image are left as they are.
inline void Paint(GlyphRecord& glyph, std::initializer_list<std::string_view> rows) {
  glyph.height = static_cast<int32_t>(rows.size());
  glyph.width = rows.size() ? static_cast<int32_t>(rows.begin()->size()) : 0;
  const int rowBytes = glyph.RowBytes();
  std::memset(glyph.bitmap.data(), 0, static_cast<size_t>(rowBytes * glyph.height));
  int y = 0;
  for (std::string_view row : rows) {
    for (size_t x = 0; x < row.size(); ++x)
      if (row[x] == '#')
        glyph.bitmap[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    ++y;
  }
}

// The glyph as its size and pixel art, so a failed comparison shows it whole.
inline std::string Art(const GlyphRecord& glyph) {
  std::string out = std::to_string(glyph.width) + "x" + std::to_string(glyph.height) + "\n";
  const int rowBytes = glyph.RowBytes();
  for (int y = 0; y < glyph.height && y < kMaxGridSize; ++y) {
    for (int x = 0; x < glyph.width && x < kMaxGridSize; ++x)
      out += (glyph.bitmap[y * rowBytes + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
    out += '\n';
  }
  return out;
}

// A font whose every record differs from every other and from anything a read
// could produce, to show which records a read touched.
inline std::unique_ptr<FontModel> MarkedFont() {
  auto font = std::make_unique<FontModel>();
  for (int code = 0; code < 256; ++code) {
    GlyphRecord& glyph = font->GlyphTable[code];
    glyph.width = 1000 + code;
    glyph.height = 2000 + code;
    for (size_t i = 0; i < glyph.bitmap.size(); ++i)
      glyph.bitmap[i] = static_cast<uint8_t>(code * 7 + i * 13 + 5);
  }
  return font;
}

inline bool SameRecord(const GlyphRecord& a, const GlyphRecord& b) {
  return a.width == b.width && a.height == b.height && a.bitmap == b.bitmap;
}

inline void ExpectSameFacts(const FileFacts& expected, const FileFacts& actual) {
  EXPECT_EQ(expected.FileCellWidthBytes, actual.FileCellWidthBytes);
  EXPECT_EQ(expected.FileCellHeight, actual.FileCellHeight);
  EXPECT_EQ(expected.FileCellBytes, actual.FileCellBytes);
  EXPECT_EQ(expected.FileCharCount, actual.FileCharCount);
  EXPECT_EQ(expected.FileSizeBytes, actual.FileSizeBytes);
}

// Facts no read or write produces, to show that a refusal left them alone.
inline FileFacts MarkedFacts() {
  return {7, 9, 63, 96, 12345};
}

// Expects the font, its range and the facts exactly as `before` and `beforeFacts`.
inline void ExpectUnchanged(const FontModel& before, const FontModel& after,
                            const FileFacts& beforeFacts, const FileFacts& afterFacts) {
  EXPECT_EQ(before.FontCharCount, after.FontCharCount);
  EXPECT_EQ(before.FirstChar, after.FirstChar);
  EXPECT_EQ(before.LastChar, after.LastChar);
  for (int code = 0; code < 256; ++code)
    EXPECT_TRUE(SameRecord(before.GlyphTable[code], after.GlyphTable[code])) << "code " << code;
  ExpectSameFacts(beforeFacts, afterFacts);
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vz-model-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken write permission away; give it back so removal works.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
      if (entry.is_directory()) ::chmod(entry.path().c_str(), 0700);
    ::chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

}  // namespace vz::test
