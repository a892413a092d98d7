// C source and PNG sheet export, checked by what their users run: the C files
// are compiled by gcc and drawn back by a small program, the sheets are read
// back after ImageMagick edited them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/c_source_formats.h"
#include "formats/c_source_names.h"
#include "formats/encoders.h"
#include "formats/font_formats.h"
#include "formats/glyph_assembly.h"
#include "formats/png_sheet.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Builds a record from pixel art, rows top first, '#' for ink. The width comes from the first row,
// so every row must be at least that long. Bits are packed from the most significant bit,
// RowBytes() bytes to a row: '#' in row 2, column 9 sets byte 2 * RowBytes() + 1 with mask 0x80 >>
// 1 = 0x40.
GlyphRecord Art(std::vector<std::string> art) {
  GlyphRecord record;
  record.height = static_cast<int>(art.size());
  // An empty picture gives a 0 x 0 record, and the loops below then do nothing.
  record.width = art.empty() ? 0 : static_cast<int>(art[0].size());
  for (int r = 0; r < record.height; ++r) {
    for (int c = 0; c < record.width; ++c) {
      if (art[r][c] == '#') record.bitmap[r * record.RowBytes() + c / 8] |= 0x80 >> (c % 8);
    }
  }
  return record;
}

// Reads one pixel with the same byte and bit addressing as Art. There is no bounds check, so
// callers keep column below width and row below height.
bool InkAt(const GlyphRecord& record, int column, int row) {
  return (record.bitmap[row * record.RowBytes() + column / 8] & (0x80 >> (column % 8))) != 0;
}

// Baseline 2: the two bottom rows of every glyph are below the baseline.
// Widths 1, 7, 8, 9, 16 and 17 cross every byte boundary; 'g' has a descender.
// Fonts live on the heap: a font model is 1.8 MB.
std::unique_ptr<FontModel> PixelFont(int charCount) {
  auto model = std::make_unique<FontModel>();
  FontModel& font = *model;
  // The loops here and in CellText run over FirstChar..LastChar exactly as SetRange leaves them
  // for this count.
  font.SetRange(charCount);
  // Every code starts as a blank 3 x 3 glyph. Codes not drawn below still get a width and a height
  // for the cell size and width tables.
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    font.GlyphTable[code] = Art({"...", "...", "..."});
  }
  // At 7 rows, 'i', 'A', 'B', 'C', 'W' and 'M' are the tallest glyphs, which fixes the cell height
  // and the GFX yAdvance at 7.
  font.GlyphTable['i'] = Art({"#", ".", "#", "#", "#", ".", "."});
  font.GlyphTable['A'] =
      Art({"..###..", ".#...#.", "#.....#", "#######", "#.....#", ".......", "......."});
  font.GlyphTable['B'] =
      Art({"#######.", "#......#", "#######.", "#......#", "#######.", "........", "........"});
  font.GlyphTable['C'] = Art(
      {"..#####..", ".#.....#.", "#........", ".#.....#.", "..######.", ".........", "........."});
  font.GlyphTable['W'] =
      Art({"#..............#", "#......##......#", "#.....#..#.....#", ".#...#....#...#.",
           "..###......###..", "................", "................"});
  // The last row of 'M' has ink in column 16, two rows under the baseline. That puts descender ink
  // in the third byte of a 17-pixel row.
  font.GlyphTable['M'] =
      Art({"##.............##", "#.#...........#.#", "#..#....#....#..#", "#...#..#.#..#...#",
           "#....##...##....#", ".................", "................#"});
  // 'g' is 6 rows tall, one short of the cell, so it also checks bottom alignment. Its bottom two
  // rows carry the descender.
  font.GlyphTable['g'] = Art({".###.", "#...#", "#...#", ".####", "....#", ".###."});
  font.GlyphTable['.'] = Art({"..", "#.", ".."});
  // Codes 0x01 and 0xE9 exist only in the 256-code range. 0xE9 is the one that checks the
  // non-ASCII "U+00E9" comment in the plain array.
  if (charCount == 256) {
    font.GlyphTable[0x01] = Art({"#.#", ".#.", "#.#"});
    font.GlyphTable[0xE9] = Art({"..#.", ".#..", "####", "#...", ".###", "....", "...."});
  }
  return model;
}

// Baseline 2 matches the two rows under the baseline drawn in PixelFont. The family "Pixel Test"
// at pixel size 10 gives the C name Pixel_Test10px that the expected C text uses.
FontProperties PixelProperties() {
  FontProperties properties;
  properties.family = "Pixel Test";
  properties.baseline = 2;
  properties.pixelSize = 10;
  properties.pointSize = 8;
  properties.resolution = 96;
  return properties;
}

