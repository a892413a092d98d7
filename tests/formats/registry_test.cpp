// The table of formats: telling files apart, the loss report, checked writes, diffs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/font_formats.h"
#include "formats/format_registry.h"
#include "model/blank_font.h"
#include "model/glyph_cell.h"
#include "model/zvk_file.h"
#include "model/zvk_view.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Each WorkDir deletes the registry folder under the test work directory and creates it again, so
// every test starts from an empty folder. A second WorkDir made while one is still in use would
// wipe the first one's files, because both use the same folder.
struct WorkDir {
  fs::path dir = fs::path(VUZ_TEST_WORK_DIR) / "registry";
  WorkDir() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
};

// Reads the whole file in binary mode. A path that cannot be opened gives an empty Bytes instead
// of an error, so callers that need content check the size, as the detection test does.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces any existing file with exactly these bytes. Binary mode keeps CR and LF bytes
// unchanged, which the byte-order-mark case relies on.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Inflates a gzip file through zlib in 64 KiB chunks. Each chunk is appended until gzread returns
// 0 at the end of the data or a negative value on an error.
Bytes Gunzip(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  Bytes out;
  uint8_t buffer[65536];
  int got = 0;
  while ((got = gzread(in, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + got);
  gzclose(in);
  return out;
}

// Writes the bytes gzip-compressed to path and returns the compressed file as read back from disk.
// The detection test uses only the file on disk.
Bytes Gzip(const Bytes& bytes, const std::string& path) {
  gzFile out = gzopen(path.c_str(), "wb");
  gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(out);
  return ReadAll(path);
}

// A small ZVK font: 'A' a box of ink, the rest blank.
FontModel SmallFont() {
  // Code c of this 96-code range sits at glyph index c - 32 once converted, which the tests below
  // use as 'A' - 32.
  FontModel font;
  font.SetRange(96);
  // Every code of the range gets the same 4 x 6 record, so a blank glyph still has a width and is
  // exported, compared and diffed like an inked one.
  for (int code = 32; code <= 127; ++code) {
    font.GlyphTable[code].width = 4;
    font.GlyphTable[code].height = 6;
  }
  GlyphRecord& a = font.GlyphTable['A'];
  // The left pixel is the top bit of each row byte. 0xF0 sets pixels 0 to 3 and 0x90 sets only
  // pixels 0 and 3. Rows 0 and 4 are full and rows 1 to 3 are hollow, giving a 4 x 5 box with row
  // 5 left empty.
  for (int row = 0; row < 5; ++row) a.bitmap[row] = row == 0 || row == 4 ? 0xF0 : 0x90;
  return font;
}

// Each file is refused for a different cause, and the quick candidate check and the full read must
// give the same text.
TEST(FontDetection, FilesThatAreNoZvkFontAreRefusedWithTheirCause) {
  WorkDir work;
  // A missing system font gives empty bytes, so the size assertion stops the test before the
  // damaged copy is indexed.
  const Bytes pcf = Gunzip("/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz");
  ASSERT_GT(pcf.size(), 1000u);
  Bytes broken = pcf;
  // Only the first byte changes; the rest of the file is still a valid PCF body, but the refusal
  // says it is no font at all.
  broken[0] = 0;  // one byte of the magic changed
  WriteAll(work.File("broken.pcf"), broken);
  const Bytes bdf = ReadAll(std::string(VUZ_TEST_DATA_DIR) + "/tiny.bdf");
  Bytes bom = {0xEF, 0xBB, 0xBF};
  // The three bytes are the UTF-8 byte-order mark, placed in front of otherwise valid BDF text.
  bom.insert(bom.end(), bdf.begin(), bdf.end());
  WriteAll(work.File("bom.bdf"), bom);
  // The compressed content is a BDF that reads on its own, yet the expected cause below says the
  // gzip file holds no font VUZeviv can read.
  Gzip(bdf, work.File("tiny.bdf.gz"));
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", work.File("d.ttf"));

  struct Case {
    std::string file;
    std::string cause;  // the message's last line
  };
  const std::vector<Case> cases = {
      {"broken.pcf", "is not a VUZeviv font file: it is no font in any format VUZeviv reads."},
      {"bom.bdf", "is a damaged BDF font: a byte-order mark stands before STARTFONT."},
      {"tiny.bdf.gz", "is compressed with gzip, but what it holds is no font VUZeviv can read."},
      {"d.ttf",
       "is an OpenType or TrueType font, which VUZeviv does not open; the shapes of an "
       "installed outline font come in through File > Import."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = work.File(c.file);
    // The message is three parts joined by carriage returns: a fixed lead, the full path, and the
    // cause.
    const std::string expected = "The font file\r" + path + "\r" + c.cause;
    const Status zvk = CheckZvkCandidate(path);
    ASSERT_FALSE(zvk);
    EXPECT_EQ(zvk.message(), expected);
    const Result<BitmapFont> read = ReadFont(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message(), expected);
  }

  // Our own files stay ours: a blank font, and one with a properties block.
  FontModel blank;
  // Two files made by the writer itself must pass both the candidate check and content detection:
  // one blank, one with a properties block.
  MakeBlankFont(96, blank);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(work.File("blank.zvk"), blank, facts));
  FontProperties properties;
  properties.family = "Small";
  properties.baseline = 1;
  ASSERT_TRUE(WriteFontFile(work.File("small.zvk"), SmallFont(), facts, &properties));
  for (const char* name : {"blank.zvk", "small.zvk"}) {
    EXPECT_TRUE(CheckZvkCandidate(work.File(name))) << name;
    Result<const FontFormat*> format = DetectFontFormat(work.File(name));
    ASSERT_TRUE(format) << format.message();
    EXPECT_EQ((*format)->name, "zvk");
  }
}

// Extension matching ignores case ("Font.BDF" gives bdf) and sees ".pcf.gz" as PCF. An extension
// no format claims gives a null pointer rather than a default.
TEST(FontFormats, OneTableAnswersByNameAndByExtension) {
  EXPECT_EQ(FontFormatForPath("/x/Font.BDF")->name, "bdf");
  EXPECT_EQ(FontFormatForPath("a.pcf.gz")->name, "pcf");
  EXPECT_EQ(FontFormatForPath("a.psf")->name, "psf");
  EXPECT_EQ(FontFormatForPath("a.zvk")->name, "zvk");
  EXPECT_EQ(FontFormatForPath("a.txt"), nullptr);
  // Filter() combines the format's description and its extensions into a file-dialog pattern.
  EXPECT_EQ(FindFontFormat("psf1")->Filter(), "PSF1 console font (*.psf)");
  // Every entry in the table must read or write something and name at least one extension;
  // FontFormatForPath depends on the extensions.
  for (const FontFormat& format : FontFormats()) {
    EXPECT_TRUE(format.CanRead() || format.CanWrite()) << format.name;
    EXPECT_FALSE(format.extensions.empty()) << format.name;
  }
}

TEST(FontFormats, AZvkFontGoesThroughItsOwnFormatUnchanged) {
  WorkDir work;
  FontProperties properties;
  properties.family = "Small";
  properties.baseline = 1;
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(work.File("a.zvk"), SmallFont(), facts, &properties));
  Result<BitmapFont> font = ReadFont(work.File("a.zvk"));
  ASSERT_TRUE(font) << font.message();
  // All 96 codes come back as glyphs, blank ones included, and the properties' baseline of 1
  // becomes the model's descent.
  EXPECT_EQ(font->glyphs.size(), 96u);
  EXPECT_EQ(font->descent, 1);
  EXPECT_EQ(font->glyphs['A' - 32].codePoints, std::vector<char32_t>{U'A'});
  // The Result is checked for success before it is dereferenced for the empty list.
  ASSERT_TRUE(WriteLosses(*FindFontFormat("zvk"), *font));
  EXPECT_TRUE(WriteLosses(*FindFontFormat("zvk"), *font)->empty());
  // false means the caller accepts no losses. With nothing lost, the write must go ahead and
  // produce the same bytes as the first file.
  ASSERT_TRUE(WriteFont(work.File("b.zvk"), *FindFontFormat("zvk"), *font, false));
  EXPECT_EQ(ReadAll(work.File("a.zvk")), ReadAll(work.File("b.zvk")));
  Result<BitmapFont> back = ReadFont(work.File("b.zvk"));
  ASSERT_TRUE(back);
  EXPECT_TRUE(DiffFonts(*font, *back).empty());
}

TEST(FontFormats, AConsoleFontGoesBackToPsfWithNothingToReport) {
  // PSF holds no family; the one its reader makes from the file's name is no loss.
  Result<BitmapFont> font = ReadFont("/usr/share/consolefonts/Lat2-VGA14.psf.gz");
  ASSERT_TRUE(font) << font.message();
  // The font is read from a gzip-compressed console font; PSF stands for both the read and the
  // write.
  Result<std::vector<std::string>> losses = WriteLosses(*FindFontFormat("psf"), *font);
  ASSERT_TRUE(losses) << losses.message();
  EXPECT_EQ(*losses, std::vector<std::string>{});
}

TEST(FontFormats, WhatATargetCannotHoldIsListedAndNothingWrittenWithoutConsent) {
  WorkDir work;
  // A ZVK-shaped font with empty properties, which two edits below push past what ZVK holds.
  BitmapFont font = FontFromZvk(SmallFont(), FontProperties{});
  // A character beyond Windows-1252 and a glyph reaching left of its origin.
  Glyph zhe = font.glyphs['A' - 32];
  zhe.codePoints = {U'\u0416'};
  zhe.encoding = 0x416;
  font.glyphs.push_back(zhe);
  // B takes A's pixels one column left of its origin. A ZVK record starts at the origin, so the
  // report lists B as changing its pixels instead of dropping it.
  font.glyphs['B' - 32].xOffset = -1;
  font.glyphs['B' - 32].bitmap = font.glyphs['A' - 32].bitmap;
  font.weight = "Bold";
  const FontFormat& zvk = *FindFontFormat("zvk");
  Result<std::vector<std::string>> losses = WriteLosses(zvk, font);
  ASSERT_TRUE(losses) << losses.message();
  // Losses come in a fixed order: glyphs left out, glyphs whose pixels change, then properties
  // that change, each naming the code points.
  EXPECT_EQ(*losses, (std::vector<std::string>{"1 glyph left out: U+0416",
                                               "1 glyph changes its pixels: U+0042",
                                               "weight \"Bold\" becomes \"\""}));
  // Without consent the write fails, the message carries the loss list, and no file may appear.
  // With consent true, the same call writes.
  const Status refused = WriteFont(work.File("out.zvk"), zvk, font, false);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("1 glyph left out: U+0416"), std::string::npos);
  EXPECT_FALSE(fs::exists(work.File("out.zvk")));
  EXPECT_TRUE(WriteFont(work.File("out.zvk"), zvk, font, true));
  EXPECT_TRUE(fs::exists(work.File("out.zvk")));
}

