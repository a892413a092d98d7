// BDF, PCF and Windows FON in through FreeType, BDF out; checked against
// real fonts of the system, the BDF their own tools write, and the programs
// that consume our BDF.
#include <ft2build.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/encoders.h"
#include "formats/font_formats.h"
#include "model/blank_font.h"
#include "model/cp1252.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Fonts are looked for at these system paths; tests skip the ones that are not installed.
const std::string kMisc = "/usr/share/fonts/X11/misc/";
const std::string k75 = "/usr/share/fonts/X11/75dpi/";
const std::string kWine = "/usr/share/wine/fonts/";

// One directory shared by every test in this file, created on each call. Files such as run.out are
// overwritten by each command.
std::string WorkDir() {
  const std::string dir = std::string(VUZ_TEST_WORK_DIR) + "/freetype_bdf";
  fs::create_directories(dir);
  return dir;
}

// Returns the whole file, or an empty string when it cannot be opened.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// `command -v` exits 0 only when the shell finds the program.
bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// `exit` stays -1 unless the command ran and exited normally.
struct Run {
  int exit = -1;
  std::string out, err;
};

// Runs a shell command with its output captured; paths in it are ours and
// quoted by the caller.
Run RunCommand(const std::string& command) {
  const std::string out = WorkDir() + "/run.out";
  const std::string err = WorkDir() + "/run.err";
  Run run;
  // The parentheses make the redirections apply to a compound command as a whole, such as a cd
  // followed by fontforge. Every call reuses the same two files.
  const int status = std::system(("(" + command + ") >" + out + " 2>" + err).c_str());
  // A command ended by a signal reports -1, not a status.
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

// Wraps text in single quotes for the shell; callers pass paths.
std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

// Ink as positions from the origin: x rightward, y upward, 0 the first row
// above the baseline.
using Ink = std::set<std::pair<int, int>>;

// The whole glyph as pixel art, the origin's column and row marked.
std::string Picture(const Ink& ink) {
  if (ink.empty()) return "(no ink)\n";
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (auto [x, y] : ink) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  std::string art;
  for (int y = maxY; y >= minY; --y) {
    for (int x = minX; x <= maxX; ++x) art += ink.count({x, y}) ? '#' : (y == -1 ? '_' : '.');
    art += y == 0 ? "  <- first row above the baseline\n" : "\n";
  }
  return art;
}

struct OracleGlyph {
  int advance = 0;
  Ink ink;
};

struct OracleFont {
  // POINT_SIZE as written in BDF, in tenths of a point.
  int decipoints = 0;
  std::map<int, OracleGlyph> glyphs;  // by ENCODING
};

// Just enough BDF to know each glyph's advance and ink: the oracle's view
// of the original, independent of the reader under test.
OracleFont ParseBdf(const std::string& text) {
  OracleFont font;
  std::istringstream in(text);
  std::string line;
  int encoding = -1, advance = 0, w = 0, h = 0, x = 0, y = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "POINT_SIZE") words >> font.decipoints;
    if (key == "ENCODING") words >> encoding;
    if (key == "DWIDTH") words >> advance;
    if (key == "BBX") words >> w >> h >> x >> y;
    if (key != "BITMAP") continue;
    OracleGlyph glyph;
    glyph.advance = advance;
    for (int row = 0; row < h && std::getline(in, line); ++row) {
      for (int column = 0; column < w; ++column) {
        // Column c lies in hex digit c / 4, under mask 8 >> (c % 4).
        const int nibble = std::stoi(line.substr(static_cast<size_t>(column / 4), 1), nullptr, 16);
        if (nibble & (8 >> (column % 4))) glyph.ink.insert({x + column, y + h - 1 - row});
      }
    }
    if (encoding >= 0) font.glyphs[encoding] = glyph;
  }
  return font;
}

