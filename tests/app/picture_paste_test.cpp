// Pictures of every kind another program may put on the clipboard, pasted as
// a one-bit shape: through the shared conversion and through the headless
// driver's clipboard-put and Paste, with the same results.
#include <png.h>

#include <cstring>
#include <map>

#include "gx/gx.h"
#include "model/little_endian.h"
#include "platform/clipboard_dib.h"
#include "platform/ink_picture.h"
#include "platform/picture_file.h"
#include "session_fixture.h"

namespace vz::test {
namespace {

// Alpha defaults to 255, so three-value colours such as white and black are opaque.
struct Rgba {
  uint8_t r, g, b, a = 255;
};
using Art = std::vector<std::string>;

// The shape every picture carries; '.' is its background.
// clang-format off
const Art kShape = {
    "......",
    ".#..#.",
    ".####.",
    ".#..#.",
    "......",
};
// clang-format on

std::string Joined(const Art& rows) {
  // Each row ends in a newline, the form in which the driver prints a glyph's rows after its code,
  // width and height line.
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// `art` with each character replaced by what `colors` gives it.
template <class T>
std::vector<T> Pixels(const Art& art, const std::map<char, T>& colors) {
  // The pixels come out row by row; colors.at throws for a character with no entry, so every
  // character in the art needs a colour.
  std::vector<T> pixels;
  for (const std::string& row : art) {
    for (char c : row) pixels.push_back(colors.at(c));
  }
  return pixels;
}

// Builds a zero-filled file: a 14-byte file header, a 40-byte info header, tableBytes of colour
// table, then height rows of rowBytes each. The positive height marks the rows as bottom-up, and
// the zeroed compression field leaves them uncompressed. For example, an 8-bit picture with a
// 256-entry table has its rows start at 14 + 40 + 1024 = 1078.
std::vector<uint8_t> FileHeaderAndInfo(int width, int height, int bits, size_t tableBytes,
                                       size_t rowBytes) {
  const size_t rowsAt = 14 + 40 + tableBytes;
  std::vector<uint8_t> file(rowsAt + rowBytes * height, 0);
  file[0] = 'B';
  file[1] = 'M';
  StoreLe32(&file[2], static_cast<uint32_t>(file.size()));
  StoreLe32(&file[10], static_cast<uint32_t>(rowsAt));
  StoreLe32(&file[14], 40);
  StoreLe32(&file[18], static_cast<uint32_t>(width));
  StoreLe32(&file[22], static_cast<uint32_t>(height));
  StoreLe16(&file[26], 1);
  StoreLe16(&file[28], static_cast<uint16_t>(bits));
  return file;
}

// A BMP file of 1, 4 or 8 bits a pixel with the colour table `table` (entries
// of blue, green, red, 0), bottom-up.
std::vector<uint8_t> IndexedBmp(int bits, const Art& art, const std::map<char, uint8_t>& index,
                                const std::vector<uint8_t>& table) {
  const int width = static_cast<int>(art[0].size()), height = static_cast<int>(art.size());
  const size_t rowBytes = DibRowLength(width, bits);
  std::vector<uint8_t> file = FileHeaderAndInfo(width, height, bits, table.size(), rowBytes);
  // Offset 32 of the info header holds the number of table entries, at four bytes each.
  StoreLe32(&file[14 + 32], static_cast<uint32_t>(table.size() / 4));
  std::memcpy(&file[54], table.data(), table.size());
  uint8_t* rows = &file[54 + table.size()];
  for (int y = 0; y < height; ++y) {
    // The rows are bottom-up, so the art's top row is written to the file's last row.
    uint8_t* row = rows + rowBytes * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // Pixels are packed from the high bits down into a zeroed row, so they can be ORed in. At 4
      // bits, x = 1 gives bitAt 4 and a shift of 8 - 4 - 4 = 0, the low nibble; at 1 bit, x = 3
      // shifts by 4.
      const int bitAt = x * bits;
      row[bitAt / 8] |= static_cast<uint8_t>(index.at(art[y][x]) << (8 - bits - bitAt % 8));
    }
  }
  return file;
}

// Works as IndexedBmp does, but at 24 bits with no colour table; each pixel is stored blue, green,
// red.
std::vector<uint8_t> Bmp24(const Art& art, const std::map<char, Rgba>& colors) {
  const int width = static_cast<int>(art[0].size()), height = static_cast<int>(art.size());
  const size_t rowBytes = DibRowLength(width, 24);
  std::vector<uint8_t> file = FileHeaderAndInfo(width, height, 24, 0, rowBytes);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &file[54 + rowBytes * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const Rgba c = colors.at(art[y][x]);
      row[3 * x] = c.b, row[3 * x + 1] = c.g, row[3 * x + 2] = c.r;
    }
  }
  return file;
}

// A PNG file in libpng's `format` (PNG_FORMAT_RGBA, _GRAY, _RGB, ...).
std::vector<uint8_t> Png(const Art& art, const std::map<char, Rgba>& colors, png_uint_32 format) {
  // libpng's simplified API needs the image structure zeroed and its version set before use.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(art[0].size());
  image.height = static_cast<png_uint_32>(art.size());
  image.format = format;
  std::vector<uint8_t> pixels;
  for (const Rgba& c : Pixels(art, colors)) {
    // A grey picture takes one sample per pixel; the green channel serves because the grey colours
    // used here have equal channels.
    if (format == PNG_FORMAT_GRAY) {
      pixels.push_back(c.g);
      continue;
    }
    pixels.insert(pixels.end(), {c.r, c.g, c.b});
    if (format & PNG_FORMAT_FLAG_ALPHA) pixels.push_back(c.a);
  }
  // The first call, with no buffer, only reports the size needed. The second writes the file and
  // sets size to the bytes written, and the vector is trimmed to that.
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  std::vector<uint8_t> file(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr));
  file.resize(size);
  return file;
}

