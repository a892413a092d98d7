// Text: font selection and metrics, where the cell lands, and the cursor.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

// The box of the last text: the font's own, kept inside the buffer; the whole
// buffer from a font that cannot tell; none when nothing could be drawn.
TEST_F(Text, TextInkBoxIsTheFontsClippedToTheBufferOrTheWholeBuffer) {
  class BoxedFont : public BlockFont {
   public:
    std::optional<vz::PixelBox> TextInkBox(int x, int y, const uint8_t*, int count) const override {
      return vz::PixelBox{x, y, x + 5 * count - 1, y + 9};
    }
  };
  const BlockFont unsure;
  const BoxedFont boxed;
  OpenNewBuffer(60, 40);  // 60 wide, 40 high
  GxSelectTextDC(GxGetBufferDC());
  struct Case {
    const vz::Font* font;
    int32_t x, y;  // the cursor: the 10-row cell starts a 12-row line above it
    int32_t box[4];
  };
  const Case cases[] = {{&boxed, 10, 20, {10, 19, 8, 17}},
                        {&boxed, -3, 5, {0, 6, 0, 2}},
                        {&boxed, 55, 45, {55, 59, 33, 39}},
                        {&unsure, 10, 20, {0, 59, 0, 39}}};
  for (const Case& c : cases) {
    GxSelectFont(c.font);
    GxMoveTo(c.x, c.y);
    GxDrawText(Bytes("xy"), 2);
    int32_t box[4] = {};
    ASSERT_EQ(GxGetTextInkBox(&box[0], &box[1], &box[2], &box[3]), 0) << c.x << "," << c.y;
    EXPECT_EQ(std::vector<int32_t>(box, box + 4), std::vector<int32_t>(c.box, c.box + 4))
        << c.x << "," << c.y;
  }
  GxSelectFont(&boxed);
  GxMoveTo(10, 20);
  GxDrawText(Bytes("xy"), 0);
  EXPECT_EQ(GxGetTextInkBox(nullptr, nullptr, nullptr, nullptr), -1);
  GxDrawText(Bytes("xy"), 2);
  GxCloseBuffer();
  GxDrawText(Bytes("xy"), 2);
  EXPECT_EQ(GxGetTextInkBox(nullptr, nullptr, nullptr, nullptr), -1);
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
