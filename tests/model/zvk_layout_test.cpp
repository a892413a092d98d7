// Font files written and read back: byte layout, round trips and the records a
// read may touch.
#include <gtest/gtest.h>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "model_test_support.h"

namespace vz::test {
namespace {

// Offset of the width of `code` in a 256-character file.
size_t WidthOffset256(int code, int cellBytes) {
  return 2 + static_cast<size_t>(code / 64) * (128 + 64 * cellBytes) + code % 64;
}

TEST(ZvkLayout, NinetySixCharactersRoundTripAndLeaveOtherCodesAlone) {
  TempDir dir;
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  // Widths on both sides of byte boundaries, where row packing breaks.
  Paint(font->GlyphTable['A'], {"..#..", ".#.#.", "#...#", "#####", "#...#"});
  Paint(font->GlyphTable['B'], {"#######", "......#"});
  Paint(font->GlyphTable['C'], {"########", "#......#"});
  Paint(font->GlyphTable['D'], {"#.......#", ".#.....#."});
  Paint(font->GlyphTable['E'], {"#..............#", ".##############."});
  Paint(font->GlyphTable['F'], {"#...............#", "#...............#", "................#"});
  Paint(font->GlyphTable[127], {"#"});
  font->GlyphTable[32].width = 0;  // a zero width is stored as it stands
  // Spare bits right of the width travel unchanged.
  Paint(font->GlyphTable['G'], {"###", "#.#"});
  font->GlyphTable['G'].bitmap[1] |= 0x01;

  FileFacts written;
  ASSERT_TRUE(WriteFontFile(dir.File("f.zvk"), *font, written));
  const Bytes bytes = ReadBytes(dir.File("f.zvk"));
  // Widest 17 -> 3 bytes a row, tallest 5 rows: 15 bytes a cell.
  ASSERT_EQ(bytes.size(), 194u + 96u * 15u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[2 + ('A' - 32)], 5);
  EXPECT_EQ(bytes[98 + ('F' - 32)], 3);
  ExpectSameFacts({3, 5, 15, 96, static_cast<int64_t>(bytes.size())}, written);

  auto loaded = MarkedFont();
  const auto before = MarkedFont();
  loaded->SetRange(256);
  FileFacts read = MarkedFacts();
  const Status outcome = ReadFontFile(dir.File("f.zvk"), 240, 240, *loaded, read);
  ASSERT_TRUE(outcome) << outcome.message();
  EXPECT_EQ(loaded->FontCharCount, 96);
  EXPECT_EQ(loaded->FirstChar, 32);
  EXPECT_EQ(loaded->LastChar, 127);
  ExpectSameFacts(written, read);
  for (int code = 0; code < 256; ++code) {
    const GlyphRecord& got = loaded->GlyphTable[code];
    if (code < 32 || code > 127) {
      EXPECT_TRUE(SameRecord(before->GlyphTable[code], got)) << "code " << code;
      continue;
    }
    const GlyphRecord& sent = font->GlyphTable[code];
    EXPECT_EQ(Art(sent), Art(got)) << "code " << code;
    // Exactly the cell is copied; the storage after it keeps its old bytes.
    EXPECT_EQ(0, std::memcmp(sent.bitmap.data(), got.bitmap.data(), 15)) << "code " << code;
    EXPECT_EQ(0, std::memcmp(before->GlyphTable[code].bitmap.data() + 15, got.bitmap.data() + 15,
                             kGlyphBitmapBytes - 15))
        << "code " << code;
  }
  EXPECT_EQ(loaded->GlyphTable['G'].bitmap[1], 0xA1);
}

TEST(ZvkLayout, TwoHundredFiftySixCharactersAreFourBlocksOfSixtyFour) {
  TempDir dir;
  auto font = std::make_unique<FontModel>();
  font->SetRange(256);
  // Every code gets its own size and first byte so a misplaced field shows.
  for (int code = 0; code < 256; ++code) {
    GlyphRecord& glyph = font->GlyphTable[code];
    glyph.width = 1 + code % 8;
    glyph.height = 1 + code % 16;
    glyph.bitmap[0] = static_cast<uint8_t>(code);
  }
  font->GlyphTable[200].width = 13;  // widest 13, tallest 16: header 130, 16

  FileFacts written;
  ASSERT_TRUE(WriteFontFile(dir.File("f.zvk"), *font, written));
  const Bytes bytes = ReadBytes(dir.File("f.zvk"));
  ASSERT_EQ(bytes.size(), 8706u);
  EXPECT_EQ(bytes[0], 130);
  EXPECT_EQ(bytes[1], 16);
  const int cellBytes = 32;
  EXPECT_EQ(WidthOffset256(64, cellBytes), 130u + 64u * 32u);  // not 66
  for (int code = 0; code < 256; ++code) {
    const size_t width = WidthOffset256(code, cellBytes);
    const size_t cell = width - code % 64 + 128 + static_cast<size_t>(code % 64) * cellBytes;
    EXPECT_EQ(bytes[width], font->GlyphTable[code].width) << "code " << code;
    EXPECT_EQ(bytes[width + 64], font->GlyphTable[code].height) << "code " << code;
    EXPECT_EQ(bytes[cell], code) << "code " << code;
  }

  auto loaded = MarkedFont();
  FileFacts read;
  ASSERT_TRUE(ReadFontFile(dir.File("f.zvk"), 240, 240, *loaded, read));
  EXPECT_EQ(loaded->FontCharCount, 256);
  EXPECT_EQ(loaded->FirstChar, 0);
  EXPECT_EQ(loaded->LastChar, 255);
  ExpectSameFacts({2, 16, 32, 256, 8706}, read);
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(Art(font->GlyphTable[code]), Art(loaded->GlyphTable[code])) << "code " << code;

  // The same glyphs as 96 characters: header 2, 16 and 3266 bytes.
  font->SetRange(96);
  font->GlyphTable[100].width = 13;
  ASSERT_TRUE(WriteFontFile(dir.File("g.zvk"), *font, written));
  const Bytes small = ReadBytes(dir.File("g.zvk"));
  ASSERT_EQ(small.size(), 3266u);
  EXPECT_EQ(small[0], 2);
  EXPECT_EQ(small[1], 16);
}

TEST(ZvkLayout, CellWidthIsTheWidestGlyphRoundedUpToBytes) {
  const struct {
    int widest;
    int cellWidthBytes;
  } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {239, 30}, {240, 30}};
  for (const auto& c : cases) {
    auto font = std::make_unique<FontModel>();
    MakeBlankFont(96, *font);
    for (int code = 32; code <= 127; ++code) font->GlyphTable[code].width = 0;
    font->GlyphTable[90].width = c.widest;
    Bytes bytes;
    FileFacts facts;
    const Status encoded = EncodeFontFile(*font, bytes, facts);
    ASSERT_TRUE(encoded) << encoded.message();
    EXPECT_EQ(bytes[0], c.cellWidthBytes) << "widest " << c.widest;
    EXPECT_EQ(facts.FileCellWidthBytes, c.cellWidthBytes) << "widest " << c.widest;
    EXPECT_EQ(facts.FileCellBytes, c.cellWidthBytes) << "widest " << c.widest;
  }
}

TEST(ZvkLayout, NarrowGlyphKeepsItsOwnRowsAndTheFillerIsZero) {
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  Paint(font->GlyphTable['a'], {"################", "#..............#", "#..............#"});
  GlyphRecord& narrow = font->GlyphTable['b'];
  narrow.bitmap.fill(0xFF);  // stale bytes after the image must not reach the file
  Paint(narrow, {"#...#", ".#.#.", "..#.."});

  Bytes bytes;
  FileFacts facts;
  const Status encoded = EncodeFontFile(*font, bytes, facts);
  ASSERT_TRUE(encoded) << encoded.message();
  ASSERT_EQ(facts.FileCellBytes, 6);
  const size_t cell = 194 + ('b' - 32) * 6;
  EXPECT_EQ(Bytes(bytes.begin() + cell, bytes.begin() + cell + 6),
            (Bytes{0x88, 0x50, 0x20, 0, 0, 0}));
}

TEST(ZvkLayout, HeaderZeroZeroHoldsOnlySizesAndLeavesImagesAlone) {
  TempDir dir;
  for (const int count : {96, 256}) {
    Bytes bytes = {static_cast<uint8_t>(count == 256 ? 0x80 : 0), 0};
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i % 5));  // widths
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i % 3));  // heights
    if (count == 256) {  // four blocks, each widths then heights
      bytes.resize(2);
      for (int block = 0; block < 4; ++block) {
        for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<uint8_t>((block * 64 + i) % 5));
        for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<uint8_t>((block * 64 + i) % 3));
      }
    }
    ASSERT_EQ(bytes.size(), count == 256 ? 514u : 194u);
    WriteBytes(dir.File("z.zvk"), bytes);

    auto font = MarkedFont();
    const auto before = MarkedFont();
    FileFacts facts;
    ASSERT_TRUE(ReadFontFile(dir.File("z.zvk"), 240, 240, *font, facts));
    ExpectSameFacts({0, 0, 0, count, static_cast<int64_t>(bytes.size())}, facts);
    const int first = count == 256 ? 0 : 32;
    for (int code = first; code < first + count; ++code) {
      const int i = code - first;
      EXPECT_EQ(font->GlyphTable[code].width, i % 5) << "code " << code;
      EXPECT_EQ(font->GlyphTable[code].height, i % 3) << "code " << code;
      EXPECT_EQ(font->GlyphTable[code].bitmap, before->GlyphTable[code].bitmap) << "code " << code;
    }
  }
}