// Converts record rows, top first, to y relative to the baseline. With height 6 and baseline 2,
// the bottom row 5 becomes y = -2 and row 3 becomes y = 0.
Ink InkOf(const GlyphRecord& record, int baseline) {
  Ink ink;
  for (int row = 0; row < record.height; ++row) {
    for (int column = 0; column < record.width; ++column) {
      if (record.bitmap[static_cast<size_t>(row * record.RowBytes() + column / 8)] &
          (0x80 >> (column % 8))) {
        ink.insert({column, record.height - 1 - row - baseline});
      }
    }
  }
  return ink;
}

// Labels failure messages with the code and the character byte itself.
std::string GlyphName(int code) {
  return "code " + std::to_string(code) + " '" + char(code) + "'";
}

// Every glyph of codes 32-126 against the oracle: the same ink on the
// baseline (what lies left of the origin is cut and counted), and a record
// as wide as the advance.
void ExpectSameGlyphs(const ImportedFont& font, const OracleFont& oracle) {
  bool anyCut = false;
  for (int code = 32; code <= 126; ++code) {
    auto found = oracle.glyphs.find(code);
    // Any code in 32..126 missing from the oracle stops the check for this font.
    ASSERT_NE(found, oracle.glyphs.end()) << GlyphName(code) << " missing from the oracle";
    Ink expected;
    for (auto [x, y] : found->second.ink) {
      if (x >= 0) {
        expected.insert({x, y});
      } else {
        anyCut = true;
      }
    }
    const GlyphRecord& record = font.font.GlyphTable[code];
    const Ink ours = InkOf(record, font.properties.baseline);
    EXPECT_EQ(ours, expected) << GlyphName(code) << "\nours:\n"
                              << Picture(ours) << "original:\n"
                              << Picture(expected);
    int right = found->second.advance;
    for (auto [x, y] : expected) right = std::max(right, x + 1);
    EXPECT_EQ(record.width, std::max(right, 1)) << GlyphName(code);
  }
  // A cut count is required only when some ink lay left of an origin.
  if (anyCut) {
    EXPECT_GT(font.cut, 0);
  }
}

struct RealFont {
  std::string path;
  bool fontForgeOracle;  // a Windows FON: FontForge writes its BDF
};

// Built once. Each font names the tool that writes its reference BDF.
const std::vector<RealFont>& RealFonts() {
  static const std::vector<RealFont> fonts = {
      {kMisc + "6x13-ISO8859-1.pcf.gz", false},
      {kMisc + "9x15-ISO8859-1.pcf.gz", false},
      {kMisc + "10x20-ISO8859-1.pcf.gz", false},
      {k75 + "helvR12-ISO8859-1.pcf.gz", false},
      {k75 + "helvR08-ISO8859-1.pcf.gz", false},
      {kMisc + "spleen-8x16.pcf.gz", false},
      {kMisc + "spleen-32x64.pcf.gz", false},
      {kWine + "coure.fon", true},
      {kWine + "sserife.fon", true},
  };
  return fonts;
}

// The original as its own tools see it, or an empty font when they are missing.
OracleFont Oracle(const RealFont& font, int pointSize) {
  const std::string dir = WorkDir();
  if (!font.fontForgeOracle) {
    const Run run = RunCommand("pcf2bdf " + Quote(font.path));
    return run.exit == 0 ? ParseBdf(run.out) : OracleFont{};
  }
  // Clearing the directory keeps BDFs of an earlier font from being matched.
  fs::remove_all(dir + "/ff");
  fs::create_directories(dir + "/ff");
  const Run run = RunCommand("cd " + Quote(dir + "/ff") +
                             " && fontforge -lang=ff -c 'Open($1); Generate(\"out.\", \"bdf\")' " +
                             Quote(font.path));
  if (run.exit != 0) return {};
  // One BDF a size; the one of our face's size.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir + "/ff")) {
    OracleFont oracle = ParseBdf(ReadText(entry.path().string()));
    if (oracle.decipoints == pointSize * 10) return oracle;
  }
  return {};
}

