// OTB and pixel TTF export, checked by the programs that read these files:
// FreeType draws every glyph back to our pixels on the baseline, fontTools
// decompiles every table, ots-sanitize accepts the TTF, fontconfig names the
// family and the strike. A pixel-art fixture covers the outline cases (holes,
// rings in rings, pixels touching at a corner, ink below the baseline, empty
// glyphs, widths across byte boundaries); a real misc-fixed PCF covers a whole
// font.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/encoders.h"
#include "formats/format_registry.h"
#include "formats/sfnt_formats.h"
#include "model/blank_font.h"
#include "model/cp1252.h"
#include "model/zvk_view.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Read twice in this file: through FreeType into ZVK cells by RealFont, and through the registry
// by ReadRealFonts.
constexpr char kRealFont[] = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

// ---- Fonts to export ----

struct TestFont {
  std::string name;
  // The font is held by unique_ptr, so TestFont can be moved but not copied. PixelFixture returns
  // it by value and the suite setup move-constructs from that.
  std::unique_ptr<FontModel> font = std::make_unique<FontModel>();
  FontProperties properties;
};

// Rows top first; the glyph's record is as high as the rows given and sits on
// the cell's bottom.
void Draw(FontModel& font, int code, int width, const std::vector<std::string>& rows) {
  // The record is reset first, so bits from an earlier drawing of the same code cannot stay
  // behind.
  GlyphRecord& glyph = font.GlyphTable[code];
  glyph = GlyphRecord{};
  glyph.width = width;
  glyph.height = static_cast<int>(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int x = 0; x < width; ++x) {
      // Pixel x of row r is at byte r * RowBytes + x / 8, left pixel in the top bit. For example x
      // = 9 goes to byte 1 with mask 0x40. Each row string must have at least width characters.
      if (rows[r][x] == '#') glyph.bitmap[r * glyph.RowBytes() + x / 8] |= 0x80 >> (x % 8);
    }
  }
}

