// BDF and PCF through our own readers and the BDF writer, checked against
// pcf2bdf and bdftopcf on the X11 fonts of the system.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/bdf_reader.h"
#include "formats/encoders.h"
#include "formats/format_registry.h"
#include "formats/pcf_reader.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(VUZ_TEST_DATA_DIR) + "/bdf/";

std::string WorkDir() {
  const std::string dir = std::string(VUZ_TEST_WORK_DIR) + "/bdf_pcf";
  fs::create_directories(dir);
  return dir;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct Command {
  int exit = -1;
  std::string out, err;
};

// Runs a shell command with its output captured; paths in it are ours and quoted.
Command RunCommand(const std::string& command) {
  const std::string out = WorkDir() + "/run.out";
  const std::string err = WorkDir() + "/run.err";
  Command run;
  const int status = std::system(("(" + command + ") >" + out + " 2>" + err).c_str());
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A BDF file as words, independent of the reader under test: each glyph's
// lines by ENCODING, each property's value with its quotes undone.
struct BdfText {
  std::string font;
  std::map<std::string, std::string> properties;
  struct GlyphText {
    std::string name, swidth, dwidth, bbx;
    std::vector<std::string> rows;  // the digits of the box's width
    bool operator==(const GlyphText&) const = default;
  };
  std::multimap<long, GlyphText> glyphs;  // encoded ones
  size_t unencoded = 0;
};

std::string Unquoted(const std::string& value) {
  if (value.empty() || value[0] != '"') return value;
  std::string out;
  for (size_t i = 1; i < value.size(); ++i) {
    if (value[i] == '"' && i + 1 < value.size() && value[i + 1] == '"') {
      out += '"';
      ++i;
    } else if (value[i] == '"') {
      break;
    } else {
      out += value[i];
    }
  }
  return out;
}

BdfText ParseBdfText(const std::string& text) {
  BdfText bdf;
  std::istringstream in(text);
  std::string line;
  bool inProperties = false;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "FONT") bdf.font = rest;
    if (key == "STARTPROPERTIES") inProperties = true;
    if (key == "ENDPROPERTIES") inProperties = false;
    if (inProperties && key != "STARTPROPERTIES" && key != "COMMENT")
      bdf.properties[key] = Unquoted(rest);
    if (key != "STARTCHAR") continue;
    BdfText::GlyphText glyph;
    glyph.name = rest;
    long encoding = -1;
    int width = 0, height = 0;
    while (std::getline(in, line) && line != "BITMAP") {
      std::istringstream words(line);
      std::string word;
      words >> word;
      const std::string value = line.size() > word.size() ? line.substr(word.size() + 1) : "";
      if (word == "ENCODING") encoding = std::stol(value);
      if (word == "SWIDTH") glyph.swidth = value;
      if (word == "DWIDTH") glyph.dwidth = value;
      if (word == "BBX") {
        glyph.bbx = value;
        words >> width >> height;
      }
    }
    for (int row = 0; row < height && std::getline(in, line); ++row)
      glyph.rows.push_back(line.substr(0, static_cast<size_t>((width + 7) / 8 * 2)));
    if (encoding >= 0)
      bdf.glyphs.emplace(encoding, glyph);
    else
      ++bdf.unencoded;
  }
  return bdf;
}

