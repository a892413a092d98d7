// Writing a font file: the bytes are built in memory, then saved atomically so
// that a failed save leaves the previous file as it was.
#include <algorithm>
#include <string>

#include "model/whole_file.h"
#include "model/zvk_file.h"
#include "model/zvk_layout.h"
#include "model/zvk_properties.h"

namespace vz {

Status EncodeFontFile(const FontModel& font, std::vector<uint8_t>& bytes, FileFacts& facts,
                      const FontProperties* properties) {
  // Any count other than 256 is written as a 96-character font.
  const int charCount = font.FontCharCount == 256 ? 256 : 96;
  int widest = 0;
  int tallest = 0;
  // Every code the file will hold is checked before a byte is written. The largest width and
  // height seen set the one cell size that all glyphs share.
  for (const CodeBlock& block : BlocksOf(charCount)) {
    for (int code = block.first; code <= block.last; ++code) {
      const GlyphRecord& glyph = font.GlyphTable[code];
      if (glyph.width < 0 || glyph.width > kMaxGridSize || glyph.height < 0 ||
          glyph.height > kMaxGridSize) {
        return Fail("Glyph " + std::to_string(code) + " is " + std::to_string(glyph.width) + "x" +
                    std::to_string(glyph.height) + " pixels, larger than a font file can hold.");
      }
      widest = std::max(widest, glyph.width);
      tallest = std::max(tallest, glyph.height);
    }
  }
  // Each cell row is the widest glyph rounded up to whole bytes: widest 9 and tallest 12 give
  // 2-byte rows and 24-byte cells.
  const int cellWidthBytes = (widest + 7) / 8;
  const int cellBytes = cellWidthBytes * tallest;

  bytes.clear();
  bytes.reserve(static_cast<size_t>(FontFileSize(charCount, cellBytes)));
  // The first byte holds the row width in bytes, with its high bit set for a 256-character font;
  // the second byte holds the cell height.
  bytes.push_back(static_cast<uint8_t>(cellWidthBytes | (charCount == 256 ? 0x80 : 0)));
  bytes.push_back(static_cast<uint8_t>(tallest));
  for (const CodeBlock& block : BlocksOf(charCount))
    WriteGlyphBlock(bytes, block.first, block.last, cellBytes, font);
  // Cleared first, so the facts for a file saved without properties report none.
  facts.properties.reset();
  if (properties != nullptr) {
    const std::vector<uint8_t> block = EncodePropertiesBlock(*properties);
    bytes.insert(bytes.end(), block.begin(), block.end());
    // Decoding the encoded block records the family as cut or cleaned and the numbers as clamped,
    // not the values that were asked for.
    facts.properties = DecodePropertiesBlock(block);  // as a reader will find them
  }

  facts.FileCellWidthBytes = cellWidthBytes;
  facts.FileCellHeight = tallest;
  facts.FileCellBytes = cellBytes;
  facts.FileCharCount = charCount;
  // The size counts the properties block when one was appended.
  facts.FileSizeBytes = static_cast<int64_t>(bytes.size());
  return {};
}

Status WriteFontFile(const std::string& path, const FontModel& font, FileFacts& facts,
                     const FontProperties* properties, const std::function<bool()>& mayReplace) {
  const auto failed = [&path](const Status& why) {
    // The path and the reason follow the message, separated by '\r'.
    return Fail("Unable to save font file\r" + path + "\r" + why.message());
  };
  std::vector<uint8_t> bytes;
  // Encoding fills a local copy, and `facts` is assigned only after the file is replaced, so on
  // any failure the caller's facts stay as they were.
  FileFacts written;
  if (Status encoded = EncodeFontFile(font, bytes, written, properties); !encoded)
    return failed(encoded);
  if (Status replaced = ReplaceWholeFile(path, bytes, mayReplace); !replaced)
    return failed(replaced);
  facts = written;
  return {};
}

}  // namespace vz
