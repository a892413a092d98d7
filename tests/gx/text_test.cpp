// Text: font selection and metrics, where the cell lands, and the cursor.
#include <algorithm>
#include <string>

#include "gx_fixture.h"
#include "platform/builtin_font.h"
#include "recording_surface.h"

namespace vz::test {
namespace {

using Text = GxTest;

const uint8_t* Bytes(const char* text) {
  return reinterpret_cast<const uint8_t*>(text);
}

// A font whose characters fill their whole 5 × 10 cell; 2 pixels of external leading.
class BlockFont : public vz::Font {
 public:
  vz::TextMetric Metrics() const override {
    vz::TextMetric m;
    m.height = 10;
    m.ascent = 8;
    m.descent = 2;
    m.externalLeading = 2;
    return m;
  }
  bool AbcWidths(int, int, vz::AbcWidth*) const override { return false; }
  int TextExtent(const uint8_t*, int count) const override { return 5 * count; }
  void DrawText(const vz::PixelTarget& t, int x, int y, const uint8_t*, int count,
                uint8_t color) const override {
    for (int row = y; row < y + 10; ++row) {
      for (int col = x; col < x + 5 * count; ++col) {
        if (row >= 0 && row < t.height && col >= 0 && col < t.width) {
          t.bits[(t.height - 1 - row) * t.stride + col] = color;
        }
      }
    }
  }
};

class StockOnlyEngine : public vz::FontEngine {
 public:
  std::unique_ptr<vz::Font> CreateFont(const vz::FontRequest&) override { return nullptr; }
  vz::Font* StockFont(int index) override { return index == 10 ? &font : nullptr; }
  BlockFont font;
};

std::string GlyphArt(uint8_t code) {
  std::string art;
  for (uint8_t row : vz::BuiltinFont::Glyph(code)) {
    for (int col = 0; col < 8; ++col) art += (row & (0x80 >> col)) ? '#' : '.';
    art += '\n';
  }
  return art;
}

TEST_F(Text, CellEndsOnTheRowAboveTheCursorWhichMovesToTheLineTop) {
  OpenNewBuffer(64, 128);
  GxSelectTextDC(GxGetBufferDC());
  EXPECT_EQ(GxGetTextLineHeight(), 16);
  GxSetColor(20);
  GxMoveTo(28, 100);
  GxDrawText(Bytes("A"), 1);
  EXPECT_EQ(Picture(28, 35, 84, 99, 20), GlyphArt('A'));
  const std::string art = GlyphArt('A');
  EXPECT_EQ(PixelsOf(64, 128, 20).size(),
            static_cast<size_t>(std::count(art.begin(), art.end(), '#')));
  int32_t x, y;
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 36);
  EXPECT_EQ(y, 84);

  // Without a move, the next text goes one line higher, after the first.
  GxDrawText(Bytes("B"), 1);
  EXPECT_EQ(Picture(36, 43, 68, 83, 20), GlyphArt('B'));
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 44);
  EXPECT_EQ(y, 68);
}

TEST_F(Text, CursorXIsClampedToTheBufferWidthAsAnUnsignedNumber) {
  OpenNewBuffer(30, 40);  // 32 wide
  GxSelectTextDC(GxGetBufferDC());
  int32_t x, y;
  GxMoveTo(20, 39);
  GxDrawText(Bytes("xy"), 2);
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 32);
  GxMoveTo(-40, 39);
  GxDrawText(Bytes("x"), 1);
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 32);
  EXPECT_EQ(y, 23);
}

// With no buffer open the clamp still uses the width of the last one opened,
// even once that buffer is freed.
TEST_F(Text, WithNoBufferOpenTheCursorIsClampedToTheLastOpenedWidth) {
  OpenNewBuffer(60, 40);
  const int32_t last = OpenNewBuffer(30, 40);  // 32 wide
  GxSelectTextDC(GxGetBufferDC());
  int32_t x, y;
  GxCloseBuffer();
  GxMoveTo(20, 39);
  GxDrawText(Bytes("xy"), 2);
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 32);
  GxOpenBuffer(last);
  GxFreeBuffer(-1);  // every buffer, the open one too
  GxMoveTo(20, 39);
  GxDrawText(Bytes("xy"), 2);
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 32);
}

TEST_F(Text, TextOnTheWindowDrawsNothingButMovesTheCursor) {
  RecordingSurface window;
  GxSetWindowDC(&window);
  OpenNewBuffer(64, 64);
  GxSetColor(20);
  GxMoveTo(4, 40);
  GxDrawText(Bytes("AB"), 2);
  EXPECT_TRUE(PixelsOf(64, 64, 20).empty());
  int32_t x, y;
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 24);
}

TEST_F(Text, SelectedFontMetricsAndExternalLeading) {
  BlockFont font;
  OpenNewBuffer(64, 64);
  GxSelectFont(&font);
  EXPECT_EQ(GxGetTextLineHeight(), 12);
  // Another context keeps the font and its metrics.
  RecordingSurface window;
  GxSelectTextDC(GxDC{&window, false});
  GxSelectTextDC(GxGetBufferDC());
  EXPECT_EQ(GxGetTextLineHeight(), 12);

  GxSetColor(7);
  GxMoveTo(10, 50);
  GxDrawText(Bytes("ab"), 2);
  // Rows 38 .. 47: old y - line height to old y - external leading - 1.
  EXPECT_EQ(Picture(9, 20, 37, 49, 7),
            Art({"............", ".##########.", ".##########.", ".##########.", ".##########.",
                 ".##########.", ".##########.", ".##########.", ".##########.", ".##########.",
                 ".##########.", "............", "............"}));

  // A missing font leaves the selection as it was.
  GxSelectStockFont(3);
  EXPECT_EQ(GxGetTextLineHeight(), 12);
  GxSelectStockFont(10);
  EXPECT_EQ(GxGetTextLineHeight(), 16);
}

TEST_F(Text, StockFontComesFromTheFontEngineWhenItHasOne) {
  StockOnlyEngine engine;
  GxSetPlatform({&display, &clipboard, &engine});
  GxInitialize();
  EXPECT_EQ(GxGetTextLineHeight(), 12);
  GxSetPlatform({&display, &clipboard, nullptr});
  GxInitialize();
  EXPECT_EQ(GxGetTextLineHeight(), 16);
}

}  // namespace
}  // namespace vz::test