// Baseline 3: the last three rows of a 12-row glyph are below it.
TestFont PixelFixture() {
  TestFont t;
  t.name = "fixture";
  // A 256-code blank font, so codes 0x80 and 0x81 exist alongside ASCII.
  MakeBlankFont(256, *t.font);
  t.properties.family = "Pixel Test";
  t.properties.baseline = 3;
  FontModel& f = *t.font;
  Draw(f, ' ', 5, {"....."});
  // Twelve rows, the tallest record, which makes CellHeight 12 for the fixture; with baseline 3
  // the ascent is 9.
  Draw(f, '|', 1, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"});
  // Ten rows on the cell's bottom: the last three lie below the baseline and are blank, so the dot
  // and stem sit above it.
  Draw(f, 'i', 5,
       {"..#..", ".....", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", ".....", "....."});
  Draw(f, 'O', 7,
       {".#####.", "##...##", "#.....#", "#.....#", "#.....#", "##...##", ".#####.", ".......",
        ".......", "......."});
  Draw(f, 'x', 8,
       {"#.....#.", ".#...#..", "..#.#...", "...#....", "..#.#...", ".#...#..", "#.....#.",
        "........", "........", "........"});
  // All twelve rows: the descender occupies the last three, which are below the baseline (y = -1
  // to -3 in OurInk).
  Draw(f, 'g', 9,
       {".........", ".........", ".........", "..#####..", ".#.....#.", ".#.....#.", ".#.....#.",
        "..######.", ".......#.", ".......#.", ".#.....#.", "..#####.."});
  // Pixels meeting only at corners, one ring of them around a clear pixel.
  Draw(f, '#', 7,
       {"#.#....", ".#.#...", "#.#....", ".#.#...", ".......", "....#..", "...#.#.", "....#..",
        ".......", ".......", "......."});
  Draw(f, 'M', 16,
       {"##............##", "###..........###", "#.##........##.#", "#..##......##..#",
        "#...##....##...#", "#....######....#", "#...............#", "#..............#",
        "#..............#", "................", "................", "................"});
  // A ring in a ring with a dot in the middle, across the second byte boundary.
  Draw(f, '@', 17,
       {"#################", "#...............#", "#.#############.#", "#.#...........#.#",
        "#.#.....#.....#.#", "#.#...........#.#", "#.#############.#", "#...............#",
        "#################", ".................", "................#", "................."});
  // Code 0x80 has a Windows-1252 character, so this glyph is exported through the character map
  // above ASCII.
  Draw(f, 0x80, 6,
       {"..###.", ".#....", "####..", ".#....", "####..", ".#....", "..###.", "......", "......",
        "......"});
  // No Windows-1252 character: left out of the font.
  Draw(f, 0x81, 4, {"####", "####"});
  return t;
}

// The misc-fixed 6x13 PCF as FreeType reads it, on our cells.
std::unique_ptr<TestFont> RealFont(std::string& why) {
  // Each glyph is rendered in mono by FreeType and copied into a cell of ascent + descent rows. On
  // failure the reason goes into why and the comma expressions return null.
  FT_Library library;
  if (FT_Init_FreeType(&library)) return why = "FreeType does not start", nullptr;
  std::unique_ptr<TestFont> t = std::make_unique<TestFont>();
  FT_Face face;
  if (FT_New_Face(library, kRealFont, 0, &face)) {
    FT_Done_FreeType(library);
    return why = std::string(kRealFont) + " is missing (xfonts-base)", nullptr;
  }
  // The first fixed size of the PCF is selected; size metrics are 26.6 fixed point, so >> 6 gives
  // whole pixels.
  FT_Select_Size(face, 0);
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  // FreeType's descender is negative, so it is negated to give rows below the baseline.
  const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
  const int cellHeight = ascent + descent;
  t->name = "6x13";
  t->properties.family = "Fixed 6x13";
  t->properties.baseline = descent;
  t->font->SetRange(256);
  for (int code = 0; code < 256; ++code) {
    GlyphRecord& glyph = t->font->GlyphTable[code];
    glyph = GlyphRecord{};
    const std::optional<char32_t> ch = Cp1252Character(static_cast<uint8_t>(code));
    // Codes without a Windows-1252 character, or absent from the face, keep a zero-width record,
    // so ExportedCodes leaves them out.
    if (!ch || FT_Get_Char_Index(face, *ch) == 0) continue;
    if (FT_Load_Char(face, *ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
    const FT_GlyphSlot slot = face->glyph;
    glyph.width = static_cast<int>(slot->advance.x >> 6);
    glyph.height = cellHeight;
    for (unsigned by = 0; by < slot->bitmap.rows; ++by) {
      for (unsigned bx = 0; bx < slot->bitmap.width; ++bx) {
        if (!(slot->bitmap.buffer[by * slot->bitmap.pitch + bx / 8] & (0x80 >> (bx % 8)))) continue;
        const int x = slot->bitmap_left + static_cast<int>(bx);
        // bitmap_top counts rows above the baseline to the bitmap's top. With ascent 10 and
        // bitmap_top 8, bitmap row 0 lands on cell row 2.
        const int row = ascent - slot->bitmap_top + static_cast<int>(by);
        // Ink outside the advance or the cell is dropped, so the record never writes past its
        // width or height.
        if (x < 0 || x >= glyph.width || row < 0 || row >= cellHeight) continue;
        glyph.bitmap[row * glyph.RowBytes() + x / 8] |= 0x80 >> (x % 8);
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return t;
}

// ---- Glyphs as pixels on the baseline ----

// Set pixels with y = 0 the first row above the baseline, and the advance.
struct Ink {
  int advance = 0;
  std::set<std::pair<int, int>> pixels;  // (x, y)
};

// Converts a record to baseline coordinates: y = height - 1 - row - baseline. In a 12-row glyph
// with baseline 3, row 8 gives y = 0 and row 11 gives y = -3.
Ink OurInk(const TestFont& t, int code) {
  const GlyphRecord& glyph = t.font->GlyphTable[code];
  Ink ink;
  ink.advance = glyph.width;
  for (int row = 0; row < glyph.height; ++row) {
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.bitmap[row * glyph.RowBytes() + x / 8] & (0x80 >> (x % 8))) {
        ink.pixels.insert({x, glyph.height - 1 - row - t.properties.baseline});
      }
    }
  }
  return ink;
}

Ink SlotInk(FT_GlyphSlot slot) {
  Ink ink;
  // The advance is 26.6 fixed point, rounded to the nearest pixel by adding 32 before the shift:
  // 480 (7.5 px) becomes 8.
  ink.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bitmap = slot->bitmap;
  // The bit test below reads one bit per pixel, so only a mono bitmap can be compared.
  EXPECT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
  for (unsigned by = 0; by < bitmap.rows; ++by) {
    for (unsigned bx = 0; bx < bitmap.width; ++bx) {
      if (bitmap.buffer[by * bitmap.pitch + bx / 8] & (0x80 >> (bx % 8))) {
        // The top bitmap row is bitmap_top - 1, so a row resting on the baseline gets y = 0, as in
        // OurInk.
        ink.pixels.insert({slot->bitmap_left + static_cast<int>(bx),
                           slot->bitmap_top - 1 - static_cast<int>(by)});
      }
    }
  }
  return ink;
}

// Rows from the top, each labelled with its y; the advance marked by '|'.
std::string Picture(const Ink& ink) {
  // The box always spans the origin to the advance and the row just above the baseline, then
  // widens to cover every pixel.
  int xMin = 0, xMax = ink.advance, yMin = 0, yMax = 1;
  for (const auto& [x, y] : ink.pixels) {
    xMin = std::min(xMin, x), xMax = std::max(xMax, x + 1);
    yMin = std::min(yMin, y), yMax = std::max(yMax, y + 1);
  }
  std::ostringstream out;
  out << "advance " << ink.advance << ", x from " << xMin << "\n";
  for (int y = yMax - 1; y >= yMin; --y) {
    // Non-negative labels get a leading space so they line up with the minus sign of negative
    // rows; the baseline row is marked with " _".
    out << (y < 0 ? "" : " ") << y << (y == 0 ? " _" : "  ");
    for (int x = xMin; x < xMax; ++x) {
      // A '|' follows the last column inside the advance, so the advance and any ink beyond it can
      // be seen.
      out << (ink.pixels.count({x, y}) ? '#' : '.') << (x + 1 == ink.advance ? "|" : "");
    }
    out << "\n";
  }
  return out.str();
}

// ---- Files and programs ----

fs::path WorkDir() {
  // Created on demand but never cleared; later writes to the same name overwrite the earlier file.
  const fs::path dir = fs::path(VUZ_TEST_WORK_DIR) / "sfnt";
  fs::create_directories(dir);
  return dir;
}

std::string WriteFile(const std::string& name, const Bytes& bytes) {
  const fs::path path = WorkDir() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// Checks each PATH directory in turn, using "/usr/bin:/bin" when PATH is unset, and returns the
// first executable match or "" if none.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and error together
};

ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  // The command runs through the shell with standard error sent into the pipe, so output holds
  // both streams in order.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  // A program killed by a signal, or a pipe that never opened, leaves status at -1, which is never
  // 0.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// The system's python3 with fontTools (python3-fonttools), or "" when missing.
std::string FontToolsPython() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    // A candidate counts only if it can import fontTools.ttx; the absolute path is tried before
    // the one found through PATH.
    if (RunCommand(std::string(python) + " -c 'import fontTools.ttx'").status == 0) return python;
  }
  return "";
}

// Every table's checksum, and the values fontTools recomputes from the
// glyphs: maxp's counts, each glyph's box, hmtx's side bearings, head's box.
const std::string kFontToolsChecks = VUZ_TEST_DATA_DIR "/sfnt/fonttools_checks.py";

// ---- FreeType ----

struct FreeType {
  // Owns one library and at most one face; the face is released before the library.
  // FT_New_Memory_Face reads from the caller's buffer, so the bytes must outlive this object.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeType() { FT_Init_FreeType(&library); }
  ~FreeType() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  bool Open(const Bytes& bytes) {
    return FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                              &face) == 0;
  }
};

enum class Kind { Otb, Ttf };

Result<Bytes> Encode(Kind kind, const TestFont& t) {
  return kind == Kind::Otb ? EncodeOtb(*t.font, t.properties) : EncodeTtf(*t.font, t.properties);
}

// The codes we export: a character and a width.
std::vector<int> ExportedCodes(const TestFont& t) {
  std::vector<int> codes;
  for (int code = t.font->FirstChar; code <= t.font->LastChar; ++code) {
    if (Cp1252Character(static_cast<uint8_t>(code)) && t.font->GlyphTable[code].width > 0) {
      codes.push_back(code);
    }
  }
  return codes;
}

// The tallest record in the range, taken as the font's pixel size: 12 for the fixture.
int CellHeight(const TestFont& t) {
  int height = 0;
  for (int code = t.font->FirstChar; code <= t.font->LastChar; ++code) {
    height = std::max(height, t.font->GlyphTable[code].height);
  }
  return height;
}

// Each test runs once for OTB and once for TTF. The fonts are built once per suite; real_ stays
// null when the PCF is missing, with the reason kept in realMissing_.
class SfntExportTest : public ::testing::TestWithParam<Kind> {
 protected:
  static void SetUpTestSuite() {
    fixture_ = new TestFont(PixelFixture());
    real_ = RealFont(realMissing_).release();
  }
  static void TearDownTestSuite() {
    delete fixture_;
    delete real_;
  }
  std::vector<const TestFont*> Fonts() {
    // Every call prints the reason, so each test that runs without the real font says so.
    if (!real_) std::cout << "Without the real font: " << realMissing_ << "\n";
    if (real_) return {fixture_, real_};
    return {fixture_};
  }
  Kind kind() const { return GetParam(); }
  const char* Extension() const { return kind() == Kind::Otb ? ".otb" : ".ttf"; }

  static TestFont* fixture_;
  static TestFont* real_;
  static std::string realMissing_;
};
TestFont* SfntExportTest::fixture_ = nullptr;
TestFont* SfntExportTest::real_ = nullptr;
std::string SfntExportTest::realMissing_;

// Our glyph drawn `scale` times as large: each pixel a scale x scale block.
Ink Scaled(const Ink& ink, int scale) {
  // Pixel (x, y) becomes the block from x * s to x * s + s - 1 on each axis. At scale 2, (1, -1)
  // covers x 2 to 3 and y -2 to -1; the advance doubles too.
  Ink big;
  big.advance = ink.advance * scale;
  for (const auto& [x, y] : ink.pixels) {
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) big.pixels.insert({x * scale + dx, y * scale + dy});
    }
  }
  return big;
}

// Every exported glyph as FreeType draws it, against ours `scale` times as large.
void ExpectDrawnAsOurs(FT_Face face, const TestFont& t, int scale, FT_Int32 flags) {
  for (int code : ExportedCodes(t)) {
    const char32_t ch = *Cp1252Character(static_cast<uint8_t>(code));
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    ASSERT_NE(index, 0u) << "code " << code;
    // ASSERT stops at the first code that is unmapped or fails to load or render; a pixel mismatch
    // is only reported and the loop goes on.
    ASSERT_EQ(FT_Load_Glyph(face, index, flags), 0) << "code " << code;
    ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), 0) << "code " << code;
    const Ink ours = Scaled(OurInk(t, code), scale);
    const Ink drawn = SlotInk(face->glyph);
    EXPECT_TRUE(ours.advance == drawn.advance && ours.pixels == drawn.pixels)
        << "code " << code << "\nours: " << Picture(ours) << "FreeType: " << Picture(drawn);
  }
}