TEST(FreeTypeReading, RealFontsMatchTheirOriginalPixelForPixelOnTheBaseline) {
  // The whole test skips without pcf2bdf, even though FON fonts only need FontForge.
  if (!HaveProgram("pcf2bdf")) GTEST_SKIP() << "pcf2bdf (package pcf2bdf) is not installed";
  int checked = 0;
  for (const RealFont& real : RealFonts()) {
    SCOPED_TRACE(real.path);
    if (!fs::exists(real.path)) continue;
    if (real.fontForgeOracle && !HaveProgram("fontforge")) continue;
    // Each real file must be recognised by content before it is read.
    ASSERT_TRUE(DetectForeignFormat(real.path).has_value());
    Result<ImportedFont> font = ReadForeignFont(real.path, kMaxGridSize, kMaxGridSize);
    ASSERT_TRUE(font) << font.message();
    EXPECT_GT(font->properties.pixelSize, 0);
    EXPECT_FALSE(font->properties.family.empty());
    const OracleFont oracle = Oracle(real, font->properties.pointSize);
    ASSERT_FALSE(oracle.glyphs.empty()) << "the oracle gave no glyphs";
    ExpectSameGlyphs(*font, oracle);
    ++checked;
  }
  // Skipped, not passed, when no listed font was installed.
  if (checked == 0)
    GTEST_SKIP() << "none of the fonts of xfonts-base, xfonts-75dpi, fonts-spleen "
                    "or fonts-wine is installed";
}

TEST(FreeTypeReading, CharsetsWithoutAUnicodeMapAreMappedOrKeepTheirPositions) {
  // KOI8-R: Cyrillic has no code of ours, ASCII keeps its place.
  const std::string koi8 = kMisc + "6x13-KOI8-R.pcf.gz";
  if (!fs::exists(koi8)) GTEST_SKIP() << koi8 << " (xfonts-base) is not installed";
  Result<ImportedFont> font = ReadForeignFont(koi8, kMaxGridSize, kMaxGridSize);
  ASSERT_TRUE(font) << font.message();
  // Letters without a code in our 256-code range are counted rather than placed.
  EXPECT_GT(font->withoutCode, 60);  // the Cyrillic letters
  EXPECT_EQ(font->font.FontCharCount, 256);
  // U+00A0 NO-BREAK SPACE sits at 0x9A in KOI8-R and lands on our 0xA0.
  EXPECT_EQ(font->font.GlyphTable[0xA0].width, 6);
  const Ink a = InkOf(font->font.GlyphTable['A'], font->properties.baseline);
  EXPECT_FALSE(a.empty());
}

// A small font in pixel art: '#' ink, rows top first, on cells whose bottom
// lies `baseline` rows below the baseline.
void Draw(FontModel& font, int code, int width, std::vector<std::string> art) {
  GlyphRecord& record = font.GlyphTable[code];
  record = GlyphRecord{};
  record.width = width;
  record.height = static_cast<int>(art.size());
  for (int r = 0; r < record.height; ++r) {
    for (int c = 0; c < static_cast<int>(art[r].size()); ++c) {
      if (art[r][c] == '#') record.bitmap[r * record.RowBytes() + c / 8] |= 0x80 >> (c % 8);
    }
  }
}

// Each drawn glyph checks one BDF case. 'A' sits on the baseline, 'g' descends two rows, '_' lies
// wholly under the baseline, 0x81 has no code-page character, and 0xE9 is 17 wide and crosses two
// byte boundaries.
FontModel SmallFont() {
  FontModel font;
  MakeBlankFont(256, font);
  Draw(font, 'A', 5, {".#..", "#.#.", "###.", "#.#.", "....", "...."});
  Draw(font, 'g', 4, {"###", "#.#", "###", "..#", "##."});
  Draw(font, '_', 4, {"####", "...."});  // wholly below the baseline
  Draw(font, 0x81, 3, {"##", "##"});     // no character in the code page
  Draw(font, 0xE9, 17, {"..........#......", ".................", "#...............#"});
  return font;
}

// Returns text from the first `from` up to, but not including, the next `to`, or to the end when
// there is no `to`. It returns an empty string when `from` is absent.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find(to, start) - start);
}