// How our BDF of a PCF differs from pcf2bdf's; empty when it does not.
std::string CompareWithPcf2bdf(const BdfText& ours, const BdfText& theirs) {
  if (ours.font != theirs.font) return "FONT " + ours.font + " vs " + theirs.font;
  for (const auto& [name, value] : theirs.properties) {
    const auto found = ours.properties.find(name);
    if (found == ours.properties.end()) return "property " + name + " missing";
    if (found->second != value) return "property " + name + ": " + found->second + " vs " + value;
  }
  if (ours.glyphs.size() != theirs.glyphs.size())
    return std::to_string(ours.glyphs.size()) + " encoded glyphs vs " +
           std::to_string(theirs.glyphs.size());
  for (auto a = ours.glyphs.begin(), b = theirs.glyphs.begin(); a != ours.glyphs.end(); ++a, ++b) {
    if (a->first != b->first) return "encoding " + std::to_string(a->first) + " unmatched";
    const auto& x = a->second;
    const auto& y = b->second;
    if (x.name != y.name) return "glyph " + std::to_string(a->first) + ": name " + x.name;
    if (x.swidth != y.swidth) return "glyph " + std::to_string(a->first) + ": SWIDTH " + x.swidth;
    if (x.dwidth != y.dwidth) return "glyph " + std::to_string(a->first) + ": DWIDTH " + x.dwidth;
    if (x.bbx != y.bbx) return "glyph " + std::to_string(a->first) + ": BBX " + x.bbx;
    if (x.rows != y.rows) return "glyph " + std::to_string(a->first) + ": bitmap";
  }
  return "";
}

std::vector<std::string> X11Fonts() {
  std::vector<std::string> fonts;
  for (const char* dir : {"/usr/share/fonts/X11/misc", "/usr/share/fonts/X11/75dpi"}) {
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      const std::string path = entry.path().string();
      if (path.size() > 7 && path.compare(path.size() - 7, 7, ".pcf.gz") == 0)
        fonts.push_back(path);
    }
  }
  std::sort(fonts.begin(), fonts.end());
  return fonts;
}

// Every font when VUZ_ALL_FONTS is set (for the figures), else every
// sixteenth and the largest ones, which hold the double-byte encodings.
std::vector<std::string> SampleOfX11Fonts() {
  const std::vector<std::string> all = X11Fonts();
  if (std::getenv("VUZ_ALL_FONTS") != nullptr) return all;
  std::vector<std::string> sample;
  for (size_t i = 0; i < all.size(); i += 16) sample.push_back(all[i]);
  for (const char* name : {"18x18ja", "jiskan16", "gb16st", "6x13-ISO8859-1", "cursor", "olgl10"}) {
    for (const std::string& path : all) {
      if (fs::path(path).filename().string().rfind(std::string(name) + ".", 0) == 0 ||
          fs::path(path).filename().string().rfind(std::string(name) + "-", 0) == 0)
        sample.push_back(path);
    }
  }
  std::sort(sample.begin(), sample.end());
  sample.erase(std::unique(sample.begin(), sample.end()), sample.end());
  return sample;
}

TEST(PcfToBdf, EveryGlyphAndPropertyEqualsPcf2bdfs) {
  if (!HaveProgram("pcf2bdf")) GTEST_SKIP() << "pcf2bdf (package pcf2bdf) is not installed";
  const std::vector<std::string> fonts = SampleOfX11Fonts();
  if (fonts.empty()) GTEST_SKIP() << "xfonts-base and xfonts-75dpi are not installed";
  size_t exact = 0;
  for (const std::string& path : fonts) {
    SCOPED_TRACE(path);
    Result<BitmapFont> font = ReadFont(path);
    ASSERT_TRUE(font) << font.message();
    EXPECT_EQ(font->source.format, "pcf");
    EXPECT_EQ(CheckFont(*font), "");
    Result<Bytes> bdf = WriteBdf(*font);
    ASSERT_TRUE(bdf) << bdf.message();
    const Command theirs = RunCommand("pcf2bdf " + Quote(path));
    ASSERT_EQ(theirs.exit, 0) << theirs.err;
    const std::string difference =
        CompareWithPcf2bdf(ParseBdfText(Text(*bdf)), ParseBdfText(theirs.out));
    EXPECT_EQ(difference, "");
    if (difference.empty()) ++exact;
  }
  std::printf("PCF -> BDF equal to pcf2bdf's in every glyph and property: %zu of %zu fonts\n",
              exact, fonts.size());
}

