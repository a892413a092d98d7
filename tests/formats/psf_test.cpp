// PSF console fonts: reading real fonts, writing ours so kbd's tools read them,
// and refusing damaged files whole.
#include <ft2build.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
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
#include "formats/psf_parse.h"
#include "model/cp1252.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Tests the PSF console-font reader and writer against installed fonts and hand-built bytes. A
// font is read either as a BitmapFont model (ParsePsf, ReadPsfFont, ReadFont) or through
// Open/OpenBytes, which also assemble it into the editor's 256-code ImportedFont view. Bytes are
// written by EncodePsf from the editor view or by WritePsf from the model. kbd's psfxtable and
// FreeType act as outside readers to compare against. InkOf turns any glyph into pixel coordinates
// from the baseline, so bottom-aligned glyphs in boxes of different sizes compare equal. Damage
// tests edit small valid files from SmallPsf or OneGlyphPsf2.
const std::string kConsoleFonts = "/usr/share/consolefonts/";

using Art = std::vector<std::string>;
using Ink =
    std::set<std::pair<int, int>>;  // (x, y) from the origin, y up, 0 the row above the baseline

// Each call deletes whatever an earlier run left in this test's own subdirectory and then
// recreates it. Files from earlier runs therefore never mix into psfxtable output or round-trip
// comparisons.
fs::path WorkDir(const std::string& name) {
  const fs::path dir = fs::path(VUZ_TEST_WORK_DIR) / "psf" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Writes the bytes unchanged in binary mode and reports nothing if the file cannot be opened, so
// any problem only shows when the file is read later.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Reads through zlib in 16 KiB chunks; zlib's gzread also passes uncompressed files through as
// they are. A path that cannot be opened yields an empty buffer, which callers treat as "not
// installed" or "no original bytes".
Bytes Gunzip(const std::string& path) {
  Bytes bytes;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  uint8_t chunk[16384];
  int n;
  while ((n = gzread(file, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  gzclose(file);
  return bytes;
}

// Compresses in memory as one gzip member: windowBits 16 + MAX_WBITS asks zlib for the gzip
// wrapper instead of its own, and sizing the output with deflateBound lets a single Z_FINISH call
// end the stream. EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in
// functions returning void.
Bytes Gzip(const Bytes& plain) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes out(deflateBound(&stream, plain.size()));
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // total_out is the compressed length; the buffer was sized for the worst case, so it is shrunk
  // to fit.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Fonts take 1.8 MB each: they live on the heap, or a few in one test would
// overflow the sanitizer build's stack.
struct Opened {
  // Holds either the assembled view or the error; every accessor dereferences it, so an Opened
  // must always carry a result.
  std::unique_ptr<Result<ImportedFont>> result;
  explicit operator bool() const { return result->ok(); }
  const std::string& message() const { return result->message(); }
  // Only valid when the result is ok; the tests check operator bool through ASSERT_TRUE before
  // using the arrow.
  ImportedFont* operator->() { return &result->value(); }
};

// Parses bytes held in memory and, on success, hands the model to AssembleFont with the largest
// grid the editor allows. A parse error is wrapped as the Opened's result, so callers test both
// kinds of failure the same way.
Opened OpenBytes(const Bytes& bytes, const std::string& path = "mem.psf") {
  Result<BitmapFont> source = ParsePsf(bytes, path);
  if (!source) return {std::make_unique<Result<ImportedFont>>(source.error())};
  return {std::make_unique<Result<ImportedFont>>(
      AssembleFont(std::move(*source), path, kMaxGridSize, kMaxGridSize))};
}

// Same as OpenBytes, but ReadPsfFont reads the file itself, including gzip and special files (see
// the FIFO test).
Opened Open(const std::string& path) {
  Result<BitmapFont> source = ReadPsfFont(path);
  if (!source) return {std::make_unique<Result<ImportedFont>>(source.error())};
  return {std::make_unique<Result<ImportedFont>>(
      AssembleFont(std::move(*source), path, kMaxGridSize, kMaxGridSize))};
}

// Pixels are packed most significant bit first, with rows RowBytes apart. Example: column 10 of
// row 2 is in byte 2 * RowBytes + 1, under mask 0x80 >> 2 = 0x20.
bool Bit(const GlyphRecord& record, int column, int row) {
  return record.bitmap[static_cast<size_t>(row * record.RowBytes() + column / 8)] &
         (0x80 >> (column % 8));
}

// x is the column; y counts up from the bottom row and is shifted down by baseline. For a 16-row
// box with baseline 4, row 15 gives y = 16 - 1 - 15 - 4 = -4 and row 11 gives y = 0, the row just
// above the baseline. Two glyphs drawn alike give equal sets as long as both boxes sit
// bottom-aligned on the cell.
Ink InkOf(const GlyphRecord& record, int baseline) {
  Ink ink;
  for (int row = 0; row < record.height; ++row) {
    for (int column = 0; column < record.width; ++column) {
      if (Bit(record, column, row)) ink.insert({column, record.height - 1 - row - baseline});
    }
  }
  return ink;
}

// The ink as rows of pixel art, top row first, for failure messages.
std::string Show(const Ink& ink) {
  // A blank glyph gets a marker line instead of an empty drawing.
  if (ink.empty()) return "(blank)\n";
  // The box starts at the origin rather than at the first pixel. It therefore always includes x =
  // 0 and y = 0, and the baseline marker row is printed even for ink that lies wholly above or to
  // the right of it.
  int left = 0, right = 0, bottom = 0, top = 0;
  for (const auto& [x, y] : ink) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  std::string text;
  for (int y = top; y >= bottom; --y) {
    for (int x = left; x <= right; ++x) text += ink.count({x, y}) ? '#' : '.';
    text += y == 0 ? "  <- first row above the baseline\n" : "\n";
  }
  return text;
}

// Height is the number of rows and width is the length of the first row, so art must be non-empty
// and no row may be shorter than the first. {"."} gives the 1 x 1 blank that the round-trip test
// treats as a code with no glyph.
void Paint(GlyphRecord& record, const Art& art) {
  // Resetting first clears any earlier bitmap, because painting below only ever sets bits.
  record = GlyphRecord{};
  record.height = static_cast<int32_t>(art.size());
  record.width = static_cast<int32_t>(art[0].size());
  for (int r = 0; r < record.height; ++r) {
    for (int c = 0; c < record.width; ++c) {
      if (art[r][c] == '#') record.bitmap[r * record.RowBytes() + c / 8] |= 0x80 >> (c % 8);
    }
  }
}

// A small 96-character font of glyphs of different sizes, two rows of descent.
std::unique_ptr<FontModel> SmallFont(int wideGlyphWidth = 5) {
  auto font = std::make_unique<FontModel>();
  font->SetRange(96);
  // Every code starts as a 1 x 1 blank; only the four below get drawn glyphs.
  for (int code = 32; code <= 127; ++code) Paint(font->GlyphTable[code], {"."});
  // 'H' has seven rows and the last two are blank, so its ink sits two rows above the bottom of
  // its box. The write test expects the reader to estimate baseline 2 from it.
  Paint(font->GlyphTable['H'], {"#...#", "#...#", "#####", "#...#", "#...#", ".....", "....."});
  Paint(font->GlyphTable['g'], {".###", "#..#", ".###", "...#", "###."});
  Paint(font->GlyphTable['-'], {"###", "...", "...", "..."});
  // The default width of 5 keeps every glyph within PSF1's 8 columns; SmallFont(9) makes 'W' the
  // one glyph that is too wide.
  Paint(font->GlyphTable['W'],
        {std::string(static_cast<size_t>(wideGlyphWidth), '#'), ".", ".", "."});
  return font;
}

// kbd's psfxtable reads a PSF file and prints its Unicode table: glyph index
// to the characters listed.
std::map<int, std::vector<char32_t>> TableByPsfxtable(const fs::path& psf) {
  // psfxtable writes its table to a text file next to the PSF; stderr is merged into stdout so
  // that any complaints show in the test log.
  const fs::path text = psf.string() + ".txt";
  const std::string command =
      "psfxtable -i '" + psf.string() + "' -ot '" + text.string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::map<int, std::vector<char32_t>> table;
  std::ifstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Only lines starting with "0x" are glyph entries; all other lines are skipped.
    if (line.rfind("0x", 0) != 0) continue;
    std::istringstream fields(line);
    std::string index, value;
    fields >> index;
    // Indexing the map creates an entry even when the line lists no characters, so a key that is
    // present can still hold an empty vector.
    std::vector<char32_t>& characters = table[std::stoi(index, nullptr, 16)];
    while (fields >> value) {
      EXPECT_EQ(value.rfind("U+", 0), 0u) << line;
      // A comma marks a sequence of characters; the files read through this helper are expected to
      // list none.
      EXPECT_EQ(value.find(','), std::string::npos) << "a sequence: " << line;
      characters.push_back(static_cast<char32_t>(std::stoul(value.substr(2), nullptr, 16)));
    }
  }
  return table;
}

// --- Real fonts ------------------------------------------------------------

struct RealFont {
  const char* file;
  // glyphCount is the number of bitmaps stored in the file, which can exceed the 256 codes of the
  // editor's view.
  int width, height, glyphCount;
};

// Expected cell sizes and glyph counts. Each file must be installed under kConsoleFonts, or the
// test fails with "not installed".
const RealFont kRealFonts[] = {
    {"Lat15-Terminus16.psf.gz", 8, 16, 256},  // PSF1 with a table
    {"Lat15-Fixed16.psf.gz", 8, 16, 256},       {"Lat15-VGA8.psf.gz", 8, 8, 256},
    {"spleen-8x16.psfu.gz", 8, 16, 512},         // PSF1 of 512 glyphs
    {"spleen-12x24.psfu.gz", 12, 24, 512},       // PSF2
    {"Uni3-Terminus32x16.psf.gz", 16, 32, 512},  // PSF2, two bytes a row
};

// Each of our codes gets the glyph psfxtable says lists its character, placed
// bottom-aligned on the cell as the file draws it.
TEST(PsfRead, RealFontsGiveTheGlyphKbdListsForEachCharacter) {
  // The decompressed file bytes are the ground truth. psfxtable says which glyph index lists each
  // character, and that bitmap is cut straight out of the file to compare with what the reader
  // placed at the character's Windows-1252 code.
  const fs::path dir = WorkDir("real");
  for (const RealFont& real : kRealFonts) {
    SCOPED_TRACE(real.file);
    const std::string path = kConsoleFonts + real.file;
    const Bytes plain = Gunzip(path);
    ASSERT_FALSE(plain.empty()) << "not installed: " << path;
    const fs::path unpacked = dir / (std::string(real.file) + ".psf");
    WriteFile(unpacked, plain);
    std::map<int, int> glyphOf;  // character -> first glyph listing it
    const std::map<int, std::vector<char32_t>> table = TableByPsfxtable(unpacked);
    for (const auto& [index, characters] : table) {
      // emplace keeps the first insertion, and the map visits indices in ascending order, so a
      // character listed by several glyphs maps to the lowest index.
      for (char32_t ch : characters) glyphOf.emplace(static_cast<int>(ch), index);
    }

    Opened font = Open(path);
    ASSERT_TRUE(font) << font.message();
    const std::string name = real.file;
    // The family is the file name up to its first dot, for example "spleen-8x16" from
    // "spleen-8x16.psfu.gz".
    EXPECT_EQ(font->properties.family, name.substr(0, name.find('.')));
    EXPECT_EQ(font->properties.pixelSize, real.height);
    // The editor's view has 256 codes even for the 512-glyph files.
    EXPECT_EQ(font->font.FontCharCount, 256);
    EXPECT_GT(font->properties.baseline, 0);
    EXPECT_EQ(font->cut, 0);

    // Rows are padded to whole bytes, so a 12 x 24 glyph takes 2 * 24 = 48 bytes and an 8 x 16
    // glyph takes 16.
    const size_t glyphBytes = static_cast<size_t>((real.width + 7) / 8 * real.height);
    // PSF1 files begin with 0x36 and have a 4-byte header; otherwise the PSF2 header is taken to
    // be 32 bytes long.
    const size_t dataStart = plain.size() > 4 && plain[0] == 0x36 ? 4 : 32;
    int mappedGlyphs = 0;
    std::set<int> used;
    for (int code = 0; code < 256; ++code) {
      const std::optional<char32_t> ch = Cp1252Character(static_cast<uint8_t>(code));
      if (!ch) continue;  // the five codes no character takes
      const auto found = glyphOf.find(static_cast<int>(*ch));
      const GlyphRecord& record = font->font.GlyphTable[code];
      if (found == glyphOf.end()) {
        // A character that no glyph lists must leave its code blank.
        EXPECT_TRUE(InkOf(record, 0).empty()) << "code " << code << " has no glyph in the file";
        continue;
      }
      // Glyph indices taken by some code; the withoutCode count at the end leaves these out.
      used.insert(found->second);
      GlyphRecord cell;
      cell.width = real.width;
      cell.height = real.height;
      std::copy_n(
          plain.begin() + static_cast<std::ptrdiff_t>(dataStart + found->second * glyphBytes),
          glyphBytes, cell.bitmap.begin());
      const int baseline = font->properties.baseline;
      EXPECT_EQ(record.width, real.width) << "code " << code;
      // Both sides are measured against the reader's own baseline. The file's cell is full height,
      // so equal sets also show that the record is bottom-aligned on the cell.
      EXPECT_EQ(InkOf(record, baseline), InkOf(cell, baseline))
          << "code " << code << "\nread:\n"
          << Show(InkOf(record, baseline)) << "file:\n"
          << Show(InkOf(cell, baseline));
      ++mappedGlyphs;
    }
    // At least the 95 printable ASCII characters must each map to a glyph in every listed font.
    EXPECT_GE(mappedGlyphs, 95);
    // Left out: the glyphs no code took that list a character or have ink;
    // drawn glyphs of no character keep the code page's five unassigned codes.
    int shown = 0;
    // Recounts what the reader should report as withoutCode: glyphs that have ink or a table entry
    // but were used by no code. An unlisted inked glyph at one of the five unassigned codes is the
    // exception, because it keeps that code.
    for (int index = 0; index < real.glyphCount; ++index) {
      const auto first =
          plain.begin() + static_cast<std::ptrdiff_t>(dataStart + index * glyphBytes);
      const bool ink = std::any_of(first, first + static_cast<std::ptrdiff_t>(glyphBytes),
                                   [](uint8_t b) { return b != 0; });
      const auto entry = table.find(index);
      // The table can hold empty entries, so a present key alone does not mean the glyph lists a
      // character.
      const bool listed = entry != table.end() && !entry->second.empty();
      const bool keepsItsCode =
          !listed && ink && index < 256 && !Cp1252Character(static_cast<uint8_t>(index));
      if ((listed || ink) && !used.count(index) && !keepsItsCode) ++shown;
    }
    EXPECT_EQ(font->withoutCode, shown);
  }
}

// The same design as PCF, read by FreeType, sits on the same baseline: our
// descent estimate agrees with the font's own.
TEST(PsfRead, SpleenMatchesItsPcfPixelForPixelOnTheBaseline) {
  // FreeType reads the PCF versions of the same Spleen designs. Each printable ASCII glyph is
  // rendered 1 bit per pixel and turned into an Ink set with the same conventions as InkOf.
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const char* size : {"5x8", "6x12", "8x16", "12x24", "16x32"}) {
    SCOPED_TRACE(size);
    // The PCF must be installed alongside the console font; if it is missing, FT_New_Face fails
    // the test.
    const std::string pcf = std::string("/usr/share/fonts/X11/misc/spleen-") + size + ".pcf.gz";
    Opened font = Open(kConsoleFonts + "spleen-" + size + ".psfu.gz");
    ASSERT_TRUE(font) << font.message();
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, pcf.c_str(), 0, &face), 0) << pcf;
    ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
    for (int code = 32; code <= 126; ++code) {
      ASSERT_EQ(
          FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
      const FT_GlyphSlot slot = face->glyph;
      Ink expected;
      // Mono bitmaps pack 8 pixels per byte, most significant bit first, with rows pitch bytes
      // apart.
      for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
        for (unsigned column = 0; column < slot->bitmap.width; ++column) {
          const uint8_t byte =
              slot->bitmap.buffer[row * static_cast<unsigned>(slot->bitmap.pitch) + column / 8];
          if (byte & (0x80 >> (column % 8))) {
            // bitmap_top counts rows from the baseline up to the top edge, so the top row is y =
            // bitmap_top - 1 and the row just above the baseline is y = 0, as in InkOf.
            // bitmap_left shifts x in the same way.
            expected.insert({slot->bitmap_left + static_cast<int>(column),
                             slot->bitmap_top - 1 - static_cast<int>(row)});
          }
        }
      }
      const Ink got = InkOf(font->font.GlyphTable[code], font->properties.baseline);
      EXPECT_EQ(got, expected) << "code " << code << "\nPSF:\n"
                               << Show(got) << "PCF:\n"
                               << Show(expected);
      // advance.x is in 26.6 fixed point; shifting right by 6 gives whole pixels, which must equal
      // the PSF cell width.
      EXPECT_EQ(font->font.GlyphTable[code].width, slot->advance.x >> 6) << "code " << code;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

// psfxtable's whole output for a file, its comment lines (which name the file) left out.
std::string PsfxtableText(const fs::path& psf) {
  // Unlike TableByPsfxtable, this never asserts. A failure becomes a message string, so comparing
  // two outputs shows which file was rejected, and callers can search the text for "failed".
  const fs::path text = psf.string() + ".txt";
  const std::string command =
      "psfxtable -i '" + psf.string() + "' -ot '" + text.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return "psfxtable failed on " + psf.string();
  std::ifstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    // Blank lines are dropped together with comments, because the comments name the file and would
    // differ between the original and the written copy.
    if (!line.empty() && line[0] != '#') kept += line + "\n";
  }
  return kept;
}

// Every console font read and written back keeps its glyph count, slot order,
// cell, version, flags and whole Unicode table: the same bytes where it can,
// else the same table for psfxtable and the same bitmap in every slot.
TEST(PsfRoundTrip, EveryInstalledConsoleFontComesBackTheSame) {
  // A byte-for-byte match is tried first. When the bytes differ, the written file is parsed back
  // and compared field by field and through psfxtable, and both files are kept in the work
  // directory for inspection.
  const fs::path dir = WorkDir("all");
  int fonts = 0, sameBytes = 0, sameFont = 0;
  std::vector<std::string> different;
  for (const auto& entry : fs::directory_iterator(kConsoleFonts)) {
    const std::string path = entry.path().string();
    // Matches .psf, .psfu and their .gz forms; other files in the directory are skipped.
    if (path.find(".psf") == std::string::npos) continue;
    SCOPED_TRACE(path);
    ++fonts;
    const std::string name = entry.path().filename().string();
    // Original bytes are gathered only for gzip files. For uncompressed ones plain stays empty,
    // the byte check is skipped, and the file is copied below instead.
    const Bytes plain = path.ends_with(".gz") ? Gunzip(path) : Bytes{};
    Result<BitmapFont> font = ReadPsfFont(path);
    ASSERT_TRUE(font) << font.message();
    // CheckFont returns an empty string when it finds nothing to report.
    EXPECT_EQ(CheckFont(*font), "");
    // The font is written in the version it was read as, so its header and table layout can match
    // the original exactly.
    Result<Bytes> written = WritePsf(*font, font->source.psfVersion);
    ASSERT_TRUE(written) << written.message();
    if (!plain.empty() && *written == plain) {
      ++sameBytes;
      ++sameFont;
      continue;
    }
    Result<BitmapFont> back = ParsePsf(*written, path);
    ASSERT_TRUE(back) << back.message();
    const fs::path original = dir / (name + ".orig.psf");
    const fs::path ours = dir / (name + ".ours.psf");
    WriteFile(original, plain.empty() ? Bytes{} : plain);
    // An uncompressed original is copied whole over the empty file just written.
    if (plain.empty()) fs::copy_file(path, original, fs::copy_options::overwrite_existing);
    WriteFile(ours, *written);
    // Besides count, version, flags and descent, every slot's bitmap, single characters and
    // sequences must match in the same order, and psfxtable must print the same table for both
    // files.
    const bool same = back->glyphs.size() == font->glyphs.size() &&
                      back->source.psfVersion == font->source.psfVersion &&
                      back->source.psfFlags == font->source.psfFlags &&
                      back->descent == font->descent &&
                      std::equal(font->glyphs.begin(), font->glyphs.end(), back->glyphs.begin(),
                                 [](const Glyph& a, const Glyph& b) {
                                   return a.bitmap == b.bitmap && a.codePoints == b.codePoints &&
                                          a.sequences == b.sequences;
                                 }) &&
                      PsfxtableText(original) == PsfxtableText(ours);
    EXPECT_TRUE(same) << name;
    if (same)
      ++sameFont;
    else
      different.push_back(name);
  }
  // Needs a full console-font install; 400 fonts or fewer fails the test.
  EXPECT_GT(fonts, 400);
  // The counts are printed so the log shows how many fonts come back identical byte for byte.
  std::printf("console fonts: %d; written back byte for byte: %d; same font: %d\n", fonts,
              sameBytes, sameFont);
  for (const std::string& name : different) std::printf("  differs: %s\n", name.c_str());
}

// Without a table a glyph's position is its code; glyphs past 255 have none.
TEST(PsfRead, WithoutATablePositionsAreCodes) {
  // PSF1 magic 0x36 0x04, then a mode byte asking for 512 glyphs with no table, then 2 bytes (two
  // 8-pixel rows) per glyph.
  Bytes psf = {0x36, 0x04, 0x01 /* 512 glyphs, no table */, 2};
  psf.resize(4 + 512 * 2, 0);
  // In glyph 'A' the top row holds only its leftmost pixel and the bottom row is full. With height
  // 2 and baseline 0, InkOf puts the top row at y = 1 and the bottom at y = 0, which gives the
  // nine pixels checked below.
  psf[4 + 'A' * 2] = 0x80;
  psf[4 + 'A' * 2 + 1] = 0xFF;
  // Glyph 0xE9 gets only the rightmost pixel of its bottom row, which is (7, 0).
  psf[4 + 0xE9 * 2 + 1] = 0x01;
  // Slot 300 lies past the 256 codes, so its ink makes it the one glyph without a code.
  psf[4 + 300 * 2] = 0x10;
  Result<BitmapFont> model = ParsePsf(psf, "mem.psf");
  ASSERT_TRUE(model) << model.message();
  ASSERT_EQ(model->glyphs.size(), 512u);
  EXPECT_FALSE(model->HasCodePoints());
  EXPECT_FALSE(model->source.psfHasTable);
  EXPECT_EQ(model->glyphs[300].encoding, 300);
  // The editor's view takes positions as Windows-1252 codes; slot 300 has none.
  Opened font = OpenBytes(psf);
  ASSERT_TRUE(font) << font.message();
  EXPECT_EQ(font->font.FontCharCount, 256);
  EXPECT_EQ(font->withoutCode, 1);
  EXPECT_EQ(font->properties.baseline, 0);
  EXPECT_EQ(InkOf(font->font.GlyphTable['A'], 0),
            (Ink{{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
  EXPECT_EQ(InkOf(font->font.GlyphTable[0xE9], 0), (Ink{{7, 0}}));
}

// --- Writing ---------------------------------------------------------------

TEST(PsfWrite, KbdReadsTheTableWeWriteAndTheGlyphsComeBackOnTheBaseline) {
  // The same 96-glyph font is encoded as PSF2 and then as PSF1. Each result is checked against
  // kbd's reading of its table and then reopened to see that the glyphs land where they were
  // drawn.
  const fs::path dir = WorkDir("write");
  const std::unique_ptr<FontModel> font = SmallFont();
  FontProperties properties;
  // Baseline 2 matches the two blank rows at the bottom of 'H'.
  properties.baseline = 2;
  for (int version : {2, 1}) {
    SCOPED_TRACE(version);
    Result<Bytes> bytes = EncodePsf(*font, properties, version);
    ASSERT_TRUE(bytes) << bytes.message();
    if (version == 2) {
      // The whole 32-byte PSF2 header the encoder must produce for this font.
      const Bytes header = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                            0,    1,    0,    0,    7, 0, 0, 0, 7,  0, 0, 0, 5, 0, 0, 0};
      EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 32), header);
    } else {
      // The last byte is the number of bytes per glyph: 7, one 8-pixel row byte for each of 7
      // rows.
      EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 4), (Bytes{0x36, 0x04, 0x02, 7}));
    }
    const fs::path file = dir / ("small" + std::to_string(version) + ".psf");
    WriteFile(file, *bytes);
    const std::map<int, std::vector<char32_t>> table = TableByPsfxtable(file);
    for (int code = 0; code < 256; ++code) {
      const auto found = table.find(code);
      const std::vector<char32_t> listed =
          found == table.end() ? std::vector<char32_t>{} : found->second;
      // Only the 96 codes in the font's range get table entries, each holding its Windows-1252
      // character; slots outside the range must list nothing.
      if (code >= 32 && code <= 127) {
        EXPECT_EQ(listed, std::vector<char32_t>{Cp1252ToUnicode(static_cast<uint8_t>(code))})
            << "glyph " << code;
      } else {
        EXPECT_TRUE(listed.empty()) << "glyph " << code << " is outside the font";
      }
    }

    Opened back = Open(file.string());
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(back->font.FontCharCount, 96);
    EXPECT_EQ(back->withoutCode, 0);          // the empty slots around the range are no glyphs
    EXPECT_EQ(back->properties.baseline, 2);  // estimated from 'H'
    for (int code = 32; code <= 127; ++code) {
      // Both sides use baseline 2: the originals are measured as drawn, and the glyphs read back
      // must land on the same pixels.
      const Ink want = InkOf(font->GlyphTable[code], 2);
      const Ink got = InkOf(back->font.GlyphTable[code], 2);
      EXPECT_EQ(got, want) << "code " << code << "\nwritten:\n"
                           << Show(want) << "read:\n"
                           << Show(got);
      EXPECT_EQ(back->font.GlyphTable[code].width, version == 1 ? 8 : 5);  // PSF1 cells are 8 wide
    }
  }
}

// Code page characters beyond ASCII reach the table as UTF-8 / UCS-2; the five
// unassigned codes get empty entries.
TEST(PsfWrite, A256FontListsEveryCodePageCharacter) {
  // Every code gets a one-pixel glyph. Each table encoding must then list exactly the code-page
  // character for each code, and nothing for the five unassigned codes.
  const fs::path dir = WorkDir("cp1252");
  auto font = std::make_unique<FontModel>();
  font->SetRange(256);
  for (int code = 0; code < 256; ++code) Paint(font->GlyphTable[code], {"#"});
  for (int version : {2, 1}) {
    Result<Bytes> bytes = EncodePsf(*font, FontProperties{}, version);
    ASSERT_TRUE(bytes) << bytes.message();
    const fs::path file = dir / ("all" + std::to_string(version) + ".psf");
    WriteFile(file, *bytes);
    const std::map<int, std::vector<char32_t>> table = TableByPsfxtable(file);
    for (int code = 0; code < 256; ++code) {
      const std::optional<char32_t> ch = Cp1252Character(static_cast<uint8_t>(code));
      const auto found = table.find(code);
      const std::vector<char32_t> listed =
          found == table.end() ? std::vector<char32_t>{} : found->second;
      EXPECT_EQ(listed, ch ? std::vector<char32_t>{*ch} : std::vector<char32_t>{})
          << "version " << version << " glyph " << code;
    }
  }
}

TEST(PsfWrite, RealFontRoundTripsThroughBothVersions) {
  // A real font goes through the editor's view: read it, encode it in each version, reopen it, and
  // compare properties and every code's ink.
  Opened first = Open(kConsoleFonts + "Lat15-Terminus16.psf.gz");
  ASSERT_TRUE(first) << first.message();
  for (int version : {2, 1}) {
    Result<Bytes> bytes = EncodePsf(first->font, first->properties, version);
    ASSERT_TRUE(bytes) << bytes.message();
    Opened again = OpenBytes(*bytes, "/tmp/Lat15-Terminus16.psf");
    ASSERT_TRUE(again) << again.message();
    EXPECT_EQ(again->properties, first->properties);
    EXPECT_EQ(again->font.FontCharCount, first->font.FontCharCount);
    for (int code = 0; code < 256; ++code) {
      const GlyphRecord& a = first->font.GlyphTable[code];
      const GlyphRecord& b = again->font.GlyphTable[code];
      // A code the font had no glyph for (a 1 x 1 blank) comes back as a blank
      // cell, but for the five codes without a character, which have no entry.
      const bool placeholder = a.width == 1 && a.height == 1 && InkOf(a, 0).empty() &&
                               Cp1252Character(static_cast<uint8_t>(code));
      // A placeholder comes back as a blank cell 8 pixels wide; every other glyph keeps its width.
      EXPECT_EQ(b.width, placeholder ? 8 : a.width) << "code " << code;
      EXPECT_EQ(InkOf(b, 0), InkOf(a, 0)) << "code " << code << "\nfirst:\n"
                                          << Show(InkOf(a, 0)) << "again:\n"
                                          << Show(InkOf(b, 0));
    }
  }
}

TEST(PsfWrite, Psf1RefusesGlyphsWiderThanEight) {
  // SmallFont(9) makes only 'W' nine pixels wide. PSF1 refuses the whole font with the message
  // below, while PSF2 keeps that width.
  Result<Bytes> bytes = EncodePsf(*SmallFont(9), FontProperties{}, 1);
  ASSERT_FALSE(bytes);
  EXPECT_NE(bytes.message().find("cannot be written as PSF1: its glyphs are wider than 8 pixels."),
            std::string::npos)
      << bytes.message();
  Result<Bytes> psf2 = EncodePsf(*SmallFont(9), FontProperties{}, 2);
  ASSERT_TRUE(psf2) << psf2.message();
  Opened back = OpenBytes(*psf2);
  ASSERT_TRUE(back) << back.message();
  EXPECT_EQ(back->font.GlyphTable['W'].width, 9);
  // 'W' is one full row of 9 pixels, so 9 ink pixels must come back.
  EXPECT_EQ(InkOf(back->font.GlyphTable['W'], 0).size(), 9u);
}

// Relies on both versions encoding the default SmallFont, whose glyphs fit PSF1's 8 columns; the
// result is used directly.
Bytes SmallPsf(int version) {
  return *EncodePsf(*SmallFont(), FontProperties{}, version);
}

// Stores value little-endian at offset at; for example, 32 becomes the bytes 0x20 0x00 0x00 0x00.
void Set32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// PSF2 with one 8x1 glyph and the given table bytes.
Bytes OneGlyphPsf2(Bytes table) {
  // Starts with the PSF2 magic. The fields set below are, by offset: 8 header size 32, 12 flags 1
  // (a table follows), 16 one glyph, 20 one byte per glyph, 24 height 1, 28 width 8.
  Bytes psf = {0x72, 0xB5, 0x4A, 0x86};
  psf.resize(32, 0);
  Set32(psf, 8, 32);
  Set32(psf, 12, 1);
  Set32(psf, 16, 1);
  Set32(psf, 20, 1);
  Set32(psf, 24, 1);
  Set32(psf, 28, 8);
  // The glyph itself: its single row of 8 pixels, all inked.
  psf.push_back(0xFF);
  // The table bytes follow the glyph unchanged. Callers end a glyph's entry with 0xFF and start a
  // sequence with 0xFE, or leave these out on purpose to make a damaged file.
  psf.insert(psf.end(), table.begin(), table.end());
  return psf;
}

// --- The model: everything the file says -----------------------------------

TEST(PsfModel, GlyphsKeepTheirSlotsAndEveryCharacterTheyServe) {
  // Lat2-VGA14 is a PSF1 file with a table. Each glyph's encoding is its slot, and a glyph lists
  // every character it serves.
  Result<BitmapFont> font = ReadPsfFont(kConsoleFonts + "Lat2-VGA14.psf.gz");
  ASSERT_TRUE(font) << font.message();
  EXPECT_EQ(font->glyphs.size(), 256u);
  EXPECT_EQ(font->source.psfVersion, 1);
  EXPECT_TRUE(font->source.psfHasTable);
  for (size_t slot = 0; slot < font->glyphs.size(); ++slot)
    ASSERT_EQ(font->glyphs[slot].encoding, static_cast<int32_t>(slot));
  const std::optional<size_t> a = font->FindCodePoint(U'A');
  ASSERT_TRUE(a);
  // 'A' itself comes first, followed by the other characters the file lists for the same glyph, in
  // file order.
  EXPECT_EQ(font->glyphs[*a].codePoints, (std::vector<char32_t>{U'A', 0x410, 0x391, 0x24B6}));
  // Looking up any of those characters finds the same slot.
  EXPECT_EQ(font->FindCodePoint(0x410), a);
  EXPECT_EQ(font->glyphs[*a].bitmap.width, 8);
  EXPECT_EQ(font->glyphs[*a].bitmap.height, 14);
  // The cell height is split into ascent and descent, and each glyph box sits descent rows below
  // the baseline.
  EXPECT_EQ(font->ascent + font->descent, 14);
  EXPECT_EQ(font->glyphs[*a].yOffset, -font->descent);
}

// Sequences are kept apart from the single characters and written back.
TEST(PsfModel, SequencesGoThroughBothVersions) {
  const fs::path dir = WorkDir("sequences");
  // One glyph: U+00C5, then the sequence A + U+030A, then U+212B.
  Result<BitmapFont> font = ParsePsf(
      OneGlyphPsf2({0xC3, 0x85, 0xFE, 'A', 0xCC, 0x8A, 0xFE, 0xE2, 0x84, 0xAB, 0xFF}), "seq.psf");
  ASSERT_TRUE(font) << font.message();
  ASSERT_EQ(font->glyphs.size(), 1u);
  EXPECT_EQ(font->glyphs[0].codePoints, std::vector<char32_t>{0xC5});
  EXPECT_EQ(font->glyphs[0].sequences, (std::vector<std::u32string>{{U'A', 0x30A}, {0x212B}}));
  for (int version : {2, 1}) {
    SCOPED_TRACE(version);
    Result<Bytes> bytes = WritePsf(*font, version);
    ASSERT_TRUE(bytes) << bytes.message();
    Result<BitmapFont> back = ParsePsf(*bytes, "seq.psf");
    ASSERT_TRUE(back) << back.message();
    // PSF1 stores 256 or 512 glyphs, so the one glyph comes back padded to 256; PSF2 stores
    // exactly one.
    EXPECT_EQ(back->glyphs.size(), version == 1 ? 256u : 1u);
    EXPECT_EQ(back->glyphs[0].codePoints, font->glyphs[0].codePoints);
    EXPECT_EQ(back->glyphs[0].sequences, font->glyphs[0].sequences);
    const fs::path file = dir / ("seq" + std::to_string(version) + ".psf");
    WriteFile(file, *bytes);
    // psfxtable prints a sequence as comma-separated code points in lower-case hex.
    EXPECT_NE(PsfxtableText(file).find("U+0041, U+030a"), std::string::npos) << PsfxtableText(file);
  }
}

// Item: our own PSF reopened said glyphs "were left out" (the empty slots of a
// 96-character font, the code page's five codes without a character).
TEST(PsfWrite, OurOwnPsfReopensWithNothingLeftOut) {
  // Every code in the full 256 range, including the five without a character, gets a diagonal
  // two-pixel glyph.
  auto font = std::make_unique<FontModel>();
  font->SetRange(256);
  for (int code = 0; code < 256; ++code) Paint(font->GlyphTable[code], {"#.", ".#"});
  for (int version : {2, 1}) {
    Result<Bytes> bytes = EncodePsf(*font, FontProperties{}, version);
    ASSERT_TRUE(bytes) << bytes.message();
    Opened back = OpenBytes(*bytes);
    ASSERT_TRUE(back) << back.message();
    // No glyph may count as withoutCode, in either version.
    EXPECT_EQ(back->withoutCode, 0) << "version " << version;
    // 0x81 has no Windows-1252 character, yet its glyph must come back at the same code: the
    // top-left pixel at (0, 1) and the bottom-right at (1, 0).
    EXPECT_EQ(InkOf(back->font.GlyphTable[0x81], 0), (Ink{{0, 1}, {1, 0}}));
  }
  // A console font's glyph of a character the code page lacks is still reported.
  Opened cyrillic = OpenBytes(OneGlyphPsf2({0xD0, 0x96, 0xFF}));
  ASSERT_TRUE(cyrillic) << cyrillic.message();
  // The single glyph lists only a character outside Windows-1252, so it gets no code and is
  // counted.
  EXPECT_EQ(cyrillic->withoutCode, 1);
}

// A BDF's baseline the estimate from the letters would miss (tiny.bdf has no
// H): PSF2 carries it in its header, which psfxtable reads past; PSF1 cannot
// and says so before writing.
TEST(PsfWrite, ABdfBaselineSurvivesPsf2AndBackToBdf) {
  const fs::path dir = WorkDir("baseline");
  Result<BitmapFont> bdf = ReadFont(std::string(VUZ_TEST_DATA_DIR) + "/tiny.bdf");
  ASSERT_TRUE(bdf) << bdf.message();
  ASSERT_EQ(bdf->descent, 1);
  Result<Bytes> psf = WritePsf(*bdf, 2);
  ASSERT_TRUE(psf) << psf.message();
  const fs::path file = dir / "tiny.psf";
  WriteFile(file, *psf);
  // PsfxtableText returns text containing "failed" when psfxtable rejects the file. This checks
  // that kbd still reads a PSF2 whose header carries the BDF baseline.
  EXPECT_EQ(PsfxtableText(file).find("failed"), std::string::npos);
  Result<BitmapFont> back = ReadFont(file.string());
  ASSERT_TRUE(back) << back.message();
  EXPECT_EQ(back->descent, 1);
  EXPECT_EQ(back->ascent, bdf->ascent);

  // Writing back to BDF through the registered format makes the baseline travel BDF, then PSF2,
  // then BDF.
  const FontFormat* bdfFormat = FindFontFormat("bdf");
  ASSERT_NE(bdfFormat, nullptr);
  ASSERT_TRUE(bdfFormat->CanWrite());
  Result<Bytes> again = bdfFormat->write(*back);
  ASSERT_TRUE(again) << again.message();
  WriteFile(dir / "again.bdf", *again);
  Result<BitmapFont> last = ReadFont((dir / "again.bdf").string());
  ASSERT_TRUE(last) << last.message();
  EXPECT_EQ(last->descent, 1);
  ASSERT_TRUE(last->FindCodePoint(U'A'));
  // Boxes grow to the cell; the ink of 'A' stays where it was from the origin.
  for (const std::string& line : DiffFonts(*bdf, *last))
    EXPECT_EQ(line.find("U+0041: pixels"), std::string::npos) << line;

  // PsfLosses reports losses before anything is written; for PSF1 it must name the lost baseline.
  const std::vector<std::string> psf1 = PsfLosses(*bdf, 1);
  EXPECT_TRUE(std::any_of(psf1.begin(), psf1.end(), [](const std::string& line) {
    return line.find("PSF1 keeps no baseline") != std::string::npos;
  })) << ::testing::PrintToString(psf1);
}

// Real X11 fonts: PSF2 keeps every baseline; PSF1 keeps it where the reader's
// estimate finds it and says so where not.
TEST(PsfWrite, X11FontsKeepTheirBaselineInPsf2AndPsf1SaysWhereNot) {
  // Counts the fonts found, those PSF1 could write, and those whose descent PSF1 kept.
  int fonts = 0, psf1Fonts = 0, psf1Kept = 0;
  for (const char* name : {"5x7", "5x8", "6x9", "6x10", "6x12", "6x13", "6x13B", "7x13", "7x14",
                           "8x13", "8x16", "9x15", "9x18", "10x20", "12x13ja", "clR8x16"}) {
    const std::string path = std::string("/usr/share/fonts/X11/misc/") + name + ".pcf.gz";
    // Missing X11 fonts are skipped, but at least 10 from the list must exist.
    if (!fs::exists(path)) continue;
    SCOPED_TRACE(path);
    Result<BitmapFont> font = ReadFont(path);
    ASSERT_TRUE(font) << font.message();
    ++fonts;
    Result<Bytes> psf2 = WritePsf(*font, 2);
    ASSERT_TRUE(psf2) << psf2.message();
    Result<BitmapFont> back = ParsePsf(*psf2, path);
    ASSERT_TRUE(back) << back.message();
    // PSF2 must return both metrics unchanged.
    EXPECT_EQ(back->descent, font->descent);
    EXPECT_EQ(back->ascent, font->ascent);
    Result<Bytes> psf1 = WritePsf(*font, 1);
    if (!psf1) continue;  // wider than 8
    ++psf1Fonts;
    Result<BitmapFont> back1 = ParsePsf(*psf1, path);
    ASSERT_TRUE(back1) << back1.message();
    const std::vector<std::string> losses = PsfLosses(*font, 1);
    const bool said = std::any_of(losses.begin(), losses.end(), [](const std::string& line) {
      return line.find("PSF1 keeps no baseline") != std::string::npos;
    });
    // The loss line must appear exactly when reading the PSF1 back gives a different descent: no
    // warning without a loss, and no change without a warning.
    EXPECT_EQ(said, back1->descent != font->descent);
    psf1Kept += back1->descent == font->descent;
  }
  EXPECT_GE(fonts, 10);
  std::printf("X11 fonts: %d, baseline kept in PSF2: all; in PSF1: %d of %d\n", fonts, psf1Kept,
              psf1Fonts);
}

// Builds count glyphs of the same cell. Each is inked only at pixel (0, 0), placed descent rows
// below the baseline, and lists U+0100 + i, so glyph 512 lists U+0300, the first one the PSF1 case
// expects past the limit.
BitmapFont CellFont(int count, int width, int height, int descent) {
  BitmapFont font;
  font.ascent = height - descent;
  font.descent = descent;
  for (int i = 0; i < count; ++i) {
    Glyph glyph;
    glyph.bitmap = Bitmap(width, height);
    glyph.bitmap.SetInk(0, 0, true);
    glyph.yOffset = -descent;
    glyph.advance = width;
    glyph.encoding = i;
    glyph.codePoints.push_back(static_cast<char32_t>(0x100 + i));
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

// What PSF cannot hold is listed before writing: counts and the first glyphs.
TEST(PsfLosses, EachLimitIsOneLine) {
  struct Case {
    const char* what;
    BitmapFont font;
    int version;
    std::string line;  // the start of the one line expected; empty: no line
  };
  std::vector<Case> cases;
  // 600 - 512 = 88 glyphs past PSF1's limit; the first of them is glyph 512, which lists U+0300.
  cases.push_back({"600 glyphs in PSF1", CellFont(600, 8, 16, 0), 1,
                   "88 glyphs beyond the 512 a PSF1 holds: U+0300, U+0301, U+0302 ..."});
  cases.push_back({"600 glyphs in PSF2", CellFont(600, 8, 16, 4), 2,
                   "setfont loads at most 512 glyphs of at most 32 x 32 pixels, and this font "
                   "has 600 of 8 x 16"});
  // 40 rows exceed the 32-row limit, so the setfont line appears even with only 256 glyphs.
  cases.push_back({"40 rows", CellFont(256, 8, 40, 8), 2, "setfont loads at most 512"});
  cases.push_back({"9 columns in PSF1", CellFont(256, 9, 16, 4), 1,
                   "The font cannot be written as PSF1: its glyphs are wider than 8 pixels."});
  // PSF2 takes 9-pixel-wide glyphs without any loss line.
  cases.push_back({"9 columns in PSF2", CellFont(256, 9, 16, 4), 2, ""});
  BitmapFont low = CellFont(256, 8, 16, 4);
  low.glyphs[5].yOffset = 10;  // its top row far above the cell
  // Glyph 5 lists U+0105, which is the one named in the expected line.
  cases.push_back(
      {"ink below the cell", low, 2, "1 glyph with ink outside the 8 x 16 cell, cut: U+0105"});
  BitmapFont named = CellFont(256, 8, 16, 4);
  named.glyphs[0].name = "A";
  named.foundry = "Misc";
  // The foundry and this property together are the 2 properties counted in the expected line.
  named.properties.push_back({"CAP_HEIGHT", "10", false});
  cases.push_back({"names", named, 2,
                   "PSF keeps no names or properties: 1 glyph name and 2 properties and "
                   "comments left out"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> lines = PsfLosses(c.font, c.version);
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    // Only the start of the line is compared, so the details after it can change.
    EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line);
  }
  // A console font read and written back loses nothing.
  Result<BitmapFont> real = ReadPsfFont(kConsoleFonts + "Lat15-Terminus16.psf.gz");
  ASSERT_TRUE(real) << real.message();
  // Lat15-Terminus16 fits both versions: 256 glyphs, 8 pixels wide, as listed in kRealFonts.
  EXPECT_TRUE(PsfLosses(*real, 1).empty()) << ::testing::PrintToString(PsfLosses(*real, 1));
  EXPECT_TRUE(PsfLosses(*real, 2).empty());
}

// --- Damaged files ---------------------------------------------------------

TEST(PsfDamaged, EveryCutIsRefused) {
  // For each version, every strict prefix of a valid file, down to zero bytes, must be refused
  // with the path in the message. The same holds for every prefix of its gzip form.
  for (int version : {1, 2}) {
    const Bytes whole = SmallPsf(version);
    ASSERT_TRUE(OpenBytes(whole));
    for (size_t size = 0; size < whole.size(); ++size) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      Result<BitmapFont> font = ParsePsf(cut, "/x/cut.psf");
      ASSERT_FALSE(font) << "PSF" << version << " cut to " << size << " bytes";
      ASSERT_NE(font.message().find("/x/cut.psf"), std::string::npos);
    }
    const Bytes packed = Gzip(whole);
    // The whole compressed file parses, because ParsePsf recognises gzip input by itself.
    ASSERT_TRUE(ParsePsf(packed, "p.psf.gz"));
    for (size_t size = 0; size < packed.size(); ++size) {
      const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
      // This also covers prefixes that lose only part of the gzip trailer at the end of the
      // stream.
      ASSERT_FALSE(ParsePsf(cut, "p.psf.gz")) << "gzip of PSF" << version << " cut to " << size;
    }
  }
}

TEST(PsfDamaged, LyingSizesAndBadContentAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* cause;
  };
  std::vector<Case> cases;
  // Each case edits a fresh copy of the valid PSF2 SmallFont, so only the fields that case changes
  // are wrong.
  auto psf2 = [](auto edit) {
    Bytes bytes = SmallPsf(2);
    edit(bytes);
    return bytes;
  };
  cases.push_back({"bad magic", psf2([](Bytes& b) { b[1] = 0xB6; }), "signature"});
  cases.push_back({"empty file", {}, "signature"});
  cases.push_back({"version 1", psf2([](Bytes& b) { Set32(b, 4, 1); }), "version"});
  // Offset 8 is the header size: 2^30 runs past the end of the file, and 16 is shorter than the
  // 32-byte header.
  cases.push_back(
      {"header size past the end", psf2([](Bytes& b) { Set32(b, 8, 1u << 30); }), "header size"});
  cases.push_back({"header size below 32", psf2([](Bytes& b) { Set32(b, 8, 16); }), "header size"});
  // Offset 16 is the glyph count: 1000 glyphs need more bytes than follow the header, 0xFFFFFFFF
  // is refused as well, and 0 is refused outright.
  cases.push_back({"glyph count beyond the file", psf2([](Bytes& b) { Set32(b, 16, 1000); }),
                   "follow the header"});
  cases.push_back({"glyph count huge", psf2([](Bytes& b) { Set32(b, 16, 0xFFFFFFFF); }), "glyphs"});
  cases.push_back({"no glyphs", psf2([](Bytes& b) { Set32(b, 16, 0); }), "no glyphs"});
  // Offset 20 is the number of bytes per glyph. The true value here is 7 (seven one-byte rows for
  // width 5), so 8 disagrees with height and width.
  cases.push_back({"char size that lies", psf2([](Bytes& b) { Set32(b, 20, 8); }), "glyph size"});
  cases.push_back({"char size overflow", psf2([](Bytes& b) {
                     Set32(b, 20, 0x20000000);  // 2^29 * 2^32 / 8 wraps to this in 32 bits
                     Set32(b, 24, 0xFFFFFFFF);
                     Set32(b, 28, 0xFFFFFFF8);
                   }),
                   "glyph size"});
  // Offset 28 is the width; a zero width is refused even though the glyph size still reads 7.
  cases.push_back({"zero width", psf2([](Bytes& b) { Set32(b, 28, 0); }), "glyph size"});
  // Consistent but oversized: width 1025 needs ceil(1025 / 8) = 129 bytes for its one row, which
  // matches the declared size, so only the model's cell limit can refuse it.
  cases.push_back({"cell beyond the model", psf2([](Bytes& b) {
                     Set32(b, 16, 1);
                     Set32(b, 20, 129);
                     Set32(b, 24, 1);
                     Set32(b, 28, 1025);
                   }),
                   "wider or taller"});
  // Mode 0x08 is not a known PSF1 mode, and a char size of 0 means glyphs 0 pixels tall.
  cases.push_back({"PSF1 unknown mode", {0x36, 0x04, 0x08, 1}, "mode"});
  cases.push_back({"PSF1 zero height", {0x36, 0x04, 0x00, 0}, "0 pixels"});
  // SmallPsf(1) holds 256 glyphs; setting the 512-glyph mode bit claims twice the glyph data the
  // file has.
  cases.push_back({"PSF1 512 glyphs claimed, 256 present",
                   [] {
                     Bytes b = SmallPsf(1);
                     b[2] |= 0x01;
                     return b;
                   }(),
                   "follow the header"});
  // A table with no closing 0xFF, or a UTF-8 lead byte whose continuation is missing, runs off the
  // end of the file.
  cases.push_back({"table without terminator", OneGlyphPsf2({'A'}), "ends early"});
  cases.push_back({"UTF-8 cut in the middle", OneGlyphPsf2({0xC3}), "ends early"});
  // Each of these is malformed UTF-8 that must not be accepted: overlong forms, an encoded
  // surrogate, a stray continuation byte, a value above U+10FFFF, and the five-byte form.
  cases.push_back({"overlong UTF-8", OneGlyphPsf2({0xC0, 0x81, 0xFF}), "UTF-8"});
  cases.push_back({"overlong three bytes", OneGlyphPsf2({0xE0, 0x81, 0x81, 0xFF}), "UTF-8"});
  cases.push_back({"UTF-8 surrogate", OneGlyphPsf2({0xED, 0xA0, 0x80, 0xFF}), "UTF-8"});
  cases.push_back({"lone continuation byte", OneGlyphPsf2({0x80, 0xFF}), "UTF-8"});
  cases.push_back({"past U+10FFFF", OneGlyphPsf2({0xF4, 0x90, 0x80, 0x80, 0xFF}), "UTF-8"});
  cases.push_back({"five-byte form", OneGlyphPsf2({0xF8, 0x88, 0x80, 0x80, 0x80, 0xFF}), "UTF-8"});
  // PSF1 tables are made of 2-byte units; dropping the last byte leaves half a unit.
  cases.push_back({"PSF1 table cut inside a unit",
                   [] {
                     Bytes b = SmallPsf(1);
                     b.pop_back();
                     return b;
                   }(),
                   "ends early"});
  // Flipping bits in the middle of the stream must break inflation, reported as bad compressed
  // data.
  Bytes corrupt = Gzip(SmallPsf(2));
  corrupt[corrupt.size() / 2] ^= 0x55;
  cases.push_back({"corrupt gzip", corrupt, "compressed data"});
  // A zero byte after a complete gzip stream is refused rather than ignored.
  Bytes trailing = Gzip(SmallPsf(2));
  trailing.push_back(0);
  cases.push_back({"data after the gzip stream", trailing, "after its compressed stream"});
  // kMaxPsfBytes + 1 bytes behind a valid PSF2 header. The zeros compress to almost nothing, so
  // only the limit on decompressed size can refuse this input.
  Bytes bomb(kMaxPsfBytes + 1, 0);
  std::copy_n(SmallPsf(2).begin(), 32, bomb.begin());
  cases.push_back({"gzip bomb", Gzip(bomb), "more than 64 MiB"});
  bomb.clear();

  for (const Case& c : cases) {
    // Every refusal must name the file and contain the case's cause text.
    Result<BitmapFont> font = ParsePsf(c.bytes, "/fonts/bad.psf");
    ASSERT_FALSE(font) << c.what;
    EXPECT_NE(font.message().find("/fonts/bad.psf"), std::string::npos) << font.message();
    EXPECT_NE(font.message().find(c.cause), std::string::npos) << c.what << ": " << font.message();
  }

  // Sequences are skipped, not refused; a glyph listing only a sequence has no code.
  Opened sequence = OpenBytes(OneGlyphPsf2({0xFE, 'A', 0xCC, 0x8A, 0xFF}));
  ASSERT_TRUE(sequence) << sequence.message();
  // The only entry is a sequence (after 0xFE), so the glyph lists no single character and gets no
  // code.
  EXPECT_EQ(sequence->withoutCode, 1);
  // U+00E9 comes first and is followed by a sequence; the single character gives the glyph code
  // 0xE9, and the sequence is skipped.
  Opened after = OpenBytes(OneGlyphPsf2({0xC3, 0xA9, 0xFE, 'e', 0xCC, 0x81, 0xFF}));
  ASSERT_TRUE(after) << after.message();
  EXPECT_EQ(after->withoutCode, 0);
  // The glyph's one row of 8 inked pixels arrives whole at that code.
  EXPECT_EQ(InkOf(after->font.GlyphTable[0xE9], 0).size(), 8u);
}

TEST(PsfDamaged, FifosDirectoriesAndMissingFilesAreRefusedWithoutBlocking) {
  // A FIFO named like a font, the directory itself, and a path that does not exist must each be
  // refused with the path in the message. Opening a FIFO for reading waits for a writer, so a
  // reader that opened it would hang the test.
  const fs::path dir = WorkDir("special");
  const fs::path fifo = dir / "font.psf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {fifo, dir, dir / "missing.psf"}) {
    Result<BitmapFont> font = ReadPsfFont(path.string());
    ASSERT_FALSE(font) << path;
    EXPECT_NE(font.message().find(path.string()), std::string::npos) << font.message();
  }
  // For the FIFO, the reason given must be that it is not a regular file.
  EXPECT_NE(ReadPsfFont(fifo.string()).message().find("not a regular file"), std::string::npos);
}

TEST(PsfDetect, MagicIsSeenPlainAndCompressed) {
  // Detection works on the plain magic of both versions.
  EXPECT_TRUE(HasPsfMagic(SmallPsf(1)));
  EXPECT_TRUE(HasPsfMagic(SmallPsf(2)));
  const Bytes packed = Gzip(SmallPsf(2));
  // At most the first 256 bytes of the gzip form are offered; detection must find PSF magic inside
  // them.
  EXPECT_TRUE(HasPsfMagic(std::span(packed).first(std::min<size_t>(packed.size(), 256))));
  // A valid gzip stream whose content is not PSF is rejected, and a single 0x36 byte is too short
  // to count as PSF1 magic.
  EXPECT_FALSE(HasPsfMagic(Gzip(Bytes{'S', 'T', 'A', 'R', 'T'})));
  EXPECT_FALSE(HasPsfMagic(Bytes{0x36}));
}

}  // namespace
}  // namespace vz::test