// The strike of the OTB; the TTF at its design size and twice that, both
// unhinted and as FreeType hints by default.
TEST_P(SfntExportTest, FreeTypeDrawsEveryGlyphOnTheBaseline) {
  struct Rendering {
    int scale;
    FT_Int32 flags;
  };
  // An OTB has just its one strike at scale 1. A TTF is drawn at the cell height and twice it,
  // each without hinting and with FreeType's default hinting.
  const std::vector<Rendering> renderings =
      kind() == Kind::Otb ? std::vector<Rendering>{{1, FT_LOAD_TARGET_MONO}}
                          : std::vector<Rendering>{{1, FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING},
                                                   {1, FT_LOAD_TARGET_MONO},
                                                   {2, FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING},
                                                   {2, FT_LOAD_TARGET_MONO}};
  for (const TestFont* t : Fonts()) {
    const Result<Bytes> bytes = Encode(kind(), *t);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    EXPECT_STREQ(ft.face->family_name, t->properties.family.c_str());
    const int pixelSize = CellHeight(*t);
    for (const Rendering& r : renderings) {
      SCOPED_TRACE(t->name + " at " + std::to_string(r.scale * pixelSize) + " pixels" +
                   (r.flags & FT_LOAD_NO_HINTING ? ", unhinted" : ""));
      if (kind() == Kind::Otb) {
        EXPECT_FALSE(FT_IS_SCALABLE(ft.face));
        ASSERT_EQ(ft.face->num_fixed_sizes, 1);
        // y_ppem is 26.6 fixed point, so a 12-pixel strike reads 768.
        EXPECT_EQ(ft.face->available_sizes[0].y_ppem, pixelSize * 64);
        ASSERT_EQ(FT_Select_Size(ft.face, 0), 0);
      } else {
        ASSERT_TRUE(FT_IS_SCALABLE(ft.face));
        ASSERT_EQ(FT_Set_Pixel_Sizes(ft.face, 0, r.scale * pixelSize), 0);
      }
      // Rows above the baseline: 12 - 3 = 9 for the fixture, so the ascender is 9 * 64 at scale 1
      // and 18 * 64 at scale 2.
      const int ascent = pixelSize - t->properties.baseline;
      EXPECT_EQ(ft.face->size->metrics.ascender, r.scale * ascent * 64);
      EXPECT_EQ(ft.face->size->metrics.descender, -r.scale * t->properties.baseline * 64);

      ExpectDrawnAsOurs(ft.face, *t, r.scale, r.flags);
    }
    // Codes without a Windows-1252 character stay out of the map.
    EXPECT_EQ(FT_Get_Char_Index(ft.face, 0x81), 0u);
  }
}

TEST_P(SfntExportTest, FileSumsToTheMagicAndFontToolsReadsEveryTable) {
  const std::string python = FontToolsPython();
  for (const TestFont* t : Fonts()) {
    SCOPED_TRACE(t->name);
    const Result<Bytes> bytes = Encode(kind(), *t);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    // head's checkSumAdjustment makes the whole file sum to 0xB1B0AFBA.
    ASSERT_EQ(bytes->size() % 4, 0u);
    uint32_t sum = 0;
    // Big-endian words added with unsigned wraparound modulo 2^32.
    for (size_t i = 0; i < bytes->size(); i += 4) {
      sum += uint32_t{(*bytes)[i]} << 24 | uint32_t{(*bytes)[i + 1]} << 16 |
             uint32_t{(*bytes)[i + 2]} << 8 | (*bytes)[i + 3];
    }
    EXPECT_EQ(sum, 0xB1B0AFBAu);

    if (python.empty()) {
      std::cout << "Skipped fontTools checks: python3 with fontTools (python3-fonttools) missing\n";
      continue;
    }
    const std::string path = WriteFile(t->name + Extension(), *bytes);
    // "-l" lists the tables. The full dump goes to /dev/null, so any text left in the output is a
    // warning or an error and fails the test.
    const ProgramRun list = RunCommand(python + " -m fontTools.ttx -l " + path);
    EXPECT_EQ(list.status, 0) << list.output;
    const ProgramRun dump =
        RunCommand(python + " -m fontTools.ttx -q -o - " + path + " >/dev/null");
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_EQ(dump.output, "");
    const ProgramRun check = RunCommand(python + " " + kFontToolsChecks + " " + path);
    EXPECT_EQ(check.status, 0) << check.output;
  }
}

