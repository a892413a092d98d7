// GNU Unifont .hex fonts: glyph sizes from the digit count, the implied
// baseline, writing sorted by code point, refusing what hex cannot hold, and
// Unifont itself through a round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/encoders.h"
#include "formats/hex_font.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

const std::string kUnifont = "/usr/share/unifont/unifont.hex";

// Copies each char of the text into one element of Bytes, so test inputs can be written as
// strings.
Bytes B(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// Turns written Bytes back into a string, one char per element, so the output can be compared with
// an expected text.
std::string S(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Reads the whole file in binary mode. A missing file gives an empty result rather than an error,
// which the round-trip test checks for.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each hex digit holds 4 pixels, so the digit count fixes the pixel count. For example, 32 digits
// give 128 pixels, read as 8 wide by 16 rows. Where the count fits more than one shape, the other
// glyphs in the file settle the row height.
TEST(HexRead, DigitCountsGiveTheGlyphSize) {
  struct Case {
    const char* what;
    std::string text;
    int width, height;
  };
  // All-zero digits, because only the glyph size is under test, not its ink.
  const std::string d32(32, '0'), d64(64, '0');
  const std::vector<Case> cases = {
      {"Unifont half width", "0041:" + d32 + "\n", 8, 16},
      {"Unifont full width", "4E00:" + d64 + "\n", 16, 16},
      {"Unifont 24 wide", "1F600:" + std::string(96, '0') + "\n", 24, 16},
      {"Unifont 32 wide", "01F600:" + std::string(128, '0') + "\n", 32, 16},
      {"a file of 24-row glyphs",
       "0041:" + std::string(48, '0') + "\n0042:" + std::string(144, '0') + "\n", 8, 24},
      {"8x8 (extended form)", "0041:" + std::string(16, '0') + "\n", 8, 8},
      {"8x14 beside 8x16", "0041:" + std::string(28, '0') + "\n0042:" + d32 + "\n", 8, 14},
      {"16x18 (extended form)", "0041:" + std::string(72, '0') + "\n", 16, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result<BitmapFont> font = ParseHex(B(c.text), "/f/x.hex");
    ASSERT_TRUE(font) << font.message();
    // An empty string from CheckFont is what every case expects.
    EXPECT_EQ(CheckFont(*font), "");
    ASSERT_FALSE(font->glyphs.empty());
    EXPECT_EQ(font->glyphs[0].bitmap.width, c.width);
    EXPECT_EQ(font->glyphs[0].bitmap.height, c.height);
    // The advance is expected to equal the bitmap width.
    EXPECT_EQ(font->glyphs[0].advance, c.width);
  }
}

// Unifont's rows: 14 above the baseline, 2 below; characters by code point.
TEST(HexRead, GlyphsSitOnTheImpliedBaseline) {
  // A comment line, a blank line, a CRLF line ending and a five-digit code point, all in one file.
  const std::string text =
      "# a comment\n"
      "\n"
      "0041:0000000018242442427E424242420000\r\n"
      "10000:" +
      std::string(62, '0') + "FF\n";
  Result<BitmapFont> font = ParseHex(B(text), "/fonts/tiny.hex");
  ASSERT_TRUE(font) << font.message();
  // The family comes from the file name without its directory or extension.
  EXPECT_EQ(font->family, "tiny");
  // The comment is kept without its leading "# ".
  EXPECT_EQ(font->comments, std::vector<std::string>{"a comment"});
  EXPECT_TRUE(font->IsUnicode());
  EXPECT_EQ(font->ascent, 14);
  EXPECT_EQ(font->descent, 2);
  ASSERT_EQ(font->glyphs.size(), 2u);
  const Glyph& a = font->glyphs[0];
  EXPECT_EQ(a.codePoints, std::vector<char32_t>{U'A'});
  EXPECT_EQ(a.encoding, 0x41);
  // A yOffset of -2 puts the bitmap's bottom 2 rows below the baseline, matching the descent of 2.
  EXPECT_EQ(a.yOffset, -2);
  // Row 13 is the 14th row from the top, the last one above the baseline.
  EXPECT_TRUE(a.bitmap.Ink(1, 13));  // the bar of the A's feet on the baseline row
  EXPECT_FALSE(a.bitmap.Ink(1, 14));
  EXPECT_EQ(font->glyphs[1].codePoints, std::vector<char32_t>{0x10000});
  EXPECT_EQ(font->glyphs[1].bitmap.width, 16);
}

// Each refusal must name both the file path and the cause. A code must be 4 to 6 digits followed
// by a colon.
TEST(HexRead, MalformedLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* what;
    std::string text;
    const char* cause;
  };
  const std::string d32(32, '0');
  const std::vector<Case> cases = {
      {"three-digit code", "041:" + d32 + "\n", "line 1 does not start"},
      {"seven-digit code", "0000041:" + d32 + "\n", "line 1 does not start"},
      {"no colon", "0041" + d32 + "\n", "line 1 does not start"},
      {"past Unicode", "110000:" + d32 + "\n", "past U+10FFFF"},
      {"not hex", "0041:" + d32 + "\n0042:" + std::string(31, '0') + "G\n", "line 2 holds"},
      {"no bitmap", "0041:\n", "no bitmap"},
      {"not hex, of no size", "0041:" + std::string(30, '0') + "Z\n", "line 1 holds"},
      {"odd digits", "0041:" + std::string(33, '0') + "\n", "33 hex digits"},
      {"digits of no width", "0041:" + std::string(66, '0') + "\n", "66 hex digits"},
  };
  for (const Case& c : cases) {
    Result<BitmapFont> font = ParseHex(B(c.text), "/f/bad.hex");
    ASSERT_FALSE(font) << c.what;
    EXPECT_NE(font.message().find("/f/bad.hex"), std::string::npos) << font.message();
    EXPECT_NE(font.message().find(c.cause), std::string::npos) << c.what << ": " << font.message();
  }
}

// The file is read in pieces of whole lines: a comment longer than a piece,
// lines cut at the pieces' edges and a last line without its newline give
// the font the whole bytes give.
TEST(HexRead, AFileReadInPiecesIsTheFontOfItsBytes) {
  // The 200,000-character comment is longer than one read piece. Every third code point gets 64
  // digits (full width) and the rest get 32, each filled with a digit taken from its code.
  std::string text = "# " + std::string(200000, 'c') + "\n";
  for (int code = 0x20; code < 0x2000; ++code) {
    char head[16];
    std::snprintf(head, sizeof head, "%04X:", code);
    text += head + std::string(code % 3 == 0 ? 64 : 32, "0123456789ABCDEF"[code % 16]) + "\n";
  }
  // The last glyph has no newline after it. The glyph count is 0x2000 - 0x20 = 8160 from the loop,
  // plus this one, giving 8161.
  text += "2000:" + std::string(32, 'F');
  const fs::path path = fs::path(::testing::TempDir()) / "pieces.hex";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // ReadHexFont opens it.
  std::ofstream(path, std::ios::binary) << text;
  Result<BitmapFont> read = ReadHexFont(path.string());
  Result<BitmapFont> parsed = ParseHex(B(text), path.string());
  ASSERT_TRUE(read) << read.message();
  ASSERT_TRUE(parsed) << parsed.message();
  EXPECT_EQ(read->glyphs.size(), 0x2000u - 0x20u + 1u);
  // The font read from the file in pieces must equal the one parsed from the same bytes in memory.
  EXPECT_TRUE(*read == *parsed);
  fs::remove(path);
}

TEST(HexDetect, GlyphLinesAreSeenOtherBytesAreNot) {
  EXPECT_TRUE(LooksLikeHex(B("0041:" + std::string(32, '0') + "\n")));
  // A head cut off in the middle of a glyph is still recognised.
  EXPECT_TRUE(LooksLikeHex(B("# Unifont\n\n01F600:" + std::string(40, 'A'))));  // cut head
  EXPECT_TRUE(LooksLikeHex(B("2000B:0080")));  // a file without its last newline
  EXPECT_FALSE(LooksLikeHex(B("STARTFONT 2.1\n")));
  // Too few digits after the colon, and a two-digit code below, are both refused.
  EXPECT_FALSE(LooksLikeHex(B("0041:0")));
  EXPECT_FALSE(LooksLikeHex(B("41:" + std::string(32, '0') + "\n")));
  EXPECT_FALSE(LooksLikeHex(Bytes{0x36, 0x04, 0x02, 0x10}));
  EXPECT_FALSE(LooksLikeHex(Bytes{}));
}

// Written sorted by code point; a glyph of another size is placed in the
// 16-row cell when its ink fits, and left out (and listed) when not.
TEST(HexWrite, SortedCellsAndTheLossesListed) {
  // 0042 comes before 0041 in the input, so the sorted output shows the writer reorders by code
  // point.
  Result<BitmapFont> font = ParseHex(
      B("0042:" + std::string(30, '0') + "FF\n0041:" + std::string(32, '0') + "\n"), "x.hex");
  ASSERT_TRUE(font) << font.message();
  // A small glyph on the baseline, one too wide, one too tall, one of no character.
  Glyph small;
  // A 3x2 bitmap with ink at its top-left and bottom-right corners, shifted right by xOffset 1.
  // With yOffset 0 it fills rows 12 and 13, giving "40" (column 1) and "10" (column 3).
  small.bitmap = Bitmap(3, 2);
  small.bitmap.SetInk(0, 0, true);
  small.bitmap.SetInk(2, 1, true);
  small.xOffset = 1;
  small.advance = 8;
  small.codePoints = {U'.'};
  Glyph wide = small;
  // An advance of 12 is neither 8 nor 16, so this glyph is dropped.
  wide.advance = 12;
  wide.codePoints = {U'W'};
  Glyph tall = small;
  // A yOffset of 14 lifts the bitmap's 2 rows to 15 and 16 rows above the baseline, past the 14
  // rows that hex allows.
  tall.yOffset = 14;
  tall.codePoints = {U'T'};
  Glyph none = small;
  none.codePoints.clear();
  none.name = "orphan";
  font->glyphs.insert(font->glyphs.end(), {small, wide, tall, none});
  // Called after the glyph vector is changed directly and before WriteHex reads the font.
  font->Reindex();

  Result<Bytes> bytes = WriteHex(*font);
  ASSERT_TRUE(bytes) << bytes.message();
  EXPECT_EQ(S(*bytes), "002E:" + std::string(24, '0') +
                           "40100000\n"
                           "0041:" +
                           std::string(32, '0') +
                           "\n"
                           "0042:" +
                           std::string(30, '0') + "FF\n");
  // Only the orphan carries a name, hence 1 glyph name. The parsed font had no comments or
  // properties, hence 0.
  EXPECT_EQ(HexLosses(*font),
            (std::vector<std::string>{
                "1 glyph without a Unicode character, left out: orphan",
                "1 glyph not 8 or 16 pixels wide (advance and ink), left out: U+0057",
                "1 glyph with ink outside the 16 rows (14 above the baseline, 2 below), left "
                "out: U+0054",
                "hex keeps no names, properties or comments: 1 glyph names and 0 properties "
                "and comments are left out",
            }));
}

// Unifont's 57,000 glyphs read and written back give the same file.
TEST(HexRoundTrip, UnifontComesBackByteForByte) {
  const Bytes original = ReadAll(kUnifont);
  // A missing Unifont reads as empty, and the test stops here with a hint on how to install it.
  ASSERT_FALSE(original.empty()) << "not installed: " << kUnifont << " (scripts/setup: unifont)";
  Result<const FontFormat*> detected = DetectFontFormat(kUnifont);
  ASSERT_TRUE(detected) << detected.message();
  EXPECT_EQ((*detected)->name, "hex");
  Result<BitmapFont> font = ReadFont(kUnifont);
  ASSERT_TRUE(font) << font.message();
  EXPECT_EQ(CheckFont(*font), "");
  EXPECT_GT(font->glyphs.size(), 57000u);
  // No losses means writing as hex drops nothing from this font.
  EXPECT_TRUE(HexLosses(*font).empty()) << ::testing::PrintToString(HexLosses(*font));
  Result<Bytes> written = WriteHex(*font);
  ASSERT_TRUE(written) << written.message();
  EXPECT_TRUE(*written == original);
  // Prints the outcome on every run, whether or not the bytes matched.
  std::printf("unifont.hex: %zu glyphs, written back byte for byte: %s\n", font->glyphs.size(),
              *written == original ? "yes" : "no");
}

}  // namespace
}  // namespace vz::test
