// The desktop front end's translations: keys, view scaling, file filters,
// clipboard bitmaps and the virtual display.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <array>
#include <cstring>

#include "app/controls.h"
#include "platform/clipboard_dib.h"
#include "qt/dib_image.h"
#include "qt/file_dialogs.h"
#include "qt/key_map.h"
#include "qt/menu_mirror.h"
#include "qt/qt_display.h"
#include "qt/view_geometry.h"

namespace vz::test {
namespace {

// Each row pairs a Qt key code with the Key the form receives. Navigation keys, F1 to F12, letters
// and digits map across, and F12 is checked through FunctionKey(12). Tab, Shift and Escape map to
// Key::None.
TEST(KeyMap, QtKeysBecomeTheFormsKeys) {
  const struct {
    int qt;
    Key key;
  } cases[] = {
      {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown},
      {Qt::Key_Home, Key::Home},     {Qt::Key_End, Key::End},
      {Qt::Key_Left, Key::Left},     {Qt::Key_Up, Key::Up},
      {Qt::Key_Right, Key::Right},   {Qt::Key_Down, Key::Down},
      {Qt::Key_F1, Key::F1},         {Qt::Key_F12, FunctionKey(12)},
      {Qt::Key_A, Key{'A'}},         {Qt::Key_Z, Key{'Z'}},
      {Qt::Key_0, Key{'0'}},         {Qt::Key_9, Key{'9'}},
      {Qt::Key_Tab, Key::None},      {Qt::Key_Shift, Key::None},
      {Qt::Key_Escape, Key::None},
  };
  // The key code is streamed in hex, so a failure names the case that broke.
  for (const auto& c : cases) EXPECT_EQ(KeyFromQt(c.qt), c.key) << "Qt key 0x" << std::hex << c.qt;
}

// ModifiersFromQt merges the keyboard modifiers and the held mouse buttons into one Modifiers set.
// With neither present the result is the empty set.
TEST(KeyMap, ModifiersAndHeldButtonsBecomeTheFormsModifiers) {
  EXPECT_EQ(ModifiersFromQt(Qt::NoModifier, Qt::NoButton), Modifiers{});
  EXPECT_EQ(ModifiersFromQt(Qt::ShiftModifier | Qt::ControlModifier, Qt::NoButton),
            Modifier::Shift | Modifier::Ctrl);
  EXPECT_EQ(ModifiersFromQt(Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton),
            Modifier::Alt | Modifier::LeftButton | Modifier::MiddleButton);
  EXPECT_EQ(ModifiersFromQt(Qt::NoModifier, Qt::RightButton), Modifiers{Modifier::RightButton});
}

// Each shortcut text goes through ShortCut::Parse and KeySequenceFromShortCut. The result must
// equal the sequence Qt itself parses from the same portable text. The empty text must give the
// empty sequence on both sides.
TEST(MenuShortcuts, EveryShortcutOfTheMenuMapsToItsKeySequence) {
  const struct {
    const char* text;
    const char* sequence;
  } cases[] = {{"Ctrl+N", "Ctrl+N"}, {"Ctrl+T", "Ctrl+T"},     {"F1", "F1"},
               {"F12", "F12"},       {"Shift+F5", "Shift+F5"}, {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeySequenceFromShortCut(ShortCut::Parse(c.text)),
              QKeySequence::fromString(c.sequence, QKeySequence::PortableText))
        << c.text;
  }
}

// Fit picks the largest whole scale at which the picture fits the widget, then centres it. For
// 640x480 in 1920x1050, 3x needs 1440 rows, so 2x is used: 1280x960 at ((1920-1280)/2,
// (1050-960)/2) = (320, 45). For 1280x1024 in 3840x2130 the result is 2x at (640, 41). The last
// case shows the scale never drops below 1 and the origin is held at 0 rather than going to -112.
TEST(ViewGeometry, LargestWholeScaleCentredAndMappedBack) {
  const struct {
    QSize picture, widget;
    int scale;
    QPoint origin;
  } cases[] = {
      {{640, 480}, {640, 480}, 1, {0, 0}},
      {{640, 480}, {1920, 1050}, 2, {320, 45}},  // 3x would be 1440 rows: too tall
      {{1280, 1024}, {3840, 2130}, 2, {640, 41}},
      {{800, 600}, {1000, 700}, 1, {100, 50}},
      {{1024, 768}, {800, 600}, 1, {0, 0}},  // smaller than the picture: never below 1
  };
  for (const auto& c : cases) {
    const ViewGeometry g = ViewGeometry::Fit(c.picture, c.widget);
    EXPECT_EQ(g.scale, c.scale) << c.widget.width() << "x" << c.widget.height();
    EXPECT_EQ(g.origin, c.origin) << c.widget.width() << "x" << c.widget.height();
  }
  const ViewGeometry g = ViewGeometry::Fit({640, 480}, {1920, 1050});
  // ToPicture subtracts the origin and divides by the scale, so both widget pixels of a 2x block
  // give the same picture pixel.
  EXPECT_EQ(g.ToPicture({320, 45}), QPoint(0, 0));
  EXPECT_EQ(g.ToPicture({321, 46}), QPoint(0, 0));
  // (724, 846) minus the origin (320, 45) is (404, 801), and halving that gives (202, 400).
  EXPECT_EQ(g.ToPicture({322 + 2 * 201, 45 + 2 * 400 + 1}), QPoint(202, 400));
  // (-1, -1) / 2 gives -1, not 0, so points left of or above the picture round down and never land
  // on pixel 0.
  EXPECT_EQ(g.ToPicture({319, 44}), QPoint(-1, -1));  // left of and above the picture
  // 320 + 2*201 = 722 and 45 + 2*400 = 845, and the 4x4 rectangle doubles to 8x8.
  EXPECT_EQ(g.ToWidget(QRect(201, 400, 4, 4)), QRect(322 + 400, 845, 8, 8));
  // Widget rectangle (0..400, 0..100) maps back to picture x from -160 to 40 and y from -22.5 to
  // 27.5. The partly covered row counts, giving 28, and the result is clipped at the picture's
  // top-left.
  EXPECT_EQ(g.PictureRectFor(QRect(0, 0, 400, 100)), QRect(0, 0, 40, 28));
}

// Windows filters alternate description|pattern. "*.*" becomes "*". A description without its
// patterns gets them appended in brackets, with ';' turned into spaces. An empty filter gives the
// single all-files entry.
TEST(FileFilters, WindowsFilterBecomesQtNameFilters) {
  EXPECT_EQ(NameFiltersFromFilter("Font files (*.zvk)|*.zvk|All files (*.*)|*.*"),
            QStringList({"Font files (*.zvk)", "All files (*)"}));
  EXPECT_EQ(NameFiltersFromFilter("Pictures|*.bmp;*.png"), QStringList({"Pictures (*.bmp *.png)"}));
  EXPECT_EQ(NameFiltersFromFilter(""), QStringList({"All files (*)"}));
}

// ---- Clipboard bitmaps ----

constexpr int kInk = 20;

// Reads four bytes at the given offset in host byte order, with memcpy so that unaligned offsets
// are fine.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}

// An 8-bit DIB as the raster layer builds it: rows bottom-up, width padded to 4
// with colour 255, the colour table giving entry i the colour (i, 255 - i, 7).
std::vector<uint8_t> LayerDib(const std::vector<std::string>& rowsTopFirst) {
  const int width = static_cast<int>(rowsTopFirst[0].size());
  // Rows are padded to a multiple of 4 bytes, so width 5 becomes 8.
  const int padded = (width + 3) & ~3;
  const int height = static_cast<int>(rowsTopFirst.size());
  // The pixels start at byte 1064: a 40-byte header plus 256 four-byte colour table entries.
  std::vector<uint8_t> dib(1064 + size_t(padded) * height, 0);
  // The header fields are biSize, biWidth and biHeight. The width written is the padded one, so
  // readers see the padding columns as pixels.
  const int32_t header[] = {40, padded, height};
  std::memcpy(dib.data(), header, sizeof header);
  // Byte 12 is the plane count and byte 14 is the bit count.
  dib[12] = 1;
  dib[14] = 8;
  for (int i = 0; i < 256; ++i) {
    // Colour table entries are stored blue, green, red, reserved.
    dib[40 + 4 * i] = 7;
    dib[41 + 4 * i] = static_cast<uint8_t>(255 - i);
    dib[42 + 4 * i] = static_cast<uint8_t>(i);
  }
  for (int y = 0; y < height; ++y) {
    // Row y, counted from the top, is stored at height-1-y because the rows run bottom-up.
    uint8_t* row = &dib[1064 + size_t(height - 1 - y) * padded];
    for (int x = 0; x < padded; ++x)
      row[x] = x < width ? (rowsTopFirst[y][x] == '#' ? kInk : 0) : 255;
  }
  return dib;
}

QByteArray Bytes(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}
std::vector<uint8_t> Bytes(const QByteArray& bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Rebuilds the layer's palette from the DIB's colour table, turning its blue-green-red order into
// red, green, blue with a zero fourth field.
LogicalPalette PaletteOf(const std::vector<uint8_t>& dib) {
  LogicalPalette palette;
  for (int i = 0; i < 256; ++i) {
    palette.entries[i] = {dib[42 + 4 * i], dib[41 + 4 * i], dib[40 + 4 * i], 0};
  }
  return palette;
}

// Turns each pixel index into a character: ink '#', index 0 '.', padding 255 '~', and anything
// else '?'.
std::string RowsOf(const QImage& image) {
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int index = image.pixelIndex(x, y);
      text += index == kInk ? '#' : index == 0 ? '.' : index == 255 ? '~' : '?';
    }
    text += '\n';
  }
  return text;
}

// The glyph is 5 pixels wide and 3 tall, so LayerDib pads it to 8 columns.
const std::vector<std::string> kGlyph = {"#....", ".#...", "..##."};

TEST(ClipboardBitmaps, BmpFileCarriesTheExactDibAndReadsBackByteForByte) {
  const std::vector<uint8_t> dib = LayerDib(kGlyph);
  // BmpFileFromDib only prepends the 14-byte file header, so the file is the DIB plus 14 bytes.
  // Its pixel offset is 14 + 1064 = 1078.
  const Result<std::vector<uint8_t>> file = BmpFileFromDib(dib);
  ASSERT_TRUE(file.ok());
  const QByteArray bmp = Bytes(*file);
  ASSERT_EQ(size_t(bmp.size()), 14 + dib.size());
  EXPECT_EQ(bmp.left(2), QByteArray("BM"));
  uint32_t offset;
  std::memcpy(&offset, bmp.constData() + 10, 4);
  EXPECT_EQ(offset, 14u + 1064u);
  const auto back = DibFromBmpFile(*file);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, dib);
  // Other programs decode the same file to the same picture.
  const QImage decoded = QImage::fromData(bmp, "BMP");
  ASSERT_FALSE(decoded.isNull());
  // Pixel (0, 0) is the top-left '#', index 20, whose table colour is (20, 235, 7).
  EXPECT_EQ(decoded.pixel(0, 0), qRgb(kInk, 255 - kInk, 7));
  EXPECT_EQ(decoded.pixel(1, 0), qRgb(0, 255, 7));
}