TEST(BdfExport, WritesEachGlyphAsItsInkBoxOnTheBaseline) {
  FontProperties properties;
  properties.baseline = 2;
  properties.family = "My-Font \"Test\"\nLine";
  Result<Bytes> bytes = EncodeBdf(SmallFont(), properties);
  ASSERT_TRUE(bytes) << bytes.message();
  const std::string bdf(bytes->begin(), bytes->end());
  // Unknown sizes: the cell's height in pixels at 75 dpi.
  EXPECT_NE(bdf.find("FONT -VUZeviv-My Font  Test  Line-Medium-R-Normal--6-58-75-75-P-"),
            std::string::npos)
      << bdf.substr(0, 300);
  // Inside a BDF string the quotes are doubled; the newline becomes a space.
  EXPECT_NE(bdf.find("FAMILY_NAME \"My-Font \"\"Test\"\" Line\"\n"), std::string::npos);
  // A 6-row cell with baseline 2 gives ascent 4 and descent 2.
  EXPECT_NE(bdf.find("FONT_ASCENT 4\nFONT_DESCENT 2\n"), std::string::npos);
  EXPECT_NE(bdf.find("CHARS 256\n"), std::string::npos);
  // The widest glyph, 0xE9, is 17 pixels; the cell is 6 rows with its bottom 2 under the baseline.
  EXPECT_NE(bdf.find("FONTBOUNDINGBOX 17 6 0 -2\n"), std::string::npos);
  EXPECT_NE(bdf.find("STARTCHAR uni0041\nENCODING 65\n"), std::string::npos);
  // 'A' is trimmed to its ink, 3 x 4 starting at the origin, even though its record is 5 wide and
  // 6 tall.
  EXPECT_NE(Between(bdf, "STARTCHAR uni0041", "ENDCHAR")
                .find("DWIDTH 5 0\nBBX 3 4 0 0\nBITMAP\n40\nA0\nE0\nA0\n"),
            std::string::npos);
  // 'g' keeps 5 rows whose bottom is 2 under the baseline, hence y offset -2.
  EXPECT_NE(Between(bdf, "STARTCHAR uni0067", "ENDCHAR")
                .find("DWIDTH 4 0\nBBX 3 5 0 -2\nBITMAP\nE0\nA0\nE0\n20\nC0\n"),
            std::string::npos);
  EXPECT_NE(Between(bdf, "STARTCHAR uni005F", "ENDCHAR").find("BBX 4 1 0 -1\n"), std::string::npos);
  // Without a code-page character, the glyph is written unencoded and keeps 129 as the second
  // ENCODING value.
  EXPECT_NE(Between(bdf, "STARTCHAR code81", "ENDCHAR").find("ENCODING -1 129\n"),
            std::string::npos);
  // The first row has ink at column 10, byte 1, bit 0x20: 002000.
  EXPECT_NE(Between(bdf, "STARTCHAR uni00E9", "ENDCHAR")
                .find("BBX 17 3 0 -2\nBITMAP\n002000\n"
                      "000000\n800080\n"),
            std::string::npos);
  // A blank glyph: no ink box, only its advance.
  EXPECT_NE(Between(bdf, "STARTCHAR uni0020", "ENDCHAR").find("DWIDTH 2 0\nBBX 0 0 0 0\nBITMAP\n"),
            std::string::npos);
}

TEST(BdfExport, InkOffTheByteGridIsShiftedToTheBoxAndBitsPastTheWidthAreNotInk) {
  FontModel font;
  MakeBlankFont(256, font);
  // 20 wide; the art's columns 20..23 are stray bits in the record's last byte.
  Draw(font, 'B', 20, {"...#......#.........####", "...#################", "..................##"});
  Result<Bytes> bytes = EncodeBdf(font, {});
  ASSERT_TRUE(bytes) << bytes.message();
  const std::string bdf(bytes->begin(), bytes->end());
  EXPECT_NE(Between(bdf, "STARTCHAR uni0042", "ENDCHAR")
                .find("BBX 17 3 3 0\nBITMAP\n810000\nFFFF80\n000180\n"),
            std::string::npos)
      << Between(bdf, "STARTCHAR uni0042", "ENDCHAR");
}