// Each glyph of the range as "code width" and its cell's rows, every glyph at
// the bottom of a cell as tall as the tallest: the text both C test programs
// print, and what a sheet read back must show.
std::string CellText(const FontModel& font) {
  // The height starts at 1, so a font whose glyphs all have height 0 still prints one row per
  // glyph.
  int cellHeight = 1;
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    cellHeight = std::max(cellHeight, font.GlyphTable[code].height);
  }
  std::string text;
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    text += std::to_string(code) + " " + std::to_string(record.width) + "\n";
    for (int row = 0; row < cellHeight; ++row) {
      // Maps a cell row to a record row with the glyph bottom-aligned. With cellHeight 7, 'g'
      // (height 6) gets r = -1 for cell row 0, printed as '.', and r = 5 for cell row 6, its last
      // row.
      const int r = row - (cellHeight - record.height);
      // Each line is as wide as the glyph's own width, not the cell's, which matches what both
      // draw programs print.
      for (int c = 0; c < record.width; ++c) text += r >= 0 && InkAt(record, c, r) ? '#' : '.';
      text += "\n";
    }
  }
  return text;
}

// Gives each test a fresh directory, VUZ_TEST_WORK_DIR/cpng/<suite>.<test>, for generated sources,
// binaries and logs. It is cleared in SetUp rather than afterwards, so the files of a failed run
// stay on disk until that test runs again.
class CPngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VUZ_TEST_WORK_DIR) / "cpng" /
           (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // Every file name the tests use resolves inside the test's own directory.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Binary mode writes the generated bytes unchanged; there is no newline translation.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Returns the whole file. A file that cannot be opened yields an empty string, which then fails
  // the comparison it feeds.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs a shell command in the test's directory; its output goes to `log`.
  int Run(const std::string& command, const std::string& log = "log.txt") const {
    // The command runs after a cd into the test's directory, so relative names such as font.h and
    // ./draw resolve there. Both stdout and stderr go to `log`, which callers print with Read on
    // failure.
    const std::string line = "cd '" + dir_.string() + "' && " + command + " >" + log + " 2>&1";
    // Returns std::system's raw status; it is 0 only when the command succeeded, which is all the
    // tests check.
    return std::system(line.c_str());
  }

  // Set once in SetUp and read by every helper.
  fs::path dir_;
};

using CSourceTest = CPngTest;

// The cases show the naming rules. A pixel size of 0 adds no "px" suffix, an empty family becomes
// "font", and a name clashing with C, C++ or header names gains "_font". A leading digit gets a
// "font_" prefix, non-ASCII bytes and runs of separators are dropped, and 100 'a's at 16 px are
// cut to 38 letters plus "16px", 42 characters.
TEST(CIdentifier, MakesValidNamesFromAnyFamily) {
  const struct {
    std::string family;
    int pixelSize;
    std::string name;
  } cases[] = {
      {"Pixel Test", 10, "Pixel_Test10px"},
      {"3x5-mini", 0, "font_3x5_mini"},  // no leading '_': reserved at file scope
      {"", 8, "font8px"},
      {"", 0, "font"},
      {"int", 0, "int_font"},
      {"Caf\xC3\xA9", 12, "Caf12px"},  // no "__": reserved in C++
      {"__My  Font__", 0, "My_Font"},
      {"uint8_t", 0, "uint8_t_font"},
      {"INT8_MAX", 0, "INT8_MAX_font"},  // could be a macro
      {"GFXfont", 0, "GFXfont_font"},
      {"main", 0, "main_font"},
      {std::string(100, 'a'), 16, std::string(38, 'a') + "16px"},
  };
  for (const auto& c : cases) {
    FontProperties properties;
    properties.family = c.family;
    properties.pixelSize = c.pixelSize;
    // Streaming the family into the failure message tells which case broke.
    EXPECT_EQ(CIdentifier(properties), c.name) << c.family;
  }
}