TEST(ClipboardBitmaps, PngTwinHasTheSamePixelsAndColours) {
  const std::vector<uint8_t> dib = LayerDib(kGlyph);
  // The header width is the padded 8, so the image has three trailing '~' columns of index 255.
  const QImage image = IndexedImageFromDib(dib, PaletteOf(dib));
  ASSERT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_EQ(RowsOf(image), "#....~~~\n.#...~~~\n..##.~~~\n");
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  const QImage loaded = QImage::fromData(png, "PNG");
  ASSERT_EQ(loaded.format(), QImage::Format_Indexed8);
  // Coming back from a PNG-only clipboard gives the layer's own layout again.
  EXPECT_EQ(DibFromImage(loaded), dib);
}

TEST(ClipboardBitmaps, ForeignEightBitLayoutsAreRewrittenIntoTheLayersForm) {
  // A top-down BMP with a 2-entry colour table and a gap before its pixels.
  const int width = 3, height = 2, pixelOffset = 14 + 40 + 8 + 4;
  QByteArray bmp(pixelOffset + 2 * 4, '\0');
  auto* b = reinterpret_cast<uint8_t*>(bmp.data());
  b[0] = 'B';
  b[1] = 'M';
  // These are the file size at byte 2, the reserved word at 6 and the pixel offset at 10.
  const int32_t fileHeader[] = {static_cast<int32_t>(bmp.size()), 0, pixelOffset};
  std::memcpy(b + 2, fileHeader, sizeof fileHeader);
  // A negative height marks the rows as top-down.
  const int32_t info[] = {40, width, -height};
  std::memcpy(b + 14, info, sizeof info);
  b[14 + 12] = 1;
  b[14 + 14] = 8;
  b[14 + 32] = 2;                                           // biClrUsed
  // Entry 1 starts at 54 + 4, and its byte +2 is red.
  b[14 + 40 + 4 + 2] = 200;                                 // entry 1 is red
  const uint8_t rows[2][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}};  // top row first
  std::memcpy(b + pixelOffset, rows, sizeof rows);

  const auto dib = DibFromBmpFile(Bytes(bmp));
  ASSERT_TRUE(dib.ok());
  // The two-entry table is widened to the full 256 entries, giving 1064 bytes before two 4-byte
  // rows.
  ASSERT_EQ(dib->size(), 1064u + 2 * 4);
  EXPECT_EQ(U32(*dib, 0), 40u);
  EXPECT_EQ(static_cast<int32_t>(U32(*dib, 8)), height);  // bottom-up now
  EXPECT_EQ((*dib)[40 + 4 + 2], 200);
  // The stored first row is the file's bottom row {0, 0, 1}, so index 1 now sits at column 2.
  EXPECT_EQ((*dib)[1064 + 0 * 4 + 2], 1);  // bottom row first
  EXPECT_EQ((*dib)[1064 + 1 * 4 + 0], 1);
}