// Builds count entries of blue, green, red, 0, all black except those listed; for example,
// Table({{15, white}}, 16) gives 64 bytes with entry 15 white.
std::vector<uint8_t> Table(std::initializer_list<std::pair<int, Rgba>> entries, size_t count) {
  std::vector<uint8_t> table(count * 4, 0);
  for (const auto& [i, c] : entries) {
    table[4 * i] = c.b, table[4 * i + 1] = c.g, table[4 * i + 2] = c.r;
  }
  return table;
}

// The ink of the pasteable DIB the shared conversion makes of a picture file.
std::string CorePaste(const std::vector<uint8_t>& file, const uint8_t* ownColors) {
  // A refusal at either step comes back as text with its reason, so a failing case shows why it
  // failed rather than a bare mismatch.
  const Result<std::vector<uint8_t>> dib = ClipboardDibFromPictureFile(file);
  if (!dib) return "refused: " + dib.message();
  // The loop below counts pixels of colour 20, the value passed here, as ink.
  const Result<std::vector<uint8_t>> pasteable = PasteableDib(*dib, ownColors, 20, 0);
  if (!pasteable) return "refused: " + pasteable.message();
  const Result<DibView> view = ReadDib(*pasteable);
  if (!view || view->bitsPerPixel != 8) return "not an 8-bit DIB";
  std::string text;
  for (int y = 0; y < view->height; ++y) {
    for (int x = 0; x < view->width; ++x) text += *view->Pixel(x, y) == 20 ? '#' : '.';
    text += "\n";
  }
  return text;
}

using PicturePasteTest = SessionTest;

// Glyph 65 of the starting font is a blank 6 x 5, the size of kShape, so each paste should fill it
// exactly.
TEST_F(PicturePasteTest, EveryKindOfPicturePastesItsShapeInCoreAndDriver) {
  Start(640, 480, WriteFont("blank.zvk", Art(5, "......")));
  // 1024 bytes: 256 entries of four bytes each.
  std::vector<uint8_t> own(GxGetLayerColorTable(), GxGetLayerColorTable() + 1024);
  const Rgba white{255, 255, 255}, black{0, 0, 0};
  // 'w' marks pixels that stand out but are not ink, 'd' ones too close to the ground.
  Art ownArt = kShape;
  ownArt[0][0] = 'w';
  Art darkArt = kShape;
  darkArt[4][2] = 'd';
  // kShape is drawn indexed at 1, 4 and 8 bits, as 24-bit RGB, and as PNG with alpha, grey and
  // RGB; whichever colour forms the ground, the same shape must come out as ink.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"8 bits in the editor's colours (colour 255 is no ink)",
       IndexedBmp(8, ownArt, {{'.', 0}, {'#', 20}, {'w', 255}}, own)},
      {"8 bits in other colours, ink colour 3, colour 20 the white ground",
       IndexedBmp(8, kShape, {{'.', 20}, {'#', 3}}, Table({{3, black}, {20, white}}, 256))},
      {"4 bits", IndexedBmp(4, kShape, {{'.', 15}, {'#', 0}}, Table({{15, white}}, 16))},
      {"1 bit", IndexedBmp(1, kShape, {{'.', 0}, {'#', 1}}, Table({{0, white}, {1, black}}, 2))},
      {"24-bit RGB", Bmp24(kShape, {{'.', {255, 255, 0}}, {'#', {0, 0, 128}}})},
      {"RGBA PNG, transparent ground",
       Png(kShape, {{'.', {0, 0, 0, 0}}, {'#', {0, 0, 0, 255}}}, PNG_FORMAT_RGBA)},
      {"greyscale PNG", Png(kShape, {{'.', white}, {'#', {40, 40, 40}}}, PNG_FORMAT_GRAY)},
      {"RGB PNG, dark ground: the light shape is ink",
       Png(darkArt, {{'.', black}, {'#', {200, 200, 200}}, {'d', {90, 90, 90}}}, PNG_FORMAT_RGB)},
  };
  const std::string expected = Joined(kShape);
  for (const auto& c : cases) {
    EXPECT_EQ(CorePaste(c.file, own.data()), expected) << c.name;
    // Every case overwrites this same file.
    const std::string path = PathOf("picture");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
    // Clear1 empties glyph 65 between cases but keeps its 6 x 5 box, so each paste starts blank.
    Run({"menu Clear1"});
    // This is the driver's path: the file goes onto the clipboard, Paste1 pastes it into glyph 65,
    // and the glyph line prints the result.
    EXPECT_EQ(Run({"clipboard-put " + path, "menu Paste1", "glyph 65"}),
              "code 65 width 6 height 5\n" + expected)
        << c.name;
  }
}