// Every keyword of C and C++ and every name the headers use, as a family: all
// the headers in one file compile with gcc and g++ alike.
TEST_F(CSourceTest, NamesFromKeywordsAndTheHeadersOwnNamesCompileInCAndCpp) {
  // Each entry becomes a font family: keywords of the C and C++ standards and their alternative
  // tokens, contextual words, and the type, macro and guard names that stdint.h and the GFXfont
  // header use.
  const std::vector<std::string> families = {"auto",
                                             "break",
                                             "case",
                                             "char",
                                             "const",
                                             "continue",
                                             "default",
                                             "do",
                                             "double",
                                             "else",
                                             "enum",
                                             "extern",
                                             "float",
                                             "for",
                                             "goto",
                                             "if",
                                             "inline",
                                             "int",
                                             "long",
                                             "register",
                                             "restrict",
                                             "return",
                                             "short",
                                             "signed",
                                             "sizeof",
                                             "static",
                                             "struct",
                                             "switch",
                                             "typedef",
                                             "union",
                                             "unsigned",
                                             "void",
                                             "volatile",
                                             "while",
                                             "_Alignas",
                                             "_Alignof",
                                             "_Atomic",
                                             "_Bool",
                                             "_Complex",
                                             "_Generic",
                                             "_Imaginary",
                                             "_Noreturn",
                                             "_Static_assert",
                                             "_Thread_local",
                                             "alignas",
                                             "alignof",
                                             "bool",
                                             "constexpr",
                                             "false",
                                             "nullptr",
                                             "static_assert",
                                             "thread_local",
                                             "true",
                                             "typeof",
                                             "typeof_unqual",
                                             "asm",
                                             "catch",
                                             "char8_t",
                                             "char16_t",
                                             "char32_t",
                                             "class",
                                             "concept",
                                             "consteval",
                                             "constinit",
                                             "const_cast",
                                             "co_await",
                                             "co_return",
                                             "co_yield",
                                             "decltype",
                                             "delete",
                                             "dynamic_cast",
                                             "explicit",
                                             "export",
                                             "friend",
                                             "mutable",
                                             "namespace",
                                             "new",
                                             "noexcept",
                                             "operator",
                                             "private",
                                             "protected",
                                             "public",
                                             "reinterpret_cast",
                                             "requires",
                                             "static_cast",
                                             "template",
                                             "this",
                                             "throw",
                                             "try",
                                             "typeid",
                                             "typename",
                                             "using",
                                             "virtual",
                                             "wchar_t",
                                             "and",
                                             "and_eq",
                                             "bitand",
                                             "bitor",
                                             "compl",
                                             "not",
                                             "not_eq",
                                             "or",
                                             "or_eq",
                                             "xor",
                                             "xor_eq",
                                             "final",
                                             "override",
                                             "import",
                                             "module",
                                             "uint8_t",
                                             "int8_t",
                                             "uint16_t",
                                             "GFXfont",
                                             "GFXglyph",
                                             "PROGMEM",
                                             "main",
                                             "INT8_MAX",
                                             "UINT16_C",
                                             "NULL",
                                             "_GFXFONT_H_",
                                             "__x"};
  // stdint.h comes before any generated file, the way the draw programs and the library's sketches
  // get it.
  std::string all = "#include <stdint.h>\n";
  for (size_t i = 0; i < families.size(); ++i) {
    // A minimal font: one glyph 'A' with one ink pixel, enough for both writers to emit every
    // declaration they make.
    BitmapFont font;
    font.family = families[i];
    font.ascent = 2;
    Glyph glyph;
    glyph.encoding = 'A';
    glyph.advance = 2;
    glyph.bitmap = Bitmap(1, 2);
    glyph.bitmap.SetInk(0, 0, true);
    font.glyphs.push_back(glyph);
    const Result<Bytes> header = WriteGfxC(font);
    const Result<Bytes> array = WritePlainC(font);
    ASSERT_TRUE(header.ok() && array.ok()) << families[i];
    // The name is checked directly as well as by compiling, so a clash is reported with the name
    // itself.
    const std::string name = CIdentifier(families[i], 0);
    EXPECT_FALSE(ClashesInC(name)) << name;
    Write("font" + std::to_string(i) + ".h", std::string(header->begin(), header->end()));
    Write("font" + std::to_string(i) + ".c", std::string(array->begin(), array->end()));
    // Every header and array goes into one translation unit. Two fonts producing the same name, or
    // any name that collides with a keyword or a header's macro, makes the compile fail.
    all += "#include \"font" + std::to_string(i) + ".h\"\n#include \"font" + std::to_string(i) +
           ".c\"\n";
  }
  all += "int main(void) { return 0; }\n";
  Write("all.c", all);
  // -Werror makes warnings count too. The same file is compiled once as C11 and, through -x c++,
  // once as C++20.
  EXPECT_EQ(Run("gcc -std=c11 -Wall -Wextra -Werror -c all.c -o all-c.o"), 0) << Read("log.txt");
  EXPECT_EQ(Run("g++ -std=c++20 -Wall -Wextra -Werror -x c++ -c all.c -o all-cpp.o"), 0)
      << Read("log.txt");
}