TEST(ClipboardBitmaps, OtherImagesAreHandedOverAsThirtyTwoBitsAndBadOnesNotAtAll) {
  QImage photo(5, 2, QImage::Format_RGB32);
  photo.fill(qRgb(10, 20, 30));
  const std::vector<uint8_t> dib = DibFromImage(photo);
  // An RGB32 image gets a 32-bit DIB with no colour table: 40 + 2 rows x 5 x 4 = 80 bytes.
  EXPECT_EQ(dib[14], 32);  // a paste makes its one-bit shape out of the colours
  EXPECT_EQ(U32(dib, 4), 5u);
  EXPECT_EQ(dib.size(), 40u + 2 * 20);
  EXPECT_EQ(dib[40], 30);  // blue, green, red, alpha
  EXPECT_EQ(dib[42], 10);
  EXPECT_EQ(dib[43], 255);

  std::vector<uint8_t> truncated = LayerDib(kGlyph);
  // One byte short of its pixels, the DIB still gets wrapped in a file header, but reading it back
  // fails. Too short a file and bytes without the BM signature fail too, and IndexedImageFromDib
  // returns a null image.
  truncated.resize(truncated.size() - 1);
  const auto cut = BmpFileFromDib(truncated);
  ASSERT_TRUE(cut.ok());
  EXPECT_FALSE(DibFromBmpFile(*cut).ok());
  EXPECT_FALSE(DibFromBmpFile(Bytes(QByteArray("BM"))).ok());
  EXPECT_FALSE(DibFromBmpFile(Bytes(QByteArray(200, 'x'))).ok());
  EXPECT_TRUE(IndexedImageFromDib(truncated, LogicalPalette{}).isNull());
}