// The font read from our BDF of it is the same font, field for field.
void ExpectBdfRoundTrip(const BitmapFont& font, const std::string& name) {
  Result<Bytes> bdf = WriteBdf(font);
  ASSERT_TRUE(bdf) << bdf.message();
  Result<BitmapFont> again = ParseBdf(*bdf, name);
  ASSERT_TRUE(again) << again.message();
  EXPECT_EQ(DiffFonts(font, *again), std::vector<std::string>{});
  EXPECT_EQ(font.properties, again->properties);
  EXPECT_EQ(font.comments, again->comments);
  // Written again, byte for byte the same.
  Result<Bytes> twice = WriteBdf(*again);
  ASSERT_TRUE(twice);
  EXPECT_EQ(Text(*twice), Text(*bdf));
}

TEST(BdfRoundTrip, ABdfReadAndWrittenIsTheSameFont) {
  Result<BitmapFont> odd = ReadFont(kData + "odd.bdf");
  ASSERT_TRUE(odd) << odd.message();
  EXPECT_EQ(odd->source.format, "bdf");
  // What the file says, in the model's terms.
  EXPECT_EQ(odd->family, "My \"Quoted\" Font");
  EXPECT_EQ(odd->fontName, "-Odd-My \"Quoted\" Font-Bold-I-Normal--8-80-75-75-P-50-ISO8859-1");
  EXPECT_EQ(odd->weight, "Bold");
  EXPECT_EQ(odd->slant, "I");
  EXPECT_EQ(odd->spacing, "P");
  EXPECT_EQ(odd->ascent, 7);
  EXPECT_EQ(odd->descent, 2);
  EXPECT_EQ(odd->pointSize, 0);  // no POINT_SIZE property; SIZE holds whole points only
  EXPECT_EQ(odd->pixelSize, 8);
  EXPECT_EQ(odd->resolutionX, 75);
  EXPECT_EQ(odd->comments.size(), 3u);
  ASSERT_EQ(odd->properties.size(), 3u);
  EXPECT_EQ(odd->properties[0], (FontProperty{"X_HEIGHT", "4", false}));
  EXPECT_EQ(odd->properties[1], (FontProperty{"NOTICE", "He said \"hi\"", true}));
  EXPECT_EQ(odd->properties[2], (FontProperty{"_ODD_EMPTY", "", true}));
  ASSERT_EQ(odd->glyphs.size(), 4u);
  const Glyph& eacute = odd->glyphs[0];
  EXPECT_EQ(eacute.name, "eacute");
  EXPECT_EQ(eacute.encoding, 233);
  EXPECT_EQ(eacute.codePoints, std::vector<char32_t>{U'\u00E9'});  // through ISO 8859-1
  EXPECT_EQ(eacute.scalableWidth, 500);
  const Glyph& extra = odd->glyphs[1];
  EXPECT_EQ(extra.encoding, -1);
  EXPECT_EQ(extra.otherEncoding, 300);
  EXPECT_EQ(extra.xOffset, -1);
  EXPECT_EQ(extra.yOffset, -2);
  EXPECT_EQ(extra.bitmap.width, 9);
  EXPECT_TRUE(extra.bitmap.Ink(8, 0));
  EXPECT_FALSE(extra.bitmap.Ink(7, 1));
  EXPECT_EQ(odd->glyphs[2].otherEncoding, -1);
  EXPECT_EQ(odd->glyphs[2].bitmap.width, 0);
  ExpectBdfRoundTrip(*odd, "odd.bdf");

  // The quotes stay as they were, however often the font goes round.
  Result<Bytes> once = WriteBdf(*odd);
  ASSERT_TRUE(once);
  EXPECT_NE(Text(*once).find("FAMILY_NAME \"My \"\"Quoted\"\" Font\"\n"), std::string::npos);
  EXPECT_NE(Text(*once).find("NOTICE \"He said \"\"hi\"\"\"\n"), std::string::npos);

  // A metric listed with a value no reader takes, and no box to stand in for
  // it: the value is kept as it was and the metric written after it, so the
  // font reads back with the descent it had.
  std::string unreadable = Text(*once);
  unreadable.replace(unreadable.find("FONT_DESCENT 2\n"), 15, "FONT_DESCENT =\n");
  const size_t box = unreadable.find("FONTBOUNDINGBOX");
  unreadable.erase(box, unreadable.find('\n', box) + 1 - box);
  Result<BitmapFont> odder = ParseBdf(Bytes(unreadable.begin(), unreadable.end()), "odder.bdf");
  ASSERT_TRUE(odder) << odder.message();
  EXPECT_EQ(odder->descent, 0);
  ExpectBdfRoundTrip(*odder, "odder.bdf");

  // Real BDF fonts: pcf2bdf's of a sample of X11 fonts.
  if (!HaveProgram("pcf2bdf")) return;
  size_t checked = 0;
  const std::vector<std::string> fonts = SampleOfX11Fonts();
  for (size_t i = 0; i < fonts.size(); i += 4) {
    SCOPED_TRACE(fonts[i]);
    const std::string bdf = WorkDir() + "/real.bdf";
    ASSERT_EQ(RunCommand("pcf2bdf -o " + Quote(bdf) + " " + Quote(fonts[i])).exit, 0);
    Result<BitmapFont> real = ReadFont(bdf);
    ASSERT_TRUE(real) << real.message();
    ExpectBdfRoundTrip(*real, bdf);
    ++checked;
  }
  std::printf("BDF -> BDF the same font: %zu real fonts\n", checked);
}