TEST_P(SfntExportTest, FontconfigNamesTheFamilyAndTheStrike) {
  const std::string fcScan = FindProgram("fc-scan");
  if (fcScan.empty()) GTEST_SKIP() << "fc-scan (fontconfig) missing";
  for (const TestFont* t : Fonts()) {
    SCOPED_TRACE(t->name);
    const Result<Bytes> bytes = Encode(kind(), *t);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    const std::string path = WriteFile(t->name + "-fc" + Extension(), *bytes);
    const ProgramRun scan =
        RunCommand(fcScan + " --format '%{family}|%{pixelsize}|%{spacing}|%{outline}\\n' " + path);
    ASSERT_EQ(scan.status, 0) << scan.output;
    // Only the real font is monospaced, so only it gets fontconfig's spacing 100. An OTB reports
    // its strike's pixel size and no outline; a TTF reports no pixel size and an outline.
    const bool mono = t == real_;
    std::string expected = t->properties.family + "|";
    if (kind() == Kind::Otb) {
      expected += std::to_string(CellHeight(*t)) + "|" + (mono ? "100" : "") + "|False\n";
    } else {
      expected += std::string("|") + (mono ? "100" : "") + "|True\n";
    }
    EXPECT_EQ(scan.output, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SfntExportTest, ::testing::Values(Kind::Otb, Kind::Ttf),
                         [](const auto& param) {
                           return param.param == Kind::Otb ? "Otb" : "Ttf";
                         });

// ---- TrueType outlines ----

// Each contour's area, positive for clockwise (y up).
int64_t SignedArea(const FT_Outline& outline, int first, int last) {
  // Shoelace sum of cross products, which is twice the counter-clockwise area, then negated. The
  // clockwise square (0,0), (0,1), (1,1), (1,0) sums to -2 and returns 1.
  int64_t twice = 0;
  for (int i = first; i <= last; ++i) {
    const FT_Vector& a = outline.points[i];
    const FT_Vector& b = outline.points[i == last ? first : i + 1];
    twice += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
  }
  return -twice / 2;
}

TEST(SfntTtfOutlines, TraceThePixelsWithoutOverlapOrSpareCorners) {
  const TestFont t = PixelFixture();
  std::string why;
  const std::unique_ptr<TestFont> real = RealFont(why);
  for (const TestFont* font : std::vector<const TestFont*>{&t, real.get()}) {
    if (!font) continue;
    SCOPED_TRACE(font->name);
    const Result<Bytes> bytes = EncodeTtf(*font->font, font->properties);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    const int em = ft.face->units_per_EM;
    const int pixelSize = CellHeight(*font);
    // The em must be a whole multiple of the cell height, so each pixel is exactly k font units.
    ASSERT_EQ(em % pixelSize, 0);
    const int k = em / pixelSize;
    EXPECT_GE(em, 1024);
    EXPECT_LE(em, 2048);
    EXPECT_EQ(ft.face->ascender, (pixelSize - font->properties.baseline) * k);
    EXPECT_EQ(ft.face->descender, -font->properties.baseline * k);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    EXPECT_EQ(os2->version, 4);
    EXPECT_EQ(os2->sTypoAscender, ft.face->ascender);
    EXPECT_EQ(os2->sTypoDescender, ft.face->descender);
    EXPECT_EQ(os2->fsSelection, 0x00C0);  // regular, typo metrics
    // Only the misc-fixed font is monospaced; the fixture's widths vary.
    EXPECT_EQ(FT_IS_FIXED_WIDTH(ft.face) != 0, font == real.get());

    for (int code : ExportedCodes(*font)) {
      SCOPED_TRACE("code " + std::to_string(code));
      const char32_t ch = *Cp1252Character(static_cast<uint8_t>(code));
      // FT_LOAD_NO_SCALE leaves the outline in font units, so points compare with multiples of k.
      ASSERT_EQ(FT_Load_Char(ft.face, ch, FT_LOAD_NO_SCALE), 0);
      const FT_Outline& outline = ft.face->glyph->outline;
      const Ink ours = OurInk(*font, code);
      EXPECT_EQ(ft.face->glyph->advance.x, ours.advance * k);
      // A glyph with no ink must have no contours at all, not even a degenerate one.
      if (ours.pixels.empty()) {
        EXPECT_EQ(outline.n_contours, 0);
        continue;
      }
      EXPECT_EQ(FT_Outline_Get_Orientation(const_cast<FT_Outline*>(&outline)),
                FT_ORIENTATION_TRUETYPE);
      int64_t area = 0;
      int first = 0;
      for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        const int n = last - first + 1;
        // A contour needs at least four corners, as a lone pixel's square has.
        ASSERT_GE(n, 4);
        // at() wraps past the last point to the contour's first, so the checks for the final two
        // points look at its start.
        const auto at = [&](int i) { return outline.points[first + (i - first) % n]; };
        for (int i = first; i <= last; ++i) {
          const FT_Vector a = at(i), b = at(i + 1), after = at(i + 2);
          // Every point is on the curve: the outline is straight lines only.
          EXPECT_TRUE(FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON);
          EXPECT_TRUE(a.x % k == 0 && a.y % k == 0);
          // Every segment is a straight pixel edge of non-zero length, and
          // the next one turns: a horizontal follows a vertical.
          EXPECT_TRUE((a.x == b.x) != (a.y == b.y)) << "point " << i;
          EXPECT_TRUE((a.x == b.x) != (b.x == after.x)) << "point " << i;
        }
        // Holes wind the other way and subtract. A ring of 8 pixels around a clear one gives 9k²
        // for the outer loop minus k² for the hole.
        area += SignedArea(outline, first, last);
        first = last + 1;
      }
      // Loops that overlapped, or ran the wrong way, would not add up to the ink.
      EXPECT_EQ(area, static_cast<int64_t>(ours.pixels.size()) * k * k) << Picture(ours);
    }
  }
}

TEST(SfntTtfOutlines, ContourCountsFollowConnectedLoops) {
  // Four pixels meeting at corners around a clear one: four loops, not one
  // that crosses itself; a ring: an outer loop and a hole.
  const struct {
    std::vector<std::string> rows;
    int contours;
  } kCases[] = {
      {{".#.", "#.#", ".#."}, 4},
      {{"###", "#.#", "###"}, 2},
      {{"##.", "..#"}, 2},
      {{"#.#", "###"}, 1},
  };
  for (const auto& c : kCases) {
    // A TestFont with default properties: empty family and the default baseline.
    TestFont t;
    MakeBlankFont(96, *t.font);
    Draw(*t.font, 'A', 3, c.rows);
    const Result<Bytes> bytes = EncodeTtf(*t.font, t.properties);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    ASSERT_EQ(FT_Load_Char(ft.face, 'A', FT_LOAD_NO_SCALE), 0);
    EXPECT_EQ(ft.face->glyph->outline.n_contours, c.contours) << Picture(OurInk(t, 'A'));
  }
}

TEST(SfntTtfOutlines, OtsSanitizeAcceptsTheFonts) {
  const std::string ots = FindProgram("ots-sanitize");
  if (ots.empty()) GTEST_SKIP() << "ots-sanitize (opentype-sanitizer) missing";
  std::string why;
  const std::unique_ptr<TestFont> real = RealFont(why);
  const TestFont fixture = PixelFixture();
  for (const TestFont* t : std::vector<const TestFont*>{&fixture, real.get()}) {
    if (!t) continue;
    const Result<Bytes> bytes = EncodeTtf(*t->font, t->properties);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    const std::string path = WriteFile(t->name + "-ots.ttf", *bytes);
    // ots-sanitize writes its sanitized copy beside the input; only its exit status is checked.
    const ProgramRun run = RunCommand(ots + " " + path + " " + path + ".out");
    EXPECT_EQ(run.status, 0) << t->name << ": " << run.output;
  }
}

TEST(SfntTtfOutlines, LargeGlyphDataTakesLongOffsets) {
  // Speckled 64 x 64 glyphs: far more than the 128 KB short offsets reach.
  TestFont t;
  t.name = "speckled";
  MakeBlankFont(256, *t.font);
  // A fixed seed keeps the glyph data the same on every run. Each byte is the AND of two shifted
  // copies of the state, so about a quarter of the bits are set.
  uint32_t seed = 12345;
  for (int code = 0; code < 256; ++code) {
    GlyphRecord& glyph = t.font->GlyphTable[code];
    glyph.width = glyph.height = 64;
    for (int i = 0; i < glyph.RowBytes() * glyph.height; ++i) {
      seed = seed * 1103515245 + 12345;
      glyph.bitmap[i] = static_cast<uint8_t>(seed >> 16 & seed >> 20);
    }
  }
  const Result<Bytes> bytes = EncodeTtf(*t.font, t.properties);
  ASSERT_TRUE(bytes.ok()) << bytes.message();
  FreeType ft;
  ASSERT_TRUE(ft.Open(*bytes));
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_HEAD));
  ASSERT_NE(head, nullptr);
  // Index_To_Loc_Format 1 means long loca offsets; short offsets store half the offset in 16 bits
  // and stop at 128 KB.
  EXPECT_EQ(head->Index_To_Loc_Format, 1);
  // Every record is 64 rows, so CellHeight is 64 and that is the design size drawn.
  ASSERT_EQ(FT_Set_Pixel_Sizes(ft.face, 0, 64), 0);
  ExpectDrawnAsOurs(ft.face, t, 1, FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING);
}

