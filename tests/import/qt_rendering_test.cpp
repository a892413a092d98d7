// The imported glyph shapes against an independent renderer: Qt's own text
// drawing with anti-aliasing off and full hinting, at the same pixel size.
// Only the ink is compared, trimmed to its bounding box, since the two place
// a character differently (cell versus baseline).
//
// No difference remains for DejaVu Sans at 12 and 24 points: Qt's engine on
// this platform rasterises with the same FreeType library, asking for the
// same monochrome target with full bytecode hinting at the same whole-pixel
// em, so the two pictures agree pixel for pixel. Cutting either side's
// hinting (FT_LOAD_NO_HINTING) makes most glyphs differ here.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "model/cp1252.h"

namespace vz::test {
namespace {

using Art = std::vector<std::string>;

// The rows of `art` that hold ink, cut to the columns that hold ink.
Art Trimmed(const Art& art) {
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 0; y < static_cast<int>(art.size()); ++y) {
    for (int x = 0; x < static_cast<int>(art[y].size()); ++x) {
      if (art[y][x] != '#') continue;
      if (top < 0) top = y;
      bottom = y;
      if (left < 0 || x < left) left = x;
      if (x > right) right = x;
    }
  }
  Art trimmed;
  for (int y = top; top >= 0 && y <= bottom; ++y) {
    trimmed.push_back(art[y].substr(left, right - left + 1));
  }
  return trimmed;
}

Art QtInk(int pixelSize, char32_t codePoint) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  QImage image(pixelSize * 4, pixelSize * 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const char32_t text[] = {codePoint};
    painter.drawText(pixelSize, pixelSize * 2, QString::fromUcs4(text, 1));
  }
  Art art;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) row += qGray(image.pixel(x, y)) < 128 ? '#' : '.';
    art.push_back(row);
  }
  return Trimmed(art);
}

class QtRenderingTest : public ImportFixture {};

TEST_F(QtRenderingTest, ImportedGlyphsMatchQtsMonochromeRendering) {
  QFont probe("DejaVu Sans");
  ASSERT_EQ(QFontInfo(probe).family(), "DejaVu Sans") << "Qt must find the same font";

  std::vector<int> codes;
  for (int code = 33; code <= 126; ++code) codes.push_back(code);
  // Beyond ASCII, the code page decides which character a code is.
  for (const int code : {0x80, 0x8A, 0x99, 0xC5, 0xE9, 0xFF}) codes.push_back(code);

  Start(1280, 1024, /*normal=*/false);
  for (const int points : {12, 24}) {
    Import({"DejaVu Sans", points});
    const int pixels = FreeTypeFontEngine::PixelSizeForPoints(points);
    for (const int code : codes) {
      const Art ours = Trimmed(GlyphArt(Glyph(code)));
      const Art qt = QtInk(pixels, Cp1252ToUnicode(static_cast<uint8_t>(code)));
      EXPECT_EQ(ours, qt) << points << " pt, code " << code << "\nimported:" << Printed(ours)
                          << "Qt:" << Printed(qt);
    }
  }
  // The space has no ink in either.
  EXPECT_TRUE(Trimmed(GlyphArt(Glyph(32))).empty());
}

}  // namespace
}  // namespace vz::test

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