// The C program that draws every glyph of a GFXfont into its cell, the way
// the display library's drawChar walks the bits.
constexpr const char* kGfxDraw = R"(#include <stdint.h> /* as the library's sketches get it */
#include <stdio.h>
#include "gfxfont.h"
#include "font.h"
int main(void) {
  const GFXfont *font = &FONT;
  for (int code = font->first; code <= font->last; ++code) {
    const GFXglyph *g = &font->glyph[code - font->first];
    char cell[256][256];
    for (int y = 0; y < font->yAdvance; ++y)
      for (int x = 0; x < g->xAdvance; ++x) cell[y][x] = '.';
    unsigned offset = g->bitmapOffset, bit = 0;
    uint8_t bits = 0;
    for (int yy = 0; yy < g->height; ++yy) {
      for (int xx = 0; xx < g->width; ++xx) {
        if (!(bit++ & 7)) bits = font->bitmap[offset++];
        /* the cursor sits on the baseline; y grows downward */
        if (bits & 0x80) cell[font->yAdvance - BASELINE + g->yOffset + yy][g->xOffset + xx] = '#';
        bits <<= 1;
      }
    }
    printf("%d %d\n", code, g->xAdvance);
    for (int y = 0; y < font->yAdvance; ++y) printf("%.*s\n", g->xAdvance, cell[y]);
  }
  return 0;
}
)";

// The same for the plain fixed-cell array.
constexpr const char* kPlainDraw = R"(#include <stdio.h>
#include "font.c"
#define CAT(a, b) a##b
#define NAME(a, b) CAT(a, b)
int main(void) {
  for (int i = 0; i < PREFIX_COUNT; ++i) {
    const uint8_t *glyph = &NAME(FONT, _glyphs)[i * PREFIX_CELL_HEIGHT * PREFIX_ROW_BYTES];
    const int width = NAME(FONT, _widths)[i];
    printf("%d %d\n", PREFIX_FIRST + i, width);
    for (int y = 0; y < PREFIX_CELL_HEIGHT; ++y) {
      for (int x = 0; x < width; ++x)
        putchar(glyph[y * PREFIX_ROW_BYTES + x / 8] & (0x80 >> (x % 8)) ? '#' : '.');
      putchar('\n');
    }
  }
  return 0;
}
)";

// Replaces every occurrence of `from`. The search resumes after the inserted text, so a `to` that
// contains `from` is not replaced again and the loop ends.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Each range is encoded, compiled alone, compiled beside the library's own gfxfont.h, run, and its
// drawing compared cell by cell with CellText.
TEST_F(CSourceTest, GfxHeaderCompilesAloneAndBesideTheLibraryAndDrawsOurGlyphs) {
  for (const int charCount : {96, 256}) {
    SCOPED_TRACE(charCount);
    const auto model = PixelFont(charCount);
    const FontModel& font = *model;
    Result<Bytes> bytes = EncodeGfxC(font, PixelProperties());
    ASSERT_TRUE(bytes) << bytes.message();
    const std::string text(bytes->begin(), bytes->end());
    Write("font.h", text);
    Write("draw.c", kGfxDraw);
    // The test data copy of the library's header is what draw.c's #include "gfxfont.h" finds.
    fs::copy_file(fs::path(VUZ_TEST_DATA_DIR) / "cpng" / "gfxfont.h", Path("gfxfont.h"),
                  fs::copy_options::overwrite_existing);

    // The fields in the library's order; 'g' hangs two rows below the baseline.
    EXPECT_NE(text.find("#ifndef _GFXFONT_H_"), std::string::npos);
    // The last field is yAdvance 7, the tallest glyph.
    EXPECT_NE(
        text.find("const GFXfont Pixel_Test10px PROGMEM = {(uint8_t *)Pixel_Test10pxBitmaps, "
                  "(GFXglyph *)Pixel_Test10pxGlyphs, " +
                  std::to_string(font.FirstChar) + ", " + std::to_string(font.LastChar) + ", 7};"),
        std::string::npos)
        << text;
    // The 'g' entry reads width 5, height 6, xAdvance 5, xOffset 0, yOffset -4. Six rows with two
    // under the baseline put the top four rows above it, and y grows downward.
    EXPECT_NE(text.find(", 5, 6, 5, 0, -4},  /* 103 0x67 'g' */"), std::string::npos) << text;
    // 'M' is 17 x 7 with two rows under the baseline, so its top lies five rows up: yOffset -5.
    EXPECT_NE(text.find(", 17, 7, 17, 0, -5},  /* 77 0x4D 'M' */"), std::string::npos) << text;

    // Compiled as C on its own, the header must not depend on draw.c or gfxfont.h being around it.
    ASSERT_EQ(Run("gcc -std=c99 -Wall -Werror -x c -c font.h -o alone.o"), 0) << Read("log.txt");
    // FONT names the generated structure, and BASELINE must equal the exported baseline. For 'g'
    // the draw program's first row is 7 - 2 + (-4) + 0 = 1, the same cell row CellText gives it.
    ASSERT_EQ(Run("gcc -std=c99 -Wall -Werror -DFONT=Pixel_Test10px -DBASELINE=2 draw.c -o draw"),
              0)
        << Read("log.txt");
    // The drawing goes to drawn.txt, kept apart from the compiler log.
    ASSERT_EQ(Run("./draw", "drawn.txt"), 0);
    EXPECT_EQ(Read("drawn.txt"), CellText(font));
  }
}