// ---- Names and refusals ----

TEST(SfntNames, FamilyIsDecodedAndPostScriptNameIsPlainAscii) {
  const struct {
    std::string family, shown, postScript;
  } kCases[] = {
      {"", "VUZeviv Font", "VUZevivFont-Regular"},
      {"  Pixel\tSans ", "PixelSans", "PixelSans-Regular"},
      {"Sch\xC3\xB6n (Bold)", "Sch\xC3\xB6n (Bold)", "SchnBold-Regular"},
      {"Sch\xF6n", "Sch\xC3\xB6n", "Schn-Regular"},  // not UTF-8: Windows-1252
  };
  for (const auto& c : kCases) {
    TestFont t;
    MakeBlankFont(96, *t.font);
    t.properties.family = c.family;
    const Result<Bytes> bytes = EncodeTtf(*t.font, t.properties);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    FT_SfntName name;
    std::string family;
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(ft.face); ++i) {
      ASSERT_EQ(FT_Get_Sfnt_Name(ft.face, i, &name), 0);
      // Every name record, not only the family, must be on the Microsoft platform.
      EXPECT_EQ(name.platform_id, TT_PLATFORM_MICROSOFT);
      if (name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
      // UTF-16BE to UTF-8, enough for these cases.
      for (FT_UInt j = 0; j + 1 < name.string_len; j += 2) {
        const unsigned u = name.string[j] << 8 | name.string[j + 1];
        if (u < 0x80) {
          family += static_cast<char>(u);
        } else {
          family += static_cast<char>(0xC0 | u >> 6);
          family += static_cast<char>(0x80 | (u & 0x3F));
        }
      }
    }
    EXPECT_EQ(family, c.shown);
    EXPECT_STREQ(FT_Get_Postscript_Name(ft.face), c.postScript.c_str());
  }
}

TEST(SfntRefusals, FontsTheFormatCannotHoldAreRefusedWithAReason) {
  // 240 x 240 pixels meeting only at corners: 115,200 outline points.
  TestFont checkers;
  MakeBlankFont(96, *checkers.font);
  GlyphRecord& glyph = checkers.font->GlyphTable['A'];
  glyph.width = glyph.height = kMaxGridSize;
  for (int row = 0; row < kMaxGridSize; ++row) {
    for (int x = row % 2; x < kMaxGridSize; x += 2) {
      glyph.bitmap[row * glyph.RowBytes() + x / 8] |= 0x80 >> (x % 8);
    }
  }
  const Result<Bytes> ttf = EncodeTtf(*checkers.font, checkers.properties);
  ASSERT_FALSE(ttf.ok());
  EXPECT_NE(ttf.message().find("code 65 needs 115200 outline points"), std::string::npos)
      << ttf.message();

  // A strike's metrics are bytes: 240 rows above the baseline do not fit.
  const Result<Bytes> otb = EncodeOtb(*checkers.font, checkers.properties);
  ASSERT_FALSE(otb.ok());
  EXPECT_NE(otb.message().find("240 rows above"), std::string::npos) << otb.message();
  // Baseline 120 leaves 120 rows above and 120 below, both within a signed byte.
  checkers.properties.baseline = 120;
  EXPECT_TRUE(EncodeOtb(*checkers.font, checkers.properties).ok());
}