TEST(FontFormats, DiffNamesTheGlyphsAndMetricsThatDiffer) {
  const BitmapFont a = FontFromZvk(SmallFont(), FontProperties{});
  EXPECT_TRUE(DiffFonts(a, a).empty());
  BitmapFont b = a;
  // Pixel (1, 1) of A lies in a hollow row (0x90), so setting it changes the glyph.
  b.glyphs['A' - 32].bitmap.SetInk(1, 1, true);
  b.glyphs['C' - 32].advance = 7;
  b.descent = 2;
  // Dropping the last glyph removes code 127, U+007F, leaving 95 glyphs.
  b.glyphs.pop_back();
  // The diff lists the count first, then font metrics, then per-glyph differences in code order,
  // then glyphs found in only one font.
  EXPECT_EQ(
      DiffFonts(a, b),
      (std::vector<std::string>{"glyph count: 96 vs 95", "descent: 0 vs 2", "U+0041: pixels differ",
                                "U+0043: advance differs", "U+007F: only in the first font"}));
}

}  // namespace
}  // namespace vz::test

namespace vz {
namespace {

// Every glyph of the real fonts the editor opens, put on its grid cell and
// taken back unedited, is the glyph it was: an open-and-save changes nothing
// the user did not touch. Console fonts (PSF, every slot), X11 fonts of every
// shape (PCF: proportional, italic ink left of the origin, ISO 10646), Unifont.
TEST(GlyphCells, RealFontsComeBackFromTheirCellsUnchanged) {
  // Every file in three system font folders plus the Unifont file. The error_code makes a missing
  // folder add nothing instead of throwing.
  std::vector<std::string> paths;
  for (const char* folder :
       {"/usr/share/consolefonts", "/usr/share/fonts/X11/misc", "/usr/share/fonts/X11/75dpi"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      paths.push_back(entry.path().string());
  }
  paths.push_back("/usr/share/unifont/unifont.hex");
  size_t fonts = 0, glyphs = 0;
  for (const std::string& path : paths) {
    // Only PSF, PCF and hex files are read; other entries in the folders are passed over.
    if (!path.ends_with(".psf.gz") && !path.ends_with(".pcf.gz") && !path.ends_with(".hex"))
      continue;
    Result<BitmapFont> font = ReadFont(path);
    if (!font)
      continue;  // a few console files are not fonts (partial maps); their readers' tests cover
                 // refusals
    ++fonts;
    // One cell bottom per font, so every glyph of the font goes onto cells that share the same
    // bottom row.
    const int32_t bottom = FontCellBottom(*font);
    for (const Glyph& glyph : font->glyphs) {
      // The glyph is drawn onto its cell, then stored back into a copy of itself. The copy must
      // equal the original field for field.
      const GlyphCell cell = CellOf(glyph, bottom);
      GlyphRecord record;
      if (!DrawGlyphRecord(glyph, cell, record)) continue;  // larger than any grid
      Glyph back = glyph;
      StoreGlyphRecord(record, cell, back);
      // The glyph's number is its offset in the font's glyph array, found by pointer difference.
      ASSERT_EQ(back, glyph) << path << ": glyph #" << (&glyph - font->glyphs.data());
      ++glyphs;
    }
  }
  // With no fonts installed the test is skipped. Otherwise more than 100000 round-tripped glyphs
  // are required, so a reader that quietly returns few glyphs fails.
  if (fonts == 0) GTEST_SKIP() << "no installed fonts: run scripts/setup";
  EXPECT_GT(glyphs, 100000u);
}

}  // namespace
}  // namespace vz