TEST_F(CSourceTest, PlainArrayCompilesAndDrawsOurGlyphs) {
  for (const int charCount : {96, 256}) {
    SCOPED_TRACE(charCount);
    const auto model = PixelFont(charCount);
    const FontModel& font = *model;
    Result<Bytes> bytes = EncodePlainC(font, PixelProperties());
    ASSERT_TRUE(bytes) << bytes.message();
    const std::string text(bytes->begin(), bytes->end());
    Write("font.c", text);
    // The draw program's macro prefix becomes the generated file's upper-case prefix, for example
    // PREFIX_COUNT becomes PIXEL_TEST10PX_COUNT.
    Write("draw.c", Replace(kPlainDraw, "PREFIX", "PIXEL_TEST10PX"));

    // The comment table says which code each entry is.
    const std::string index = std::to_string('A' - font.FirstChar);
    EXPECT_NE(text.find(" * " + std::string(5 - index.size(), ' ') + index + "  65 0x41 'A'\n"),
              std::string::npos);
    // Cell width 17 comes from 'M'. Row bytes 3 is 17 pixels rounded up to whole bytes, which the
    // draw program uses as its stride.
    EXPECT_NE(text.find("#define PIXEL_TEST10PX_CELL_WIDTH 17\n"), std::string::npos);
    EXPECT_NE(text.find("#define PIXEL_TEST10PX_ROW_BYTES 3\n"), std::string::npos);
    EXPECT_NE(text.find("#define PIXEL_TEST10PX_BASELINE 2\n"), std::string::npos);
    if (charCount == 256) {
      EXPECT_NE(text.find("/* 233 0xE9 U+00E9 */"), std::string::npos);
    }

    // The array must compile as a file of its own before draw.c includes it.
    ASSERT_EQ(Run("gcc -std=c99 -Wall -Werror -c font.c -o font.o"), 0) << Read("log.txt");
    ASSERT_EQ(Run("gcc -std=c99 -Wall -Werror -DFONT=Pixel_Test10px draw.c -o draw"), 0)
        << Read("log.txt");
    ASSERT_EQ(Run("./draw", "drawn.txt"), 0);
    EXPECT_EQ(Read("drawn.txt"), CellText(font));
  }
}

// Each case builds a font that a GFXfont structure cannot describe. Encoding must fail with a
// message naming the cause.
TEST(GfxC, RefusesWhatTheLayoutCannotHold) {
  const auto filled = [](int width, int height) {
    GlyphRecord record;
    record.width = width;
    record.height = height;
    // Sets every byte of every row, padding bits included, so the glyph is all ink.
    std::fill_n(record.bitmap.begin(), record.RowBytes() * height, 0xFF);
    return record;
  };
  // A record with a single ink pixel at the given column and row.
  const auto dot = [](int width, int height, int column, int row) {
    GlyphRecord record;
    record.width = width;
    record.height = height;
    record.bitmap[row * record.RowBytes() + column / 8] =
        static_cast<uint8_t>(0x80 >> (column % 8));
    return record;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int, GlyphRecord>> glyphs;
    const char* message;
  };
  // 240 x 120 glyphs of ink take 3600 bytes each: the 20th starts beyond 65535.
  std::vector<std::pair<int, GlyphRecord>> large;
  // Codes 32..59 give 28 glyphs of 30 bytes x 120 rows. The first 19 of them end at 19 x 3600 =
  // 68400, so code 51 is the first whose start does not fit in 16 bits; code 50 starts at 64800,
  // which still fits.
  for (int code = 32; code < 60; ++code) large.emplace_back(code, filled(240, 120));
  const Case cases[] = {
      {"bitmaps beyond 64 KB", large,
       "The glyph 51 0x33 '3' starts beyond the 16-bit bitmap offset"},
      {"ink far right", {{65, dot(200, 10, 150, 5)}}, "more than 127 pixels right"},
      {"ink far up", {{66, dot(10, 200, 3, 0)}}, "more than 128 rows from the baseline"},
  };
  for (const Case& c : cases) {
    auto font = std::make_unique<FontModel>();
    // Only the listed codes are drawn; every other code keeps what a default FontModel has.
    for (const auto& [code, record] : c.glyphs) font->GlyphTable[code] = record;
    const Result<Bytes> bytes = EncodeGfxC(*font, PixelProperties());
    // Result converts to false on failure, and then message() holds the reason.
    ASSERT_FALSE(bytes) << c.what;
    EXPECT_NE(bytes.message().find(c.message), std::string::npos)
        << c.what << ": " << bytes.message();
  }
}