// ---- Fonts of the model, from real Debian fonts ----

constexpr char kConsoleFont[] = "/usr/share/consolefonts/CyrKoi-Fixed16.psf.gz";
constexpr char kBoldFont[] = "/usr/share/fonts/X11/75dpi/courB18-ISO8859-1.pcf.gz";
constexpr char kJisFont[] = "/usr/share/fonts/X11/misc/7x14-JISX0201.1976-0.pcf.gz";
constexpr char kTerminusOtb[] = "/usr/share/fonts/opentype/terminus/terminus-bold.otb";

struct RealModelFont {
  std::string name;
  BitmapFont font;
};

// The fonts of the list that are installed, read as the registry reads them.
std::vector<RealModelFont> ReadRealFonts(std::vector<std::string> paths) {
  std::vector<RealModelFont> fonts;
  for (const std::string& path : paths) {
    if (!fs::exists(path)) {
      std::cout << "Skipped " << path << ": not installed\n";
      continue;
    }
    Result<BitmapFont> font = ReadFont(path);
    EXPECT_TRUE(font.ok()) << font.message();
    if (font) fonts.push_back({fs::path(path).filename().string(), std::move(*font)});
  }
  return fonts;
}

// The font's pixel size when it has one, otherwise ascent plus descent, taken as the em in pixels.
int EmPixels(const BitmapFont& font) {
  return font.pixelSize > 0 ? font.pixelSize : font.ascent + font.descent;
}

// A glyph's ink from its origin, `scale` times as large.
Ink ModelInk(const Glyph& glyph, int scale) {
  Ink ink;
  ink.advance = glyph.advance;
  const Bitmap& b = glyph.bitmap;
  for (int row = 0; row < b.height; ++row) {
    for (int x = 0; x < b.width; ++x) {
      if (b.Ink(x, row)) ink.pixels.insert({glyph.xOffset + x, glyph.yOffset + b.height - 1 - row});
    }
  }
  return Scaled(ink, scale);
}

// How many glyphs FreeType draws otherwise than ours, with these load flags,
// at `scale` times the design size. Glyph i + 1 of the file is the font's glyph i.
int GlyphsDrawnOtherwise(const Bytes& ttf, const BitmapFont& font, int scale, FT_Int32 flags,
                         std::string& first) {
  // Glyph index i + 1 is compared with model glyph i. A face that fails to open returns -1, and a
  // load or render failure counts as a difference.
  FreeType ft;
  EXPECT_TRUE(ft.Open(ttf));
  if (!ft.face) return -1;
  EXPECT_EQ(FT_Set_Pixel_Sizes(ft.face, 0, EmPixels(font) * scale), 0);
  int differ = 0;
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const FT_UInt index = static_cast<FT_UInt>(i + 1);
    if (FT_Load_Glyph(ft.face, index, flags) != 0 ||
        FT_Render_Glyph(ft.face->glyph, FT_RENDER_MODE_MONO) != 0) {
      ++differ;
      continue;
    }
    const Ink ours = ModelInk(font.glyphs[i], scale);
    const Ink drawn = SlotInk(ft.face->glyph);
    if (ours.pixels == drawn.pixels && ours.advance == drawn.advance) continue;
    // Only the first differing glyph is drawn into first, so the failure message stays short.
    if (differ++ == 0)
      first =
          "glyph " + std::to_string(i) + "\nours: " + Picture(ours) + "FreeType: " + Picture(drawn);
  }
  return differ;
}

// The file with its prep table renamed away: what we wrote before the prep.
Bytes WithoutPrep(Bytes ttf) {
  // numTables is the big-endian 16-bit value at bytes 4 to 5, and 16-byte table records follow the
  // 12-byte header, tag first. Renaming the tag hides prep and leaves every offset and length in
  // place.
  const uint32_t tables = uint32_t{ttf[4]} << 8 | ttf[5];
  for (uint32_t i = 0; i < tables; ++i) {
    uint8_t* tag = ttf.data() + 12 + 16 * i;
    if (std::memcmp(tag, "prep", 4) == 0) std::memcpy(tag, "xrep", 4);
  }
  return ttf;
}

TEST(SfntFromRealFonts, FreeTypeDrawsOurPixelsHintedAndUnhintedAtTheSizeAndTwice) {
  // Every glyph of three real fonts must match exactly at both sizes under four load flag sets,
  // hinted and not.
  for (const RealModelFont& real : ReadRealFonts({kConsoleFont, kRealFont, kBoldFont})) {
    SCOPED_TRACE(real.name);
    const Result<Bytes> ttf = WriteTtf(real.font);
    ASSERT_TRUE(ttf.ok()) << ttf.message();
    for (const int scale : {1, 2}) {
      for (const FT_Int32 flags :
           std::vector<FT_Int32>{FT_LOAD_DEFAULT, FT_LOAD_NO_HINTING, FT_Int32{FT_LOAD_TARGET_MONO},
                                 FT_Int32{FT_LOAD_TARGET_LIGHT}}) {
        std::string first;
        EXPECT_EQ(GlyphsDrawnOtherwise(*ttf, real.font, scale, flags, first), 0)
            << "scale " << scale << ", flags " << flags << "\n"
            << first;
      }
    }
    // What the autohinter did before the prep, for the record.
    for (const int scale : {1, 2}) {
      for (const auto& [flags, what] :
           {std::pair<FT_Int32, const char*>{FT_LOAD_DEFAULT, "default"},
            {FT_LOAD_TARGET_MONO, "mono"}}) {
        std::string first;
        const int before = GlyphsDrawnOtherwise(WithoutPrep(*ttf), real.font, scale, flags, first);
        std::cout << real.name << " at " << scale * EmPixels(real.font) << " pixels, " << what
                  << " hinting: " << before << " of " << real.font.glyphs.size()
                  << " glyphs drawn otherwise without the prep, 0 with it\n";
      }
    }
  }
}