TEST(BdfExport, RefusesRecordsBeyondTheGrid) {
  FontModel font = SmallFont();
  // One row past the largest grid is enough to be refused, and the message must name the code.
  font.GlyphTable['A'].height = kMaxGridSize + 1;
  Result<Bytes> bytes = EncodeBdf(font, {});
  ASSERT_FALSE(bytes);
  EXPECT_NE(bytes.message().find("code 65"), std::string::npos);
}

// Our BDF through the programs that consume it: bdftopcf without a word,
// FreeType with the same bitmap and advance for every glyph, FontForge
// without a complaint, and our own reader with the same glyphs.
void ExpectConsumersAgree(const ImportedFont& font, const std::string& name) {
  const std::string bdf = WorkDir() + "/" + name + ".bdf";
  Status written = ExportFont(bdf, ExportFormat::Bdf, font.font, font.properties);
  ASSERT_TRUE(written) << written.message();
  // Whatever name it is exported under, the file must be recognised as BDF by content.
  EXPECT_EQ(DetectForeignFormat(bdf), ForeignFormat::Bdf);

  // Consumers that are not installed are skipped without failing.
  if (HaveProgram("bdftopcf")) {
    const Run run = RunCommand("bdftopcf -o " + Quote(bdf + ".pcf") + " " + Quote(bdf));
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.err, "");
  }
  if (HaveProgram("fontforge")) {
    const Run run = RunCommand("fontforge -lang=ff -c 'Open($1); Close()' " + Quote(bdf));
    EXPECT_EQ(run.exit, 0);
    // Only the banner: its lines start with a space or name the program.
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
      // FontForge prints a banner on stderr; any other line counts as a complaint.
      const bool banner = line.empty() || line[0] == ' ' || line.rfind("Copyright", 0) == 0 ||
                          line.rfind("Program root", 0) == 0;
      EXPECT_TRUE(banner) << "FontForge complains: " << line;
    }
  }

  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, bdf.c_str(), 0, &face), 0);
  // Our BDF holds one size, so the first strike is the one to render.
  ASSERT_EQ(FT_Select_Size(face, 0), 0);
  for (int code = font.font.FirstChar; code <= font.font.LastChar; ++code) {
    const std::optional<char32_t> character = Cp1252Character(static_cast<uint8_t>(code));
    // Codes with no Windows-1252 character are written unencoded, so FreeType has no character to
    // look them up by.
    if (!character) continue;
    SCOPED_TRACE(GlyphName(code));
    const FT_UInt index = FT_Get_Char_Index(face, *character);
    ASSERT_NE(index, 0u);
    ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Ink theirs;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
      for (unsigned c = 0; c < bitmap.width; ++c) {
        if (bitmap.buffer[r * bitmap.pitch + c / 8] & (0x80 >> (c % 8))) {
          // Row r of FreeType's bitmap lies at bitmap_top - 1 - r, which makes its y = 0 the first
          // row above the baseline, as in Ink.
          theirs.insert({face->glyph->bitmap_left + static_cast<int>(c),
                         face->glyph->bitmap_top - 1 - static_cast<int>(r)});
        }
      }
    }
    const GlyphRecord& record = font.font.GlyphTable[code];
    const Ink ours = InkOf(record, font.properties.baseline);
    EXPECT_EQ(theirs, ours) << "FreeType:\n" << Picture(theirs) << "ours:\n" << Picture(ours);
    // The advance is in 26.6 fixed point; shifting by 6 gives whole pixels.
    EXPECT_EQ(face->glyph->advance.x >> 6, record.width);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  // A font is big; on the heap so that nested reads keep the stack small.
  std::unique_ptr<Result<ImportedFont>> read(
      new Result<ImportedFont>(ReadForeignFont(bdf, kMaxGridSize, kMaxGridSize)));
  Result<ImportedFont>& again = *read;
  ASSERT_TRUE(again) << again.message();
  EXPECT_EQ(again->properties.baseline, font.properties.baseline);
  // A font whose family was never set is not compared on its family.
  if (!font.properties.family.empty()) {
    EXPECT_EQ(again->properties.family, font.properties.family);
  }
  for (int code = font.font.FirstChar; code <= font.font.LastChar; ++code) {
    if (!Cp1252Character(static_cast<uint8_t>(code))) continue;  // written unencoded
    const GlyphRecord& before = font.font.GlyphTable[code];
    const GlyphRecord& after = again->font.GlyphTable[code];
    EXPECT_EQ(InkOf(after, again->properties.baseline), InkOf(before, font.properties.baseline))
        << GlyphName(code);
    EXPECT_EQ(after.width, before.width) << GlyphName(code);
  }
}