// A font of the model with gaps between its codes, a code beyond 255 and ink
// left of an origin: absent codes are empty entries, never ink, and what a
// layout cannot hold is listed before anything is written.
TEST_F(CSourceTest, ModelFontsWithGapsAndWideCodesKeepTheirCodes) {
  BitmapFont font;
  font.family = "Sparse";
  font.ascent = 3;
  font.descent = 1;
  // Each glyph is 2 x 4 with ink at two corners, advance 3 and yOffset -1. The xOffset argument is
  // how 'D' gets ink left of its origin.
  const auto glyph = [](int code, int xOffset) {
    Glyph g;
    g.encoding = code;
    g.codePoints = {static_cast<char32_t>(code)};
    g.advance = 3;
    g.xOffset = xOffset;
    g.yOffset = -1;
    g.bitmap = Bitmap(2, 4);
    g.bitmap.SetInk(0, 0, true);
    g.bitmap.SetInk(1, 3, true);
    return g;
  };
  // 'B' and 'C' form a gap, and 0x416 is a code beyond 255.
  font.glyphs = {glyph('A', 0), glyph('D', -1), glyph(0x416, 1)};
  // A glyph with neither encoding nor code points, which neither layout can place.
  Glyph unencoded = glyph(0, 0);
  unencoded.encoding = -1;
  unencoded.codePoints.clear();
  unencoded.name = "orphan";
  font.glyphs.push_back(unencoded);

  // GFX keeps the gap as empty entries and a 16-bit last code, so only the orphan is lost.
  const std::vector<std::string> gfxLosses = GfxCLosses(font);
  ASSERT_EQ(gfxLosses.size(), 1u);
  EXPECT_EQ(gfxLosses[0], "1 glyph without a code: orphan");
  const Result<Bytes> header = WriteGfxC(font);
  ASSERT_TRUE(header.ok()) << header.message();
  const std::string text(header->begin(), header->end());
  // The absent code 66 gets an entry with no size and no advance, commented "none", so the glyph
  // array stays indexed by code - first.
  EXPECT_NE(text.find("{1, 0, 0, 0, 0, 0},  /* 66 0x42: none */"), std::string::npos) << text;
  EXPECT_NE(text.find("/* 1046 0x416 U+0416 */"), std::string::npos);
  // The range runs from 65 to 1046. yAdvance is ascent 3 + descent 1 = 4.
  EXPECT_NE(text.find("Glyphs, 65, 1046, 4};"), std::string::npos);
  Write("sparse.h", text);
  // The header must compile even with gap entries and a code outside 8 bits.
  EXPECT_EQ(Run("gcc -std=c99 -Wall -Werror -x c -c sparse.h -o sparse.o"), 0) << Read("log.txt");

  const std::vector<std::string> plainLosses = PlainCLosses(font);
  // Only the second loss is checked here; the first is not.
  ASSERT_EQ(plainLosses.size(), 2u);
  EXPECT_EQ(plainLosses[1], "1 glyph have ink left of their origin, which is cut: 68 0x44 'D'");
  const Result<Bytes> array = WritePlainC(font);
  ASSERT_TRUE(array.ok()) << array.message();
  const std::string plain(array->begin(), array->end());
  // The plain array spans every code from 65 to 1046: 1046 - 65 + 1 = 982 entries.
  EXPECT_NE(plain.find("#define SPARSE_COUNT 982\n"), std::string::npos);
  // The baseline of the plain array equals the descent, 1.
  EXPECT_NE(plain.find("#define SPARSE_BASELINE 1\n"), std::string::npos);
  // The widths start 'A' 3, absent 'B' and 'C' 0, 'D' 3, absent 'E' 0.
  EXPECT_NE(plain.find("  3, 0, 0, 3, 0,"), std::string::npos);  // A, B, C absent, D
  Write("sparse.c", plain);
  EXPECT_EQ(Run("gcc -std=c99 -Wall -Werror -c sparse.c -o sparse-c.o"), 0) << Read("log.txt");

  // 16-bit offsets: the glyphs past them are listed, and the header stops before them.
  BitmapFont large;
  // Uses the same sizes as the GfxC refusal case, but through BitmapFont. WriteGfxC succeeds here
  // and reports the glyphs it drops.
  for (int code = 32; code < 60; ++code) {
    Glyph g;
    g.encoding = code;
    g.advance = 240;
    g.bitmap = Bitmap(240, 120);
    for (uint8_t& byte : g.bitmap.rows) byte = 0xFF;
    large.glyphs.push_back(g);
  }
  const std::vector<std::string> offsets = GfxCLosses(large);
  ASSERT_EQ(offsets.size(), 1u);
  // Codes 51..59 are the 9 glyphs past the offset; the list shows only the first three.
  EXPECT_EQ(
      offsets[0],
      "9 glyphs start beyond the 16-bit bitmap offset (65535): 51 0x33, 52 0x34, 53 0x35 ...");
  const Result<Bytes> cut = WriteGfxC(large);
  ASSERT_TRUE(cut.ok()) << cut.message();
  // The written range stops at 50, the last glyph whose offset fits, and yAdvance is the 120-row
  // height.
  EXPECT_NE(std::string(cut->begin(), cut->end()).find("Glyphs, 32, 50, 120};"), std::string::npos);
}