TEST(BdfWriting, BdftopcfTakesOurBdfAndGivesTheSameFontBack) {
  if (!HaveProgram("bdftopcf")) GTEST_SKIP() << "bdftopcf (package xfonts-utils) is not installed";
  std::vector<std::string> fonts = {kData + "odd.bdf"};
  const std::vector<std::string> sample = SampleOfX11Fonts();
  for (size_t i = 0; i < sample.size(); i += 4) fonts.push_back(sample[i]);
  for (const std::string& path : fonts) {
    SCOPED_TRACE(path);
    Result<BitmapFont> font = ReadFont(path);
    ASSERT_TRUE(font) << font.message();
    const std::string bdf = WorkDir() + "/ours.bdf";
    const std::string pcf = WorkDir() + "/ours.pcf";
    ASSERT_TRUE(WriteFont(bdf, *FindFontFormat("bdf"), *font, false));
    const Command run = RunCommand("bdftopcf -o " + Quote(pcf) + " " + Quote(bdf));
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.err, "");
    Result<BitmapFont> back = ReadFont(pcf);
    ASSERT_TRUE(back) << back.message();
    // bdftopcf keeps only the encoded glyphs and adds the FONT property's
    // twin and its own few; every glyph we wrote with a code comes back.
    for (const Glyph& glyph : font->glyphs) {
      if (glyph.encoding < 0) continue;
      const std::optional<size_t> found = back->FindEncoding(glyph.encoding);
      ASSERT_TRUE(found) << glyph.encoding;
      const Glyph& other = back->glyphs[*found];
      EXPECT_EQ(other.bitmap, glyph.bitmap) << glyph.encoding;
      EXPECT_EQ(other.xOffset, glyph.xOffset);
      EXPECT_EQ(other.yOffset, glyph.yOffset);
      EXPECT_EQ(other.advance, glyph.advance);
      EXPECT_EQ(other.name, glyph.name);
    }
    EXPECT_EQ(back->family, font->family);
    EXPECT_EQ(back->ascent, font->ascent);
    EXPECT_EQ(back->descent, font->descent);
  }
}