TEST(BdfExport, RealFontsSurviveBdftopcfFreeTypeFontForgeAndOurReader) {
  int checked = 0;
  for (const std::string& path : {kMisc + "6x13-ISO8859-1.pcf.gz", k75 + "helvR12-ISO8859-1.pcf.gz",
                                  kMisc + "spleen-8x16.pcf.gz", kWine + "sserife.fon"}) {
    SCOPED_TRACE(path);
    if (!fs::exists(path)) continue;
    Result<ImportedFont> font = ReadForeignFont(path, kMaxGridSize, kMaxGridSize);
    ASSERT_TRUE(font) << font.message();
    // Two stems strip ".pcf.gz" to "6x13-ISO8859-1"; "sserife.fon" loses only ".fon".
    ExpectConsumersAgree(*font, fs::path(path).stem().stem().string());
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no real font installed";
}

TEST(BdfExport, MadeFontsSurviveTheConsumersToo) {
  auto made = std::make_unique<ImportedFont>();
  made->font = SmallFont();
  made->properties.baseline = 2;
  made->properties.family = "Small";
  ExpectConsumersAgree(*made, "small");

  // A 96-code font with no family and no ink at all.
  auto blank = std::make_unique<ImportedFont>();  // New's font: nothing drawn at all
  MakeBlankFont(96, blank->font);
  ExpectConsumersAgree(*blank, "blank");
}

// A font file with every glyph line kept, for cutting and lying.
std::string SmallBdf() {
  FontProperties properties;
  properties.baseline = 2;
  Result<Bytes> bytes = EncodeBdf(SmallFont(), properties);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

// Changes only the first occurrence, in file order.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FreeTypeReading, DamagedAndForeignInputsAreRefusedNamingTheFile) {
  const std::string good = SmallBdf();
  ASSERT_FALSE(good.empty());
  const std::string pcf = kMisc + "6x13-ISO8859-1.pcf.gz";
  const std::string fon = kWine + "coure.fon";
  std::string pcfBytes;
  if (fs::exists(pcf)) {
    // PCF files are damaged after gzip has expanded them, so the cuts hit PCF data, not the
    // compression.
    pcfBytes = RunCommand("gzip -dc " + Quote(pcf)).out;
  }
  const std::string fonBytes = fs::exists(fon) ? ReadText(fon) : "";

  const std::string cut = "... cut";
  // Each case has a name for the trace and the bytes written. The "cut in a glyph's bitmap" case
  // keeps "BITMAP\n40", 9 characters, ending right after the first row's digits.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"bad magic", Replace(good, "STARTFONT", "STARTFONX")},
      {"cut in the header", good.substr(0, good.find("STARTPROPERTIES"))},
      {"cut in the properties", good.substr(0, good.find("FONT_ASCENT"))},
      {"cut before the glyphs", good.substr(0, good.find("CHARS"))},
      {"cut in a glyph's bitmap", good.substr(0, good.find("BITMAP\n40") + 9)},
      {"cut before ENDFONT", good.substr(0, good.find("ENDFONT"))},
      {"more glyphs claimed than present", Replace(good, "CHARS 256", "CHARS 100000")},
      {"more properties claimed than present",
       Replace(good, "STARTPROPERTIES 19", "STARTPROPERTIES 90000")},
      {"huge glyph box", Replace(good, "BBX 3 4 0 0", "BBX 3 400000000 0 0")},
      {"huge font box",
       Replace(good, "FONTBOUNDINGBOX 17 6 0 -2", "FONTBOUNDINGBOX 2000000000 2000000000 0 -2")},
      {"bitmap rows missing", Replace(good, "BITMAP\n40\nA0\nE0\nA0\n", "BITMAP\n40\n")},
  };
  if (!pcfBytes.empty()) {
    cases.push_back({"PCF cut in its table of contents", pcfBytes.substr(0, 40)});
    cases.push_back({"PCF cut in half", pcfBytes.substr(0, pcfBytes.size() / 2)});
    std::string lying = pcfBytes;
    // Offset 8 + 12 is the last four-byte field of the first table entry after the 8-byte file
    // header. 0x7fffffff there places that table far beyond the file.
    lying.replace(8 + 12, 4, "\xff\xff\xff\x7f");  // first table far beyond the file
    cases.push_back({"PCF with a lying table count", lying});
  }
  if (!fonBytes.empty()) {
    cases.push_back({"FON cut in half", fonBytes.substr(0, fonBytes.size() / 2)});
    cases.push_back({"FON cut after its headers", fonBytes.substr(0, 1024)});
  }

  const std::string dir = WorkDir();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // The file has no extension, so only its content can decide how it is read.
    const std::string path = dir + "/damaged" + std::to_string(i);
    WriteText(path, cases[i].second);
    Result<ImportedFont> font = ReadForeignFont(path, kMaxGridSize, kMaxGridSize);
    if (font) {
      ADD_FAILURE() << "accepted";
      continue;
    }
    // The path sits between two carriage returns in the message.
    EXPECT_NE(font.message().find("The font file\r" + path + "\r"), std::string::npos)
        << font.message();
  }

  // Only regular files are read; a FIFO must not make the open wait.
  const std::string fifo = dir + "/fifo";
  fs::remove(fifo);
  // A FIFO with no writer; a reader that opened it would block.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(DetectForeignFormat(fifo).has_value());
  EXPECT_FALSE(ReadForeignFont(fifo, kMaxGridSize, kMaxGridSize));
  // A directory is refused too, and its error names the directory.
  EXPECT_FALSE(DetectForeignFormat(dir).has_value());
  Result<ImportedFont> directory = ReadForeignFont(dir, kMaxGridSize, kMaxGridSize);
  ASSERT_FALSE(directory);
  EXPECT_NE(directory.message().find(dir), std::string::npos);
  EXPECT_FALSE(DetectForeignFormat(dir + "/no such file").has_value());
}