// ----- PNG sheets -----

using PngSheetTest = CPngTest;

// `message` is empty and `font` is set on success; on failure `font` is null.
struct ReadBack {
  std::string message;  // empty on success
  std::unique_ptr<ImportedFont> font;
};

// Reads the PNG into a BitmapFont, then assembles it into the model with the 240, 240 arguments.
// The first failure's message is returned.
ReadBack ReadSheet(const std::string& path) {
  Result<BitmapFont> source = ReadPngSheet(path);
  if (!source) return {source.message(), nullptr};
  auto font =
      std::make_unique<Result<ImportedFont>>(AssembleFont(std::move(*source), path, 240, 240));
  if (!*font) return {font->message(), nullptr};
  return {"", std::make_unique<ImportedFont>(std::move(**font))};
}

// Where a glyph pixel of `code` lies on the sheet of `font`.
std::pair<int, int> SheetPixel(const FontModel& font, int code, int column, int cellRow) {
  int cellWidth = 1, cellHeight = 3;  // baseline 2 + the row above it
  for (int c = font.FirstChar; c <= font.LastChar; ++c) {
    cellWidth = std::max(cellWidth, font.GlyphTable[c].width);
    cellHeight = std::max(cellHeight, font.GlyphTable[c].height);
  }
  const int index = code - font.FirstChar;
  return {(index % 16) * (cellWidth + 1) + 1 + column,
          (index / 16) * (cellHeight + 2) + 2 + cellRow};
}

TEST_F(PngSheetTest, ExportThenImportGivesTheSameFont) {
  for (const int charCount : {96, 256}) {
    SCOPED_TRACE(charCount);
    const auto model = PixelFont(charCount);
    const FontModel& font = *model;
    const std::string path = Path("sheet.png");
    ASSERT_TRUE(ExportFont(path, ExportFormat::PngSheet, font, PixelProperties()));
    const ReadBack back = ReadSheet(path);
    ASSERT_EQ(back.message, "");
    EXPECT_EQ(back.font->font.FontCharCount, charCount);
    EXPECT_EQ(back.font->properties, PixelProperties());
    EXPECT_EQ(CellText(back.font->font), CellText(font));
    EXPECT_EQ(back.font->cut, 0);
  }
}

// A paint program re-saves the sheet its own way: re-ordered or no palette,
// grey, alpha, the text chunks dropped. A pixel set by hand comes back set, and
// a longer mark in the width row widens the glyph.
TEST_F(PngSheetTest, ImportsASheetEditedInImageMagick) {
  const auto model = PixelFont(96);
  const FontModel& font = *model;
  ASSERT_TRUE(ExportFont(Path("sheet.png"), ExportFormat::PngSheet, font, PixelProperties()));
  const auto [inkX, inkY] = SheetPixel(font, 'B', 6, 3);
  // Cell row -1 is the row just above the cell, where a glyph's width is marked. A mark at column
  // 10 widens 'A' from 7 to 11.
  const auto [markX, markY] = SheetPixel(font, 'A', 10, -1);
  const std::string draw = " -fill black -draw 'point " + std::to_string(inkX) + "," +
                           std::to_string(inkY) + "' -draw 'point " + std::to_string(markX) + "," +
                           std::to_string(markY) + "'";
  auto copy = std::make_unique<FontModel>(font);
  FontModel& expected = *copy;
  // 'B' is 8 wide, so one byte per row: byte 3 is row 3, and bit 0x80 >> 6 is column 6.
  expected.GlyphTable['B'].bitmap[3 * 1] |= 0x80 >> 6;  // 'B' is as tall as the cell
  GlyphRecord& a = expected.GlyphTable['A'];
  const GlyphRecord oldA = a;
  // At width 11, 'A' needs two bytes per row. Its old one-byte rows are copied to byte r * 2, and
  // the second bytes stay empty.
  a = GlyphRecord{};
  a.width = 11;
  a.height = oldA.height;
  for (int r = 0; r < a.height; ++r) a.bitmap[r * 2] = oldA.bitmap[r];

  // Each option makes ImageMagick re-save the sheet with another colour type, or with chunks
  // stripped, before the two points are drawn.
  for (const std::string options : {"", " -type TrueColor", " -type TrueColorAlpha",
                                    " -type Grayscale", " -strip", " -type Palette -strip"}) {
    SCOPED_TRACE(options);
    // Both points are painted black into edited.png, leaving sheet.png untouched for the next
    // option.
    ASSERT_EQ(Run("convert sheet.png" + options + draw + " edited.png"), 0) << Read("log.txt");
    const ReadBack back = ReadSheet(Path("edited.png"));
    ASSERT_EQ(back.message, "");
    EXPECT_EQ(back.font->properties.baseline, 2);
    EXPECT_EQ(CellText(back.font->font), CellText(expected));
  }
}