TEST(ZvkLayout, TrailingBytesAreAcceptedAndCounted) {
  TempDir dir;
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("t.zvk"), *font, facts));
  Bytes bytes = ReadBytes(dir.File("t.zvk"));
  bytes.insert(bytes.end(), {'e', 'x', 't', 'r', 'a'});
  WriteBytes(dir.File("t.zvk"), bytes);

  FileFacts read;
  ASSERT_TRUE(ReadFontFile(dir.File("t.zvk"), 240, 240, *font, read));
  EXPECT_EQ(read.FileSizeBytes, 295);
}

TEST(ZvkLayout, StatusTextListsPathSizeCellAndCount) {
  EXPECT_EQ(StatusText("/fonts/a.zvk", {2, 16, 32, 256, 8706}),
            "/fonts/a.zvk\r\rFile size is 8706 bytes.\rCell size is 16x16 pixels.\r"
            "It is a 256-character font file.");
}

TEST(BlankFont, EveryRecordIsTwoByOneAndClearWithTheChosenRange) {
  for (const int count : {96, 256}) {
    auto font = MarkedFont();
    MakeBlankFont(count, *font);
    EXPECT_EQ(font->FontCharCount, count);
    EXPECT_EQ(font->FirstChar, count == 256 ? 0 : 32);
    EXPECT_EQ(font->LastChar, count == 256 ? 255 : 127);
    GlyphRecord blank;
    blank.width = 2;
    blank.height = 1;
    for (int code = 0; code < 256; ++code)
      EXPECT_TRUE(SameRecord(blank, font->GlyphTable[code])) << "code " << code;

    Bytes bytes;
    FileFacts facts;
    ASSERT_TRUE(EncodeFontFile(*font, bytes, facts));
    EXPECT_EQ(bytes.size(), count == 256 ? 770u : 290u);
    EXPECT_EQ(bytes[0], count == 256 ? 129 : 1);
    EXPECT_EQ(bytes[1], 1);
  }
}

}  // namespace
}  // namespace vz::test