// The first font resource of a font library: a bare Windows FNT file.
std::string FirstFnt(const std::string& fon) {
  const auto word = [&](size_t at) {
    // Reads a little-endian 16-bit word; reads past the end give 0.
    return at + 2 <= fon.size() ? size_t{uint8_t(fon[at])} | size_t{uint8_t(fon[at + 1])} << 8 : 0;
  };
  // The 32-bit offset of the new-style header, read as two words at 0x3C.
  const size_t ne = word(0x3C) | word(0x3E) << 16;
  // The resource table's offset is stored relative to that header.
  const size_t table = ne + word(ne + 0x24);
  // The table's first word is the alignment shift that resource offsets and lengths are stored
  // under.
  const size_t shift = word(table);
  // Each type block is an 8-byte header followed by count x 12-byte entries. A zero type word ends
  // the table.
  for (size_t at = table + 2; word(at) != 0 && at < fon.size(); at += 8 + word(at + 2) * 12) {
    if (word(at) == 0x8008) {
      // Offset and length are in units of 1 << shift bytes.
      const size_t offset = word(at + 8) << shift, length = word(at + 10) << shift;
      return offset + length <= fon.size() ? fon.substr(offset, length) : "";
    }
  }
  return "";
}

TEST(FreeTypeReading, ABareFntReadsLikeTheLibraryItCameFrom) {
  const std::string fon = kWine + "coure.fon";
  if (!fs::exists(fon)) GTEST_SKIP() << fon << " (fonts-wine) is not installed";
  const std::string fnt = WorkDir() + "/coure.fnt";
  WriteText(fnt, FirstFnt(ReadText(fon)));
  EXPECT_EQ(DetectForeignFormat(fnt), ForeignFormat::WinFnt);
  std::unique_ptr<Result<ImportedFont>> bare(
      new Result<ImportedFont>(ReadForeignFont(fnt, kMaxGridSize, kMaxGridSize)));
  ASSERT_TRUE(*bare) << bare->message();
  std::unique_ptr<Result<ImportedFont>> library(
      new Result<ImportedFont>(ReadForeignFont(fon, kMaxGridSize, kMaxGridSize)));
  ASSERT_TRUE(*library) << library->message();
  // Properties and ink of 32..126 must match what the whole library gives for its first font.
  EXPECT_EQ((*bare)->properties, (*library)->properties);
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(InkOf((*bare)->font.GlyphTable[code], (*bare)->properties.baseline),
              InkOf((*library)->font.GlyphTable[code], (*library)->properties.baseline))
        << GlyphName(code);
  }
}

