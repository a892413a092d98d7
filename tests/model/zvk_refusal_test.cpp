// Files the reader refuses: too large for the grid, cut short, or unreadable.
// A refusal changes nothing: not the records, not the range, not the facts.
#include <gtest/gtest.h>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "model_test_support.h"

namespace vz::test {
namespace {

std::string DoesNotFitText(const std::string& path) {
  return "The font file\r" + path +
         "\rcannot be loaded because it contains glyphs that are wider or taller than the "
         "current edit grid size.";
}

std::string DamagedText(const std::string& path) {
  return "The font file\r" + path + "\ris damaged: it ends before all of its glyphs.";
}

// A well-formed file: the given header, every glyph 1 x 1, cells of zeros.
Bytes FontBytes(uint8_t byte0, uint8_t byte1) {
  const int count = (byte0 & 0x80) ? 256 : 96;
  const size_t cellBytes = static_cast<size_t>(byte0 & 0x7F) * byte1;
  Bytes bytes = {byte0, byte1};
  const int blocks = count == 256 ? 4 : 1;
  const int n = count / blocks;
  for (int block = 0; block < blocks; ++block) {
    bytes.insert(bytes.end(), static_cast<size_t>(2 * n), uint8_t{1});
    bytes.insert(bytes.end(), n * cellBytes, uint8_t{0});
  }
  return bytes;
}

struct Attempt {
  Status outcome;
  std::unique_ptr<FontModel> font;
  FileFacts facts;
};

// Reads `bytes` from a file into a marked font on a grid of the given size.
Attempt ReadFromFile(const TempDir& dir, const Bytes& bytes, int grid) {
  WriteBytes(dir.File("f.zvk"), bytes);
  Attempt attempt{{}, MarkedFont(), MarkedFacts()};
  attempt.outcome = ReadFontFile(dir.File("f.zvk"), grid, grid, *attempt.font, attempt.facts);
  return attempt;
}

void ExpectNothingChanged(const Attempt& attempt) {
  const auto before = MarkedFont();
  ExpectUnchanged(*before, *attempt.font, MarkedFacts(), attempt.facts);
}

TEST(ZvkRefusal, CellLargerThanTheGridIsRefused) {
  TempDir dir;
  const struct {
    const char* name;
    uint8_t byte0, byte1;
    bool loads;
  } cases[] = {
      {"80 columns, 80 rows", 10, 80, true},
      {"88 columns", 11, 1, false},
      {"81 rows", 1, 81, false},
      {"256 characters, 88 columns", 0x80 | 11, 1, false},
      {"256 characters, 80 x 80", 0x80 | 10, 80, true},
      {"largest cell byte", 127, 255, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Attempt attempt = ReadFromFile(dir, FontBytes(c.byte0, c.byte1), 80);
    if (c.loads) {
      EXPECT_TRUE(attempt.outcome) << attempt.outcome.message();
      EXPECT_EQ(attempt.facts.FileCellHeight, c.byte1);
      continue;
    }
    EXPECT_EQ(MessageOf(attempt.outcome), DoesNotFitText(dir.File("f.zvk")));
    ExpectNothingChanged(attempt);
  }
}

TEST(ZvkRefusal, GlyphLargerThanTheGridInsideABlockIsRefused) {
  TempDir dir;
  // The header claims a 1-byte, 1-row cell; one glyph in the last block says otherwise.
  const struct {
    const char* name;
    uint8_t byte0;
    size_t offset;  // of the size byte to change
    uint8_t value;
  } cases[] = {
      {"width 81 in a 96 font", 1, 2 + 95, 81},
      {"height 81 in a 96 font", 1, 98 + 95, 81},
      {"width 255 in the last block of 256", 0x81, 2 + 3 * (128 + 64) + 63, 255},
      {"height 81 in the second block of 256", 0x81, 2 + 1 * (128 + 64) + 64, 81},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = FontBytes(c.byte0, 1);
    bytes[c.offset] = c.value;
    const Attempt attempt = ReadFromFile(dir, bytes, 80);
    EXPECT_EQ(MessageOf(attempt.outcome), DoesNotFitText(dir.File("f.zvk")));
    ExpectNothingChanged(attempt);
  }
  // Exactly the grid size is fine.
  Bytes bytes = FontBytes(1, 1);
  bytes[2] = 80;
  bytes[98] = 80;
  EXPECT_TRUE(ReadFromFile(dir, bytes, 80).outcome);
}

TEST(ZvkRefusal, NoGridLargerThanARecordIsTrusted) {
  // A caller asking for a huge grid still cannot make a record overflow: cells
  // above 7200 bytes and glyphs above 240 pixels are refused before any copy.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cell 127 bytes x 255 rows", FontBytes(127, 255)},
      {"cell 31 bytes x 1 row", FontBytes(31, 1)},
      {"width 255",
       [] {
         Bytes b = FontBytes(1, 1);
         b[2] = 255;
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto font = MarkedFont();
    FileFacts facts = MarkedFacts();
    const Status outcome = ReadFontBytes(c.bytes, static_cast<int64_t>(c.bytes.size()), "x.zvk",
                                         100000, 100000, *font, facts);
    EXPECT_EQ(MessageOf(outcome), DoesNotFitText("x.zvk"));
    ExpectUnchanged(*MarkedFont(), *font, MarkedFacts(), facts);
  }
}

TEST(ZvkRefusal, FileCutShortIsDamagedAndChangesNothing) {
  TempDir dir;
  for (const uint8_t byte0 : {uint8_t{2}, uint8_t{0x82}}) {
    const Bytes whole = FontBytes(byte0, 3);
    const struct {
      const char* name;
      size_t size;
    } cases[] = {
        {"empty", 0}, {"one byte", 1}, {"header only", 2}, {"one byte short", whole.size() - 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (byte0 & 0x80 ? ", 256 characters" : ", 96 characters"));
      const Attempt attempt = ReadFromFile(dir, Bytes(whole.begin(), whole.begin() + c.size), 240);
      EXPECT_EQ(MessageOf(attempt.outcome), DamagedText(dir.File("f.zvk")));
      ExpectNothingChanged(attempt);
    }
    EXPECT_TRUE(ReadFromFile(dir, whole, 240).outcome);
  }
}

TEST(ZvkRefusal, MissingFileCannotBeOpened) {
  TempDir dir;
  for (const std::string& path : {dir.File("missing.zvk"), dir.File("no-folder/f.zvk")}) {
    SCOPED_TRACE(path);
    auto font = MarkedFont();
    FileFacts facts = MarkedFacts();
    const Status outcome = ReadFontFile(path, 240, 240, *font, facts);
    EXPECT_EQ(MessageOf(outcome), "Unable to load font file\r" + path);
    ExpectUnchanged(*MarkedFont(), *font, MarkedFacts(), facts);
  }
}

}  // namespace
}  // namespace vz::test