// The PCF layouts bdftopcf can write: glyph rows padded to 1, 2 or 4
// bytes, scanned in units of 1, 2 or 4 bytes no wider, either bit and byte order; and
// metrics too large for the compressed form.
TEST(PcfReading, EveryPaddingBitAndByteOrderGivesTheSameFont) {
  if (!HaveProgram("bdftopcf")) GTEST_SKIP() << "bdftopcf (package xfonts-utils) is not installed";
  // A glyph reaching 200 pixels right of the origin needs uncompressed metrics.
  std::string text = ReadText(kData + "odd.bdf");
  text.replace(text.find("CHARS 4"), 7, "CHARS 5");
  std::string wide =
      "STARTCHAR wide\nENCODING 66\nSWIDTH 500 0\nDWIDTH 210 0\nBBX 20 2 190 0\n"
      "BITMAP\nF0F0F0\n0F0F0F\nENDCHAR\n";
  text.insert(text.find("ENDFONT"), wide);
  const std::string source = WorkDir() + "/layouts.bdf";
  WriteText(source, text);
  Result<BitmapFont> expected = ReadFont(source);
  ASSERT_TRUE(expected) << expected.message();
  int layouts = 0;
  for (int pad : {1, 2, 4}) {
    // A unit wider than the padding is no layout X reads: bdftopcf cuts the glyphs.
    for (int unit = 1; unit <= pad; unit *= 2) {
      for (const char* bits : {"-m", "-l"}) {
        for (const char* bytes : {"-M", "-L"}) {
          const std::string options =
              "-p" + std::to_string(pad) + " -u" + std::to_string(unit) + " " + bits + " " + bytes;
          SCOPED_TRACE(options);
          const std::string pcf = WorkDir() + "/layout.pcf";
          ASSERT_EQ(
              RunCommand("bdftopcf " + options + " -o " + Quote(pcf) + " " + Quote(source)).exit,
              0);
          Result<BitmapFont> font = ReadFont(pcf);
          ASSERT_TRUE(font) << font.message();
          for (const Glyph& glyph : expected->glyphs) {
            if (glyph.encoding < 0) continue;
            const std::optional<size_t> found = font->FindEncoding(glyph.encoding);
            ASSERT_TRUE(found);
            EXPECT_EQ(font->glyphs[*found].bitmap, glyph.bitmap) << glyph.name;
            EXPECT_EQ(font->glyphs[*found].xOffset, glyph.xOffset) << glyph.name;
            EXPECT_EQ(font->glyphs[*found].scalableWidth, glyph.scalableWidth) << glyph.name;
          }
          ++layouts;
        }
      }
    }
  }
  EXPECT_EQ(layouts, 24);
}

