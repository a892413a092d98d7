// The properties block in a ZVK file: written only when asked for, read back
// whole, and a damaged one ignored with the glyphs still read.
#include <gtest/gtest.h>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "model/zvk_properties.h"
#include "model_test_support.h"

namespace vz::test {
namespace {

FontProperties Sample() {
  FontProperties properties;
  properties.family = "Tiny";
  properties.baseline = 2;
  properties.pixelSize = 8;
  return properties;
}

std::unique_ptr<FontModel> SampleFont() {
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  Paint(font->GlyphTable[65], {".#.", "#.#", "###", "#.#"});
  return font;
}

TEST(ZvkPropertiesFile, AFileWithoutPropertiesIsWrittenAsBeforeAndReadsWithNone) {
  TempDir dir;
  const auto font = SampleFont();
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("plain.zvk"), *font, facts));
  Bytes expected;
  FileFacts encoded;
  ASSERT_TRUE(EncodeFontFile(*font, expected, encoded));
  EXPECT_EQ(ReadBytes(dir.File("plain.zvk")), expected);
  EXPECT_FALSE(facts.properties.has_value());

  FontModel back;
  FileFacts read;
  ASSERT_TRUE(ReadFontFile(dir.File("plain.zvk"), 240, 240, back, read));
  EXPECT_FALSE(read.properties.has_value());
}

TEST(ZvkPropertiesFile, TheBlockFollowsTheGlyphsAndReadsBack) {
  TempDir dir;
  const auto font = SampleFont();
  const FontProperties properties = Sample();
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("p.zvk"), *font, facts, &properties));
  const Bytes block = EncodePropertiesBlock(properties);
  const Bytes bytes = ReadBytes(dir.File("p.zvk"));
  Bytes glyphs;
  FileFacts encoded;
  ASSERT_TRUE(EncodeFontFile(*font, glyphs, encoded));
  ASSERT_EQ(bytes.size(), glyphs.size() + block.size());  // the file as before, then the block
  EXPECT_TRUE(std::equal(glyphs.begin(), glyphs.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(block.begin(), block.end(), bytes.end() - block.size()));
  EXPECT_EQ(facts.properties, properties);

  FontModel back;
  FileFacts read;
  ASSERT_TRUE(ReadFontFile(dir.File("p.zvk"), 240, 240, back, read));
  EXPECT_EQ(read.properties, properties);
  EXPECT_EQ(read.FileSizeBytes, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(Art(back.GlyphTable[65]), Art(font->GlyphTable[65]));
}

TEST(ZvkPropertiesFile, ADamagedOrForeignTailIsIgnoredAndTheGlyphsStillRead) {
  TempDir dir;
  const auto font = SampleFont();
  const FontProperties properties = Sample();
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("p.zvk"), *font, facts, &properties));
  const Bytes good = ReadBytes(dir.File("p.zvk"));
  Bytes flipped = good;
  flipped[flipped.size() - 6] ^= 0x01;  // the CRC no longer matches
  Bytes cut(good.begin(), good.end() - 1);
  Bytes extra = good;
  extra.push_back(0);
  Bytes other(good.begin(),
              good.end() - static_cast<ptrdiff_t>(EncodePropertiesBlock(properties).size()));
  other.insert(other.end(), {'j', 'u', 'n', 'k'});
  for (const Bytes& bytes : {flipped, cut, extra, other}) {
    WriteBytes(dir.File("d.zvk"), bytes);
    FontModel back;
    FileFacts read;
    ASSERT_TRUE(ReadFontFile(dir.File("d.zvk"), 240, 240, back, read));
    EXPECT_FALSE(read.properties.has_value()) << bytes.size();
    EXPECT_EQ(read.FileSizeBytes, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(Art(back.GlyphTable[65]), Art(font->GlyphTable[65]));
  }
}

TEST(ZvkPropertiesFile, TheLargestFontKeepsItsBlock) {
  // A 256-character font of 240 x 240 cells fills the reader's glyph buffer;
  // the block after it must still be seen.
  TempDir dir;
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(256, *font);
  font->GlyphTable[200].width = 240;
  font->GlyphTable[200].height = 240;
  const FontProperties properties = Sample();
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("big.zvk"), *font, facts, &properties));
  auto back = std::make_unique<FontModel>();
  FileFacts read;
  ASSERT_TRUE(ReadFontFile(dir.File("big.zvk"), 240, 240, *back, read));
  EXPECT_EQ(read.properties, properties);
}

}  // namespace
}  // namespace vz::test
