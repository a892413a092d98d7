// The properties block kept after a ZVK file's glyph blocks.
#include "model/zvk_properties.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace vz::test {
namespace {

FontProperties Sample() {
  FontProperties properties;
  properties.family = "Terminus Ünicode";
  properties.baseline = 4;
  properties.pointSize = 12;
  properties.resolution = 96;
  properties.pixelSize = 16;
  return properties;
}

TEST(ZvkPropertiesBlock, ReadsBackWhatItWrites) {
  FontProperties partial;
  partial.baseline = 3;  // the other fields not set
  for (const FontProperties& properties : {Sample(), partial, FontProperties{}}) {
    const std::vector<uint8_t> block = EncodePropertiesBlock(properties);
    const std::optional<FontProperties> back = DecodePropertiesBlock(block);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, properties);
  }
}

TEST(ZvkPropertiesBlock, KeepsWhatItWritesReadable) {
  FontProperties properties;
  properties.family = std::string(200, 'a') + "\xC3\xA9" + std::string(60, 'b');  // é at 200
  properties.baseline = 999;
  properties.pointSize = -5;
  std::optional<FontProperties> back = DecodePropertiesBlock(EncodePropertiesBlock(properties));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->family, std::string(200, 'a') + "\xC3\xA9" + std::string(53, 'b'));
  EXPECT_EQ(back->baseline, kMaxGridSize);
  EXPECT_EQ(back->pointSize, 0);

  // A cut falling inside a character drops the whole character.
  properties.family = std::string(254, 'a') + "\xC3\xA9";
  back = DecodePropertiesBlock(EncodePropertiesBlock(properties));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->family, std::string(254, 'a'));

  properties.family = std::string("Bad\xFF\xC3") + '\0' + "x";
  back = DecodePropertiesBlock(EncodePropertiesBlock(properties));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->family, "Bad???x");
}

// Re-seals a block whose payload was edited, so that only the edit is wrong.
std::vector<uint8_t> Reseal(std::vector<uint8_t> block) {
  block.resize(block.size() - 4);
  const uint32_t length = static_cast<uint32_t>(block.size() - 12);
  for (int i = 0; i < 4; ++i) block[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  uint32_t crc = static_cast<uint32_t>(crc32(0, block.data(), static_cast<unsigned>(block.size())));
  for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return block;
}

std::vector<uint8_t> Fields(std::vector<uint8_t> payload) {
  std::vector<uint8_t> block = {'V', 'Z', 'P', 'R', 'O', 'P', 'S', '1', 0, 0, 0, 0};
  block.insert(block.end(), payload.begin(), payload.end());
  block.insert(block.end(), 4, 0);
  return Reseal(block);
}

TEST(ZvkPropertiesBlock, EveryCutAndEveryFlippedBitIsRefused) {
  const std::vector<uint8_t> block = EncodePropertiesBlock(Sample());
  for (size_t size = 0; size < block.size(); ++size) {
    EXPECT_FALSE(DecodePropertiesBlock(std::span(block).first(size))) << "cut at " << size;
  }
  std::vector<uint8_t> longer = block;
  longer.push_back(0);
  EXPECT_FALSE(DecodePropertiesBlock(longer)) << "a byte after the block";
  for (size_t at = 0; at < block.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> damaged = block;
      damaged[at] ^= static_cast<uint8_t>(1 << bit);
      EXPECT_FALSE(DecodePropertiesBlock(damaged)) << "bit " << bit << " of byte " << at;
    }
  }
}

TEST(ZvkPropertiesBlock, FieldsThatMakeNoSenseAreRefusedEvenWhenSealed) {
  struct Case {
    const char* what;
    std::vector<uint8_t> payload;
  };
  const Case cases[] = {
      {"field runs past the payload", {2, 4, 1, 0}},
      {"tag without length", {2}},
      {"baseline of 3 bytes", {2, 3, 1, 0, 0}},
      {"baseline beyond the grid", {2, 4, 241, 0, 0, 0}},
      {"negative point size", {3, 4, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"pixel size beyond 65535", {5, 4, 0, 0, 1, 0}},
      {"same field twice", {2, 4, 1, 0, 0, 0, 2, 4, 2, 0, 0, 0}},
      {"empty family", {1, 0}},
      {"family not UTF-8", {1, 2, 'A', 0xC0}},
      {"family with NUL", {1, 2, 'A', 0}},
      {"family with a surrogate", {1, 3, 0xED, 0xA0, 0x80}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodePropertiesBlock(Fields(c.payload))) << c.what;
  }
  // A field a later version adds is skipped; the known ones still count.
  const std::optional<FontProperties> withUnknown =
      DecodePropertiesBlock(Fields({9, 2, 7, 7, 2, 4, 5, 0, 0, 0}));
  ASSERT_TRUE(withUnknown.has_value());
  EXPECT_EQ(withUnknown->baseline, 5);
}

}  // namespace
}  // namespace vz::test