TEST(SfntFromRealFonts, FontconfigFontToolsAndOtsSeeTheFontAsItIs) {
  const std::string fcScan = FindProgram("fc-scan");
  const std::string ots = FindProgram("ots-sanitize");
  const std::string python = FontToolsPython();
  for (const RealModelFont& real : ReadRealFonts({kConsoleFont, kRealFont, kBoldFont})) {
    for (const bool otb : {true, false}) {
      SCOPED_TRACE(real.name + (otb ? " as OTB" : " as TTF"));
      const Result<Bytes> bytes = otb ? WriteOtb(real.font) : WriteTtf(real.font);
      ASSERT_TRUE(bytes.ok()) << bytes.message();
      const std::string path = WriteFile(real.name + (otb ? ".otb" : ".ttf"), *bytes);
      if (!fcScan.empty()) {
        const ProgramRun scan = RunCommand(
            fcScan + " --format '%{family[0]}|%{pixelsize}|%{spacing}|%{weight}|%{slant}\\n' " +
            path);
        // A weight of "Bold" maps to fontconfig weight 200, anything else to 80. Spacing other
        // than "P" counts as monospaced, 100. Pixel size is expected only for the OTB.
        const bool bold = real.font.weight == "Bold";
        const bool mono = real.font.spacing != "P";
        const std::string expected = real.font.family + "|" +
                                     (otb ? std::to_string(EmPixels(real.font)) : "") + "|" +
                                     (mono ? "100" : "") + "|" + (bold ? "200" : "80") + "|0\n";
        EXPECT_EQ(scan.output, expected);
      }
      if (!python.empty()) {
        const ProgramRun check = RunCommand(python + " " + kFontToolsChecks + " " + path);
        EXPECT_EQ(check.status, 0) << check.output;
        // The line metrics are the font's, not its tallest glyph's.
        const ProgramRun metrics = RunCommand(
            python +
            " -c 'import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
            "h = f[\"hhea\"]; u = f[\"head\"].unitsPerEm; "
            "print(h.ascent * " +
            std::to_string(EmPixels(real.font)) +
            " // u, "
            "-h.descent * " +
            std::to_string(EmPixels(real.font)) +
            " // u, "
            "f[\"post\"].isFixedPitch)' " +
            path);
        EXPECT_EQ(metrics.output, std::to_string(real.font.ascent) + " " +
                                      std::to_string(real.font.descent) + " " +
                                      (real.font.spacing != "P" ? "1" : "0") + "\n");
      }
      // ots-sanitize is run on the TTFs only.
      if (!ots.empty() && !otb) {
        const ProgramRun run = RunCommand(ots + " " + path + " " + path + ".out");
        EXPECT_EQ(run.status, 0) << run.output;
      }
    }
  }
}

// Code points compared as sets: the cmap lists them in code order, once each
// (a console font's table may name a character twice for one glyph).
std::vector<char32_t> Sorted(std::vector<char32_t> points) {
  // Sorting and removing duplicates makes two lists equal when they name the same characters in
  // any order.
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

TEST(SfntFromRealFonts, OtbWrittenAndReadBackKeepsEveryGlyph) {
  // The installed Terminus OTB is read, written again and read back, so the OTB reader feeds the
  // writer too.
  for (const RealModelFont& real :
       ReadRealFonts({kConsoleFont, kRealFont, kBoldFont, kTerminusOtb})) {
    SCOPED_TRACE(real.name);
    const Result<Bytes> bytes = WriteOtb(real.font);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    const Result<BitmapFont> back = ParseOtb(*bytes, real.name);
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(CheckFont(*back), "");
    const BitmapFont& a = real.font;
    const BitmapFont& b = *back;
    EXPECT_EQ(b.ascent, a.ascent);
    EXPECT_EQ(b.descent, a.descent);
    // The read-back strike size must equal the em in pixels the writer used, even when the source
    // font had no pixel size.
    EXPECT_EQ(b.pixelSize, EmPixels(a));
    EXPECT_EQ(b.family, a.family);
    // Only whether the font is bold is compared, because the reader may name other weights
    // differently, as an empty weight coming back as "Medium" shows below.
    EXPECT_EQ(b.weight == "Bold", a.weight == "Bold");
    ASSERT_EQ(b.glyphs.size(), a.glyphs.size());
    size_t same = 0;
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
      const Glyph& ga = a.glyphs[i];
      const Glyph& gb = b.glyphs[i];
      const bool equal = ga.bitmap == gb.bitmap && ga.xOffset == gb.xOffset &&
                         ga.yOffset == gb.yOffset && ga.advance == gb.advance &&
                         Sorted({ga.codePoints.begin(), ga.codePoints.end()}) ==
                             Sorted({gb.codePoints.begin(), gb.codePoints.end()}) &&
                         ga.name == gb.name;
      EXPECT_TRUE(equal) << "glyph " << i << " (" << ga.name << "): " << gb.name << ", "
                         << ga.codePoints.size() << " characters, " << gb.codePoints.size()
                         << " back; advance " << ga.advance << ", " << gb.advance;
      // Any difference already fails through EXPECT; the count is printed as a summary.
      same += equal;
    }
    std::cout << real.name << ": " << same << " of " << a.glyphs.size()
              << " glyphs the same after OTB and back\n";
  }
}