// The bitwise, reflected CRC-32 that PNG chunks carry. 0 - (crc & 1) is all ones when the low bit
// is set and zero otherwise, so the polynomial is XORed in only then.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// The sheet with another size in its header, the header's checksum made right.
Bytes WithSize(Bytes png, uint32_t width, uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  // The CRC covers the chunk type and its 13 data bytes, bytes 12..28 (17 in all), and is stored
  // right after them at byte 29.
  const uint32_t crc = Crc32(png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

TEST_F(PngSheetTest, RefusesDamagedOversizedAndForeignFiles) {
  const Result<Bytes> sheet = EncodePngSheet(*PixelFont(96), PixelProperties());
  ASSERT_TRUE(sheet);
  const Bytes& png = *sheet;
  // A byte changed inside a chunk: its checksum fails.
  const auto damaged = [&](const char* chunk) {
    Bytes bytes = png;
    const auto at = std::search(bytes.begin(), bytes.end(), chunk, chunk + 4);
    at[10] ^= 0x55;
    return bytes;
  };
  // A FIFO with a PNG name; opening it for reading would block, so the reader has to refuse it by
  // its file type.
  ASSERT_EQ(Run("mkfifo fifo.png"), 0);
  ASSERT_EQ(Run("convert -size 40x40 xc:white plain.png"), 0);
  // Pictures of a sheet's size (96 cells of 8 x 8) without a sheet's grid.
  ASSERT_EQ(Run("convert -size 145x61 xc: +noise Random noise.png"), 0);
  ASSERT_EQ(Run("convert -size 145x61 xc:white white.png"), 0);
  // A single black line along the top row, but not the rest of a sheet's grid.
  ASSERT_EQ(Run("convert -size 145x61 xc:white -fill black -draw 'line 0,0 144,0' top.png"), 0);

  // Each case pairs a file with the text its refusal must contain. The cases run from non-PNG
  // bytes through truncated and corrupted chunks and wrong sizes to real pictures with no grid, a
  // FIFO and a missing file.
  const struct {
    std::string name;
    Bytes bytes;  // written to `name` unless empty
    std::string cause;
  } cases[] = {
      {"empty.png", {}, "It is not a PNG picture."},
      {"text.png", Bytes{'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0}, "It is not a PNG picture."},
      {"cut-header.png", Bytes(png.begin(), png.begin() + 20), "does not start with its header"},
      {"cut-half.png", Bytes(png.begin(), png.begin() + png.size() / 2),
       "a chunk reaches beyond the end"},
      {"cut-end.png", Bytes(png.begin(), png.end() - 6), "The PNG data is damaged"},
      {"bad-pixels.png", damaged("IDAT"), "The PNG data is damaged"},
      {"bad-text.png", damaged("tEXt"), "The PNG data is damaged"},
      {"huge.png", WithSize(png, 1u << 30, 1u << 30), "is larger than a sheet of the largest"},
      {"wide.png", WithSize(png, 16 * 250 + 1, 6 * 10 + 1), "is larger than a sheet"},
      {"largest.png", WithSize(png, png_sheet::kMaxWidth, png_sheet::kMaxHeight),
       "too short for its picture"},
      {"odd.png", WithSize(png, 16 * 8 + 2, 6 * 10 + 1), "does not have the size of a sheet"},
      {"plain.png", {}, "does not have the size of a sheet"},
      {"noise.png", {}, "The picture is not a glyph sheet"},
      {"white.png", {}, "The picture is not a glyph sheet"},
      {"top.png", {}, "The picture is not a glyph sheet"},
      {"fifo.png", {}, "is not a regular file."},
      {"missing.png", {}, "No such file or directory"},
  };
  for (const auto& c : cases) {
    // Files made by convert or mkfifo, or meant to be missing, are not overwritten. empty.png is
    // written even though its bytes are empty.
    if (!c.bytes.empty() || c.name == "empty.png") Write(c.name, c.bytes);
    const ReadBack back = ReadSheet(Path(c.name));
    ASSERT_NE(back.message, "") << c.name;
    // Whatever the cause, the message must name the file's path.
    EXPECT_NE(back.message.find(Path(c.name)), std::string::npos) << back.message;
    EXPECT_NE(back.message.find(c.cause), std::string::npos) << c.name << ": " << back.message;
  }
}

}  // namespace
}  // namespace vz::test
