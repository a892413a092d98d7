// Files whose cells fill most of each record (256 characters, 30 bytes by 121
// rows and more): the file reader must give exactly what the in-memory reader
// gives from the same bytes, the bytes past each cell included, and refuse
// the same files without changing anything.
#include <gtest/gtest.h>

#include "model/zvk_file.h"
#include "model/zvk_properties.h"
#include "model_test_support.h"

namespace vz::test {
namespace {

// 256 glyphs of varied sizes on a 240 x 121 cell, and a properties block after them.
Bytes LargeCellFile() {
  auto font = std::make_unique<FontModel>();
  font->SetRange(256);
  for (int code = 0; code < 256; ++code) {
    GlyphRecord& glyph = font->GlyphTable[code];
    glyph.width = code == 0 ? 240 : 1 + code % 240;
    glyph.height = code == 1 ? 121 : 1 + code % 121;
    for (size_t i = 0; i < glyph.bitmap.size(); ++i)
      glyph.bitmap[i] = static_cast<uint8_t>(code * 31 + i * 3);
  }
  FontProperties properties;
  properties.family = "Large";
  properties.baseline = 20;
  Bytes bytes;
  FileFacts facts;
  const Status encoded = EncodeFontFile(*font, bytes, facts, &properties);
  EXPECT_TRUE(encoded) << encoded.message();
  EXPECT_EQ(facts.FileCellBytes, 30 * 121);
  return bytes;
}

struct Read {
  Status outcome;
  std::unique_ptr<FontModel> font = MarkedFont();
  FileFacts facts = MarkedFacts();
};

TEST(ZvkLargeCell, FileReadMatchesBytesRead) {
  TempDir dir;
  const Bytes whole = LargeCellFile();
  const size_t glyphBytes = 2 + 256 * (2 + 30 * 121);
  Bytes wide = whole;
  wide[2 + 3 * (128 + 64 * 30 * 121) + 63] = 241;  // last block: one glyph wider than any grid
  const struct {
    const char* name;
    Bytes bytes;
    int grid;
    const char* refusal;  // a phrase of the message, or nullptr when the file loads
  } cases[] = {
      {"whole", whole, 240, nullptr},
      {"without properties", Bytes(whole.begin(), whole.begin() + glyphBytes), 240, nullptr},
      {"damaged properties", Bytes(whole.begin(), whole.end() - 1), 240, nullptr},
      {"cell wider than the grid", whole, 239, "wider or taller"},
      {"glyph wider than the grid", wide, 240, "wider or taller"},
      {"one byte short", Bytes(whole.begin(), whole.begin() + glyphBytes - 1), 240, "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir.File("f.zvk"), c.bytes);
    Read fromFile;
    fromFile.outcome =
        ReadFontFile(dir.File("f.zvk"), c.grid, c.grid, *fromFile.font, fromFile.facts);
    Read fromBytes;
    fromBytes.outcome =
        ReadFontBytes(c.bytes, static_cast<int64_t>(c.bytes.size()), dir.File("f.zvk"), c.grid,
                      c.grid, *fromBytes.font, fromBytes.facts);
    ASSERT_EQ(fromFile.outcome.ok(), c.refusal == nullptr)
        << (fromFile.outcome ? "loaded" : fromFile.outcome.message());
    ASSERT_EQ(fromBytes.outcome.ok(), fromFile.outcome.ok());
    if (c.refusal != nullptr) {
      EXPECT_NE(fromFile.outcome.message().find(c.refusal), std::string::npos);
      EXPECT_EQ(fromFile.outcome.message(), fromBytes.outcome.message());
    }
    ExpectUnchanged(*fromBytes.font, *fromFile.font, fromBytes.facts, fromFile.facts);
    EXPECT_EQ(fromFile.facts.properties, fromBytes.facts.properties);
    if (c.refusal == nullptr && c.bytes.size() == whole.size()) {
      EXPECT_EQ(fromFile.facts.properties.value_or(FontProperties{}).family, "Large");
    }
    if (c.refusal != nullptr)
      ExpectUnchanged(*MarkedFont(), *fromFile.font, MarkedFacts(), fromFile.facts);
  }
}

}  // namespace
}  // namespace vz::test