// `head` followed by `zeros` zero bytes, gzip-compressed, never whole in memory.
std::string GzipWithZeros(const std::string& head, size_t zeros) {
  std::string out;
  z_stream stream{};
  deflateInit2(&stream, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  const std::string chunk(1 << 20, '\0');
  char buffer[1 << 16];
  const auto feed = [&](const char* data, size_t size, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  feed(head.data(), head.size(), Z_NO_FLUSH);
  for (; zeros > 0; zeros -= std::min(zeros, chunk.size()))
    feed(chunk.data(), std::min(zeros, chunk.size()), Z_NO_FLUSH);
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&stream);
  return out;
}

TEST(PcfReading, ACompressedFontOfZerosIsRefusedAtOnce) {
  // A table of contents whose tables lie 100 MiB on, the rest zeros: under
  // a megabyte compressed.
  std::string head("\1fcp\1\0\0\0", 8);
  const uint32_t far = 100u << 20;
  const uint32_t entry[4] = {1u << 2, 0, 64, far};
  head.append(reinterpret_cast<const char*>(entry), sizeof entry);
  const std::string path = WorkDir() + "/zeros.pcf.gz";
  WriteText(path, GzipWithZeros(head, size_t{far} + 64 - head.size()));
  ASSERT_LT(fs::file_size(path), size_t{1} << 20);

  // Refused by the bound on what it unpacks to, before 100 MiB of zeros are inflated.
  Result<BitmapFont> font = ReadFont(path);
  ASSERT_FALSE(font);
  EXPECT_NE(font.message().find("unpacks to more than 16 MiB"), std::string::npos)
      << font.message();
}

TEST(PcfReading, DamagedFontsAreRefusedNamingTheFile) {
  const std::string real = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
  if (!fs::exists(real)) GTEST_SKIP() << real << " (xfonts-base) is not installed";
  const std::string bytes = RunCommand("gzip -dc " + Quote(real)).out;
  ASSERT_GT(bytes.size(), 1000u);
  // Cut anywhere before its last table, every read checked; never a crash.
  const std::string path = WorkDir() + "/cut.pcf";
  int refused = 0;
  for (size_t size = 0; size < 17100; size += 97) {
    WriteText(path, bytes.substr(0, size));
    Result<BitmapFont> font = ReadFont(path);
    if (!font) {
      EXPECT_NE(font.message().find(path), std::string::npos);
      ++refused;
    }
  }
  EXPECT_GT(refused, 150);
}

TEST(BdfWriting, LinesLongerThanConsumersReadAreRefusedWithAMessage) {
  Result<BitmapFont> font = ReadFont(kData + "odd.bdf");
  ASSERT_TRUE(font) << font.message();
  for (size_t length : {size_t{100}, size_t{900}, size_t{960}, size_t{1100}, size_t{5000}}) {
    SCOPED_TRACE(length);
    BitmapFont named = *font;
    named.family = std::string(length, 'x');
    named.fontName.clear();  // the XLFD name holds the family
    Result<Bytes> bdf = WriteBdf(named);
    if (!bdf) {
      EXPECT_GE(length, 960u);
      EXPECT_NE(bdf.message().find("bytes long"), std::string::npos) << bdf.message();
      continue;
    }
    EXPECT_LE(length, 960u);
    if (!HaveProgram("bdftopcf")) continue;
    const std::string path = WorkDir() + "/long.bdf";
    WriteText(path, Text(*bdf));
    const Command run = RunCommand("bdftopcf -o /dev/null " + Quote(path));
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
}

TEST(BdfWriting, WritesTheSourcesSpacingAndNoGlyphForAnAbsentCode) {
  Result<BitmapFont> font = ReadFont(kData + "odd.bdf");
  ASSERT_TRUE(font) << font.message();
  font->spacing = "C";  // as the source says, even when the advances differ
  Result<Bytes> bdf = WriteBdf(*font);
  ASSERT_TRUE(bdf) << bdf.message();
  const std::string text = Text(*bdf);
  EXPECT_NE(text.find("SPACING \"C\"\n"), std::string::npos);
  EXPECT_NE(text.find("CHARS 4\n"), std::string::npos);
  // The font's box holds every glyph's box.
  EXPECT_NE(text.find("FONTBOUNDINGBOX 9 9 -1 -2\n"), std::string::npos) << text.substr(0, 500);

  // bdftopcf needs every glyph's SWIDTH: one the source left out is made
  // from the advance at the font's size.
  std::string source = ReadText(kData + "odd.bdf");
  source.replace(source.find("SWIDTH 375 0\n"), 13, "");
  Result<BitmapFont> without = ParseBdf(Bytes(source.begin(), source.end()), "without");
  ASSERT_TRUE(without) << without.message();
  EXPECT_EQ(without->glyphs[2].scalableWidth, std::nullopt);
  Result<Bytes> made = WriteBdf(*without);
  ASSERT_TRUE(made);
  EXPECT_NE(Text(*made).find("ENCODING -1\nSWIDTH 374 0\nDWIDTH 3 0\n"), std::string::npos);

  // A descent below zero cannot be the lines' height.
  font->descent = -3;
  EXPECT_FALSE(WriteBdf(*font));

  // A ZVK baseline beyond the cells is refused, not written as an ascent of 0.
  auto zvk = std::make_unique<FontModel>();
  zvk->FirstChar = 'A';
  zvk->LastChar = 'A';
  zvk->GlyphTable['A'].width = 4;
  zvk->GlyphTable['A'].height = 13;
  FontProperties properties;
  properties.baseline = 99;
  Result<Bytes> refused = EncodeBdf(*zvk, properties);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("baseline"), std::string::npos) << refused.message();
}

}  // namespace
}  // namespace vz::test