TEST(Detection, JudgesByContentNotByName) {
  const std::string dir = WorkDir();
  const auto detect = [&](const std::string& bytes) {
    // The extension hints at no format; only the bytes decide.
    const std::string path = dir + "/sniff.zvk";
    WriteText(path, bytes);
    return DetectForeignFormat(path);
  };
  EXPECT_EQ(detect("STARTFONT 2.1\n"), ForeignFormat::Bdf);
  EXPECT_EQ(detect(std::string("\1fcp\0\0\0\0", 8)), ForeignFormat::Pcf);
  EXPECT_EQ(detect(std::string("\x36\x04\x00\x08", 4)), ForeignFormat::Psf);
  EXPECT_EQ(detect(std::string("\x72\xb5\x4a\x86\0\0\0\0", 8)), ForeignFormat::Psf);
  EXPECT_EQ(detect("\x89PNG\r\n\x1a\n...."), ForeignFormat::PngSheet);
  // Four bytes are too short for FNT, even starting like one.
  EXPECT_EQ(detect(std::string("\x02\x00\x00\x00", 4)), std::nullopt);  // too short for FNT
  EXPECT_EQ(detect("MZ not a font library at all, just some bytes that are long enough...."),
            std::nullopt);
  // Zero bytes match no format.
  EXPECT_EQ(detect(std::string(200, '\0')), std::nullopt);

  // Compressed: the content decides between PCF and PSF.
  for (const auto& [content, expected] :
       std::vector<std::pair<std::string, std::optional<ForeignFormat>>>{
           {std::string("\1fcp\0\0\0\0", 8), ForeignFormat::Pcf},
           {std::string("\x72\xb5\x4a\x86\0\0\0\0", 8), ForeignFormat::Psf},
           {"STARTFONT 2.1\n", std::nullopt}}) {
    // Content is compressed with gzip: PCF and PSF are found inside, but compressed BDF is not
    // detected.
    WriteText(dir + "/inner", content);
    ASSERT_EQ(
        RunCommand("gzip -c " + Quote(dir + "/inner") + " > " + Quote(dir + "/inner.gz")).exit, 0);
    fs::copy_file(dir + "/inner.gz", dir + "/sniff.bin", fs::copy_options::overwrite_existing);
    EXPECT_EQ(DetectForeignFormat(dir + "/sniff.bin"), expected) << content;
  }

  const std::string fon = kWine + "coure.fon";
  if (fs::exists(fon)) {
    // The .txt name must not hide a FON's content.
    fs::copy_file(fon, dir + "/renamed.txt", fs::copy_options::overwrite_existing);
    EXPECT_EQ(DetectForeignFormat(dir + "/renamed.txt"), ForeignFormat::WinFnt);
    // Through a symbolic link too.
    fs::remove(dir + "/link");
    // The link is followed to the file it names.
    fs::create_symlink(dir + "/renamed.txt", dir + "/link");
    EXPECT_EQ(DetectForeignFormat(dir + "/link"), ForeignFormat::WinFnt);
  }
}

}  // namespace
}  // namespace vz::test