// ---- The virtual display ----

DisplayMode ModeRequest(uint32_t width, uint32_t height) {
  // Builds a 32-bit request of the given size.
  return DisplayMode{int32_t(width), int32_t(height), 32};
}

// The four listed sizes are accepted; 1280x800 and 0x0 are refused. Each accepted change must
// reach the callback with the new virtual screen size. Passing nullopt as the mode restores and
// always succeeds.
TEST(VirtualDisplay, ModeRequestsChooseTheVirtualScreenAndNeverFailARestore) {
  QtDisplay display;
  QSize announced;
  display.OnVirtualScreenChanged([&](QSize size) { announced = size; });
  const struct {
    uint32_t width, height;
    bool result;
  } cases[] = {{640, 480, true},   {800, 600, true},   {1024, 768, true},
               {1280, 1024, true}, {1280, 800, false}, {0, 0, false}};
  for (const auto& c : cases) {
    const auto request = ModeRequest(c.width, c.height);
    EXPECT_EQ(display.ChangeMode(request, {}), c.result) << c.width << "x" << c.height;
    if (c.result) {
      EXPECT_EQ(display.VirtualScreen(), QSize(int(c.width), int(c.height)));
      EXPECT_EQ(announced, display.VirtualScreen());
    }
  }
  EXPECT_EQ(display.VirtualScreen(), QSize(1280, 1024));  // a refused mode changes nothing
  EXPECT_TRUE(display.ChangeMode(std::nullopt, {}));
  EXPECT_EQ(display.BitsPerPixel(), 32);
}

}  // namespace
}  // namespace vz::test