// The offsets are those of an 8-bit DIB without a file header: size at 0, width at 4, height at 8,
// bit count at 14, compression at 16 and colours used at 32, then the 1024-byte table, and the 4 x
// 2 = 8 bytes of rows from 1064.
TEST(ClipboardDibTest, DamagedBlocksAreRefusedWithTheirReason) {
  std::vector<uint8_t> table(1024, 0);
  const uint8_t rows[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> good = MakeDib8(4, 2, rows, 4, table.data());
  ASSERT_TRUE(ReadDib(good).ok());
  // A zero byte count cuts the block to `at` bytes; otherwise a 2- or 4-byte little-endian field
  // is overwritten. As a signed height, 0xFFFFFFFE is -2, which means top-down rows.
  const struct {
    const char* what;
    size_t at;
    int bytes;
    uint32_t value;
  } spoils[] = {
      {"shorter than a header", 39, 0, 0},
      {"header size below 40", 0, 4, 12},
      {"header beyond the block", 0, 4, 5000},
      {"header size near 4 GiB", 0, 4, 0xFFFFFFF8},
      {"4 bits a pixel", 14, 2, 4},
      {"24 bits a pixel", 14, 2, 24},
      {"compressed", 16, 4, 1},
      {"short colour table", 32, 4, 16},
      {"zero width", 4, 4, 0},
      {"huge width", 4, 4, 0x7FFFFFFF},
      {"top-down rows", 8, 4, 0xFFFFFFFE},
      {"huge height", 8, 4, 0x8000},
      {"colour table cut short", 1000, 0, 0},
      {"rows cut short", 1064 + 7, 0, 0},
  };
  for (const auto& s : spoils) {
    std::vector<uint8_t> block = good;
    if (s.bytes == 0) block.resize(s.at);
    if (s.bytes == 2) StoreLe16(&block[s.at], static_cast<uint16_t>(s.value));
    if (s.bytes == 4) StoreLe32(&block[s.at], s.value);
    // Each damaged block must be refused by ReadDib with a non-empty reason, and by PasteableDib
    // as well.
    const Result<DibView> read = ReadDib(block);
    EXPECT_FALSE(read.ok()) << s.what;
    if (!read.ok()) {
      EXPECT_FALSE(read.message().empty()) << s.what;
    }
    EXPECT_FALSE(PasteableDib(block, table.data(), 20, 0).ok()) << s.what;
  }
}

// The driver's clipboard-put reports a file the conversion cannot take by throwing ScriptError,
// not by printing.
TEST_F(PicturePasteTest, DriverRefusesDamagedAndForeignFiles) {
  Start();
  // Dropping the final byte cuts the last row short.
  std::vector<uint8_t> cut = Bmp24(kShape, {{'.', {0, 0, 0}}, {'#', {9, 9, 9}}});
  cut.resize(cut.size() - 1);
  // The second file starts with the GIF signature; the third has the 8-byte PNG signature with
  // almost nothing after it.
  const std::pair<std::string, std::vector<uint8_t>> files[] = {
      {"rows cut short", cut},
      {"neither BMP nor PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
      {"a PNG cut short", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}},
  };
  for (const auto& [what, bytes] : files) {
    const std::string path = PathOf("bad");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_THROW(session->Execute("clipboard-put " + path), ScriptError) << what;
  }
}

}  // namespace
}  // namespace vz::test