TEST(SfntCharsets, GlyphsAreMappedThroughTheirCharsetOrLeftUnmapped) {
  // A font in ISO 8859-5 that gives no characters: mapped through the charset.
  BitmapFont cyrillic;
  // The glyphs give encodings but no code points, so the character map comes from the ISO 8859-5
  // charset.
  cyrillic.charsetRegistry = "ISO8859";
  cyrillic.charsetEncoding = "5";
  cyrillic.ascent = 2;
  for (const int code : {0x41, 0xB0}) {
    Glyph g;
    g.encoding = code;
    g.advance = 3;
    g.bitmap = Bitmap(2, 2);
    g.bitmap.SetInk(0, 0, true);
    cyrillic.glyphs.push_back(g);
  }
  EXPECT_TRUE(SfntFontLosses(cyrillic).empty());
  for (const bool otb : {true, false}) {
    const Result<Bytes> bytes = otb ? WriteOtb(cyrillic) : WriteTtf(cyrillic);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    // Code 0x41 maps to 'A' as glyph 1. Code 0xB0 maps to U+0410 as glyph 2, not to U+00B0, which
    // stays unmapped.
    EXPECT_EQ(FT_Get_Char_Index(ft.face, 'A'), 1u);
    EXPECT_EQ(FT_Get_Char_Index(ft.face, 0x410), 2u);
    EXPECT_EQ(FT_Get_Char_Index(ft.face, 0xB0), 0u);
  }

  // JIS X 0201 has no Unicode map here: the katakana stay unmapped, never
  // under Latin-1 characters, and the losses say so.
  for (RealModelFont& real : ReadRealFonts({kJisFont})) {
    const std::vector<std::string> losses = SfntFontLosses(real.font);
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_NE(losses[0].find("JISX0201.1976-0 have no Unicode character"), std::string::npos)
        << losses[0];
    const Result<Bytes> bytes = WriteTtf(real.font);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    EXPECT_EQ(FT_Get_Char_Index(ft.face, 0xB1), 0u);
    // One glyph more than the model: index 0 comes ahead of the font's glyphs, as
    // GlyphsDrawnOtherwise also relies on.
    EXPECT_EQ(ft.face->num_glyphs, static_cast<FT_Long>(real.font.glyphs.size() + 1));
  }
}

TEST(SfntStyle, WeightAndSlantReachEveryTableAndComeBack) {
  const struct {
    std::string weight, slant;
    int weightClass;
    unsigned fsSelection, macStyle;
    std::string style, readWeight, readSlant;
  } kCases[] = {
      {"Medium", "R", 400, 0x00C0, 0, "Regular", "Medium", "R"},
      {"Bold", "R", 700, 0x00A0, 1, "Bold", "Bold", "R"},
      {"Bold", "I", 700, 0x00A1, 3, "Bold Italic", "Bold", "I"},
      {"Medium", "O", 400, 0x0281, 2, "Oblique", "Medium", "O"},
      {"Light", "R", 300, 0x0080, 0, "Light", "Light", "R"},
      {"", "", 400, 0x00C0, 0, "Regular", "Medium", "R"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.weight + "/" + c.slant);
    BitmapFont font;
    font.family = "Styled";
    font.weight = c.weight;
    font.slant = c.slant;
    // A font with no glyphs and an ascent of one row is enough to carry the style tables.
    font.ascent = 1;
    const Result<Bytes> bytes = WriteOtb(font);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(*bytes));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_OS2));
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_HEAD));
    ASSERT_TRUE(os2 && head);
    EXPECT_EQ(os2->usWeightClass, c.weightClass);
    EXPECT_EQ(os2->fsSelection, c.fsSelection);
    EXPECT_EQ(head->Mac_Style, c.macStyle);
    EXPECT_STREQ(ft.face->style_name, c.style.c_str());
    const Result<BitmapFont> back = ParseOtb(*bytes, "styled.otb");
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->family, "Styled");
    EXPECT_EQ(back->weight, c.readWeight);
    EXPECT_EQ(back->slant, c.readSlant);
  }
}

TEST(SfntBlank, FontsWithoutInkAreValidFonts) {
  // Issue: an empty glyf table made sanitizers refuse the blank font.
  TestFont blank;
  MakeBlankFont(96, *blank.font);
  const std::string ots = FindProgram("ots-sanitize");
  const Result<Bytes> fromZvk = EncodeTtf(*blank.font, blank.properties);
  // A model font with no glyphs at all, next to the ZVK font whose 96 glyphs are blank.
  const Result<Bytes> empty = WriteTtf(BitmapFont{});
  for (const Result<Bytes>* bytes : {&fromZvk, &empty}) {
    ASSERT_TRUE(bytes->ok()) << bytes->message();
    FreeType ft;
    ASSERT_TRUE(ft.Open(**bytes));
    // The empty font gets no glyph for an absent character; the blank ZVK
    // font's blank glyphs are its glyphs.
    EXPECT_EQ(FT_Get_Char_Index(ft.face, ' '), bytes == &empty ? 0u : 1u);
    if (ots.empty()) continue;
    // Both fonts go to the same file name; the second write replaces the first after it has been
    // checked.
    const std::string path = WriteFile("blank.ttf", **bytes);
    const ProgramRun run = RunCommand(ots + " " + path + " " + path + ".out");
    EXPECT_EQ(run.status, 0) << run.output;
  }
  // The codes of a 256-character ZVK font with no Unicode character hold no
  // ink: writing it loses nothing.
  TestFont blank256;
  MakeBlankFont(256, *blank256.font);
  // Codes of a 256-code font that have no Unicode character are blank here, so dropping them loses
  // nothing.
  EXPECT_TRUE(SfntFontLosses(FontFromZvk(*blank256.font, blank256.properties)).empty());

  const Result<Bytes> otb = WriteOtb(BitmapFont{});
  ASSERT_TRUE(otb.ok()) << otb.message();
  // An OTB with no glyphs must parse back to a font with no glyphs, not fail.
  const Result<BitmapFont> back = ParseOtb(*otb, "empty.otb");
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_TRUE(back->glyphs.empty());
}

TEST(SfntKinds, OtbOpensAndTtfIsRefusedByName) {
  TestFont t = PixelFixture();
  const Result<Bytes> otb = EncodeOtb(*t.font, t.properties);
  const Result<Bytes> ttf = EncodeTtf(*t.font, t.properties);
  ASSERT_TRUE(otb.ok() && ttf.ok());
  EXPECT_EQ(SfntKind(*otb), "otb");
  EXPECT_EQ(SfntKind(*ttf), "ttf");
  // Bytes that begin like an sfnt tag but are not a real table directory, and a two-byte file,
  // both give no kind.
  const Bytes noise = {'t', 'r', 'u', 'e', 0, 9, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(SfntKind(noise), std::nullopt);
  EXPECT_EQ(SfntKind(Bytes{0, 1}), std::nullopt);

  // Named .zvk: the contents decide.
  const Result<BitmapFont> read = ReadFont(WriteFile("otb-named.zvk", *otb));
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(read->source.format, "otb");
  EXPECT_EQ(read->glyphs.size(), 256u);  // codes without a character kept, unmapped
  // The TTF is refused by its content despite the .zvk name, with the same cause as the detection
  // test.
  const Result<BitmapFont> refused = ReadFont(WriteFile("ttf-named.zvk", *ttf));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("is an OpenType or TrueType font, which VUZeviv does not open"),
            std::string::npos)
      << refused.message();
}

}  // namespace
}  // namespace vz::test
