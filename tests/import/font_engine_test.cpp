// The FreeType font engine: look-up, metrics, widths, drawing and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/cp1252.h"
#include "platform/font_lookup.h"
#include "platform/freetype_font_engine.h"

namespace vz::test {
namespace {

// The directory of the DejaVu font files, given to the build as VUZ_DEJAVU_DIR.
const std::string kDejaVu = VUZ_DEJAVU_DIR;

// An 8-bit picture to draw into; `Target()` covers all of it.
struct Canvas {
  int width;
  int height;
  std::vector<uint8_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
  // Stride equals width since the canvas rows have no padding.
  PixelTarget Target() { return {pixels.data(), width, width, height}; }
  // (x, y) with y counted from the top; the store is bottom-up.
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(height - 1 - y) * width + x]; }

  struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
  };
  Box Ink() const {
    // Starts inverted, so a picture without ink keeps right < left and reads as empty.
    Box box{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Any non-zero byte counts as ink.
        if (At(x, y) == 0) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    return box;
  }
  std::string Art() const {
    // The leading newline puts the picture on its own line after a failure message.
    std::string text = "\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) text += At(x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }
};

// Draws one character in colour 20 at (16, 8) of a zeroed 64 × 64 canvas unless told otherwise.
Canvas Draw(const Font& font, uint8_t code, int width = 64, int height = 64, int x = 16,
            int y = 8) {
  Canvas canvas(width, height);
  font.DrawText(canvas.Target(), x, y, &code, 1, 20);
  return canvas;
}

TEST(Cp1252, MapsTheHighControlRangeAsWindowsDoes) {
  struct Case {
    uint8_t code;
    char32_t unicode;
  };
  // CP1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D unassigned, and these map to the same code
  // point; the rest of 0x80..0x9F map to other characters, such as 0x80 to the euro sign.
  const Case cases[] = {{0x41, 0x41},   {0x80, 0x20AC}, {0x81, 0x81}, {0x8D, 0x8D},
                        {0x8F, 0x8F},   {0x90, 0x90},   {0x9D, 0x9D}, {0x99, 0x2122},
                        {0x9F, 0x0178}, {0xA0, 0xA0},   {0xFF, 0xFF}, {0x00, 0x00}};
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUnicode(c.code), c.unicode) << int(c.code);
}

TEST(FreeTypeFontEngine, PointsBecomeWholePixelsAt96Dpi) {
  // Pixels are points × 96 / 72 rounded to nearest: 10 pt is 13.33, giving 13, and 11 pt is 14.67,
  // giving 15.
  EXPECT_EQ(FreeTypeFontEngine::PixelSizeForPoints(10), 13);
  EXPECT_EQ(FreeTypeFontEngine::PixelSizeForPoints(11), 15);
  EXPECT_EQ(FreeTypeFontEngine::PixelSizeForPoints(12), 16);
  EXPECT_EQ(FreeTypeFontEngine::PixelSizeForPoints(24), 32);
  EXPECT_EQ(FreeTypeFontEngine::PixelSizeForPoints(0), 0);
}

// DejaVu Sans: 2048 units an em, usWinAscent 1901, usWinDescent 483, no line gap.
TEST(FreeTypeFontEngine, CellMetricsComeFromTheWindowsAscentAndDescent) {
  struct Case {
    int points, ascent, descent;
  };
  // 12 pt is 16 px: ascent 16 × 1901 / 2048 = 14.85 rounds to 15 and descent 16 × 483 / 2048 =
  // 3.77 to 4; at 10 pt (13 px) they are 12.07 and 3.07, giving 12 and 3.
  const Case cases[] = {{10, 12, 3}, {12, 15, 4}, {24, 30, 8}};
  FreeTypeFontEngine engine;
  for (const Case& c : cases) {
    const auto font = engine.CreateFont({"DejaVu Sans", c.points});
    ASSERT_NE(font, nullptr) << c.points;
    const TextMetric metric = font->Metrics();
    EXPECT_EQ(metric.ascent, c.ascent) << c.points << "pt";
    EXPECT_EQ(metric.descent, c.descent) << c.points << "pt";
    EXPECT_EQ(metric.height, c.ascent + c.descent) << c.points << "pt";
    EXPECT_EQ(metric.externalLeading, 0) << c.points << "pt";
    // Internal leading is the cell height less the em size: 19 - 16 = 3 at 12 pt.
    EXPECT_EQ(metric.internalLeading,
              metric.height - FreeTypeFontEngine::PixelSizeForPoints(c.points));
  }
}

TEST(FreeTypeFontEngine, FindsFamiliesAndFilesButNotSubstitutes) {
  FreeTypeFontEngine engine;
  EXPECT_NE(engine.CreateFont({"DejaVu Sans", 12}), nullptr);
  EXPECT_NE(engine.CreateFont({"dejavu sans mono", 12}), nullptr);  // any letter case
  // A path to a font file works as a face name.
  EXPECT_NE(engine.CreateFont({kDejaVu + "/DejaVuSerif.ttf", 12}), nullptr);
  // Unknown families and files give null rather than a substitute.
  EXPECT_EQ(engine.CreateFont({"No Such Family 7f3a", 12}), nullptr);
  EXPECT_EQ(engine.CreateFont({kDejaVu + "/NoSuchFile.ttf", 12}), nullptr);
  // A size of 0 gives null.
  EXPECT_EQ(engine.CreateFont({"DejaVu Sans", 0}), nullptr);
  EXPECT_EQ(engine.CreateFont({"DejaVu Sans", 100000}), nullptr);  // megabytes a glyph
}

// The generic names a font dialog offers give the family fontconfig chooses,
// and that family is a particular, importable one.
TEST(FreeTypeFontEngine, GenericFamiliesResolveToAnInstalledFamily) {
  FreeTypeFontEngine engine;
  for (const char* generic : {"Sans Serif", "Serif", "Monospace", "sans-serif", "sans", "mono"}) {
    SCOPED_TRACE(generic);
    const std::unique_ptr<Font> font = engine.CreateFont({generic, 12});
    ASSERT_NE(font, nullptr);
    const std::string family = font->Family();
    EXPECT_FALSE(family.empty());
    // The chosen family is not itself a generic name.
    EXPECT_FALSE(GenericFamily(family).has_value()) << family;
    // Asking for that family by name gives the same family and cell height.
    const std::unique_ptr<Font> named = engine.CreateFont({family, 12});
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Family(), family);
    EXPECT_EQ(named->Metrics().height, font->Metrics().height);
  }
  EXPECT_EQ(engine.CreateFont({"Sans Serif 7f3a", 12}), nullptr);
}

// A is the offset from the pen to the first ink column, B the ink width and C the rest of the
// advance, checked for upright and italic.
TEST(FreeTypeFontEngine, AbcWidthsDescribeTheDrawnBlackBox) {
  FreeTypeFontEngine engine;
  for (const bool italic : {false, true}) {
    const auto font = engine.CreateFont({"DejaVu Sans", 12, false, italic});
    ASSERT_NE(font, nullptr);
    std::vector<AbcWidth> widths(256);
    ASSERT_TRUE(font->AbcWidths(0, 255, widths.data()));
    for (int code = 0; code <= 255; ++code) {
      const uint8_t character = static_cast<uint8_t>(code);
      // The pen starts 16 pixels in, so a negative A still draws inside the canvas.
      const int pen = 16;
      const Canvas canvas = Draw(*font, character, 64, 64, pen);
      const Canvas::Box ink = canvas.Ink();
      const AbcWidth& abc = widths[code];
      if (ink.empty()) {  // a blank such as the space: all of it is advance
        EXPECT_EQ(abc.b, 0u) << code;
        EXPECT_EQ(abc.c, font->TextExtent(&character, 1)) << code;
        continue;
      }
      // Ink starting 1 column right of the pen means A = 1; ink starting left of it means a
      // negative A.
      EXPECT_EQ(abc.a, ink.left - pen) << "code " << code << canvas.Art();
      EXPECT_EQ(static_cast<int>(abc.b), ink.right - ink.left + 1) << "code " << code;
      // A + B + C must equal the advance the font reports for the character.
      EXPECT_EQ(abc.a + static_cast<int>(abc.b) + abc.c, font->TextExtent(&character, 1))
          << "code " << code;
    }
  }
}

TEST(FreeTypeFontEngine, CodesTheFontLacksDrawItsMissingGlyph) {
  FreeTypeFontEngine engine;
  const auto font = engine.CreateFont({"DejaVu Sans", 12});
  ASSERT_NE(font, nullptr);
  const Canvas control = Draw(*font, 0x01);
  const Canvas unassigned = Draw(*font, 0x81);  // a C1 control code point
  EXPECT_FALSE(control.Ink().empty()) << control.Art();
  // Both codes draw the same non-empty missing glyph.
  EXPECT_EQ(control.pixels, unassigned.pixels) << control.Art() << unassigned.Art();
  const Canvas euro = Draw(*font, 0x80);
  // 0x80 maps to the euro sign, which must draw something else.
  EXPECT_NE(euro.pixels, control.pixels) << euro.Art();
}

TEST(FreeTypeFontEngine, DrawsOnlyInsideTheTarget) {
  FreeTypeFontEngine engine;
  // Bold at 24 pt, with the two trailing flags also set in the underline and strikeout test.
  const auto font = engine.CreateFont({"DejaVu Sans", 24, true, false, true, true});
  ASSERT_NE(font, nullptr);
  // A 20 x 12 target in the middle of a larger store whose other bytes must stay 0xEE.
  constexpr int kStride = 40, kRows = 30, kWidth = 20, kHeight = 12, kFirstRow = 9, kColumn = 7;
  // 'j' and '_' reach below the baseline and 'W' is wide.
  const uint8_t text[] = {'W', 'j', '@', '_'};
  const int positions[][2] = {{-10, -20}, {-5, 0}, {12, 2}, {0, -30}, {18, 10}, {-60, 0}};
  for (const auto& position : positions) {
    std::vector<uint8_t> store(static_cast<size_t>(kStride) * kRows, 0xEE);
    // The target's first byte sits at row 9, column 7 of the 40-byte rows.
    uint8_t* origin = store.data() + kFirstRow * kStride + kColumn;
    // Only the target's own 20 bytes per row are zeroed; every other byte keeps 0xEE.
    for (int r = 0; r < kHeight; ++r) std::fill_n(origin + r * kStride, kWidth, 0);
    // PixelTarget takes the first byte, stride, width and height.
    font->DrawText({origin, kStride, kWidth, kHeight}, position[0], position[1], text, 4, 20);
    int inside = 0;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kStride; ++c) {
        const bool inTarget =
            r >= kFirstRow && r < kFirstRow + kHeight && c >= kColumn && c < kColumn + kWidth;
        const uint8_t value = store[static_cast<size_t>(r) * kStride + c];
        if (inTarget) {
          // Inside the target the font writes only colour 20 on the zeroed background.
          EXPECT_TRUE(value == 0 || value == 20);
          inside += value == 20;
        } else {
          ASSERT_EQ(value, 0xEE) << "row " << r << " column " << c << " at " << position[0] << ","
                                 << position[1];
        }
      }
    }
    // Only these two positions are required to put ink in the target; the others may miss it.
    if (position[0] == -5 || position[0] == 12) {
      EXPECT_GT(inside, 0);
    }
  }
}

// DejaVu Sans at 16 px: underline 40 units below the baseline, 90 thick; strikeout
// 530 above, 102 thick: rows 15 and 11 of a cell whose baseline lies above row 15.
TEST(FreeTypeFontEngine, UnderlineAndStrikeoutFollowTheFontsOwnLines) {
  FreeTypeFontEngine engine;
  // Bold and italic off, the two trailing flags on.
  const auto font = engine.CreateFont({"DejaVu Sans", 12, false, false, true, true});
  ASSERT_NE(font, nullptr);
  const uint8_t space = ' ';
  const int advance = font->TextExtent(&space, 1);
  ASSERT_GT(advance, 0);
  // A space has no ink, so only the two lines show; they span the space's advance from x = 3.
  const Canvas canvas = Draw(*font, space, 32, 24, 3, 0);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const bool expected = (y == 11 || y == 15) && x >= 3 && x < 3 + advance;
      ASSERT_EQ(canvas.At(x, y) == 20, expected) << x << "," << y << canvas.Art();
    }
  }
}

TEST(FreeTypeFontEngine, UsesTheFamilysOwnStylesAndSynthesisesMissingOnes) {
  FreeTypeFontEngine engine;
  const auto boldFamily = engine.CreateFont({"DejaVu Sans", 24, true});
  const auto boldFile = engine.CreateFont({kDejaVu + "/DejaVuSans-Bold.ttf", 24});
  const auto italicFamily = engine.CreateFont({"DejaVu Sans", 24, false, true});
  const auto obliqueFile = engine.CreateFont({kDejaVu + "/DejaVuSans-Oblique.ttf", 24});
  const auto regularFile = engine.CreateFont({kDejaVu + "/DejaVuSans.ttf", 24});
  const auto emboldened = engine.CreateFont({kDejaVu + "/DejaVuSans.ttf", 24, true});
  const auto slanted = engine.CreateFont({kDejaVu + "/DejaVuSans.ttf", 24, false, true});
  for (const auto* font :
       {&boldFamily, &boldFile, &italicFamily, &obliqueFile, &regularFile, &emboldened, &slanted}) {
    ASSERT_NE(*font, nullptr);
  }
  // The family's bold style comes from DejaVuSans-Bold.ttf itself: the same pixels for 'R'.
  EXPECT_EQ(Draw(*boldFamily, 'R').pixels, Draw(*boldFile, 'R').pixels);
  // Italic comes from the family's oblique file.
  EXPECT_EQ(Draw(*italicFamily, 'R').pixels, Draw(*obliqueFile, 'R').pixels);

  const Canvas::Box plain = Draw(*regularFile, 'l').Ink();
  const Canvas heavy = Draw(*emboldened, 'l');
  // Emboldening the regular file widens the 'l' stem.
  EXPECT_GT(heavy.Ink().right - heavy.Ink().left, plain.right - plain.left) << heavy.Art();
  // A slanted stem: its top row starts further right than its bottom row.
  const Canvas lean = Draw(*slanted, 'l');
  const Canvas::Box box = lean.Ink();
  // The first inked column of row y, or -1 if the row has none.
  auto firstInk = [&lean](int y) {
    for (int x = 0; x < lean.width; ++x) {
      if (lean.At(x, y)) return x;
    }
    return -1;
  };
  // More than 2 columns of lean from the bottom row to the top row.
  EXPECT_GT(firstInk(box.top), firstInk(box.bottom) + 2) << lean.Art();
}

TEST(FreeTypeFontEngine, StockFontIsFixedWidth) {
  FreeTypeFontEngine engine;
  // Index 10 has a stock font and the same object comes back on each call; index 0 has none.
  Font* stock = engine.StockFont(10);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(engine.StockFont(10), stock);
  EXPECT_EQ(engine.StockFont(0), nullptr);
  const uint8_t narrow = 'i', wide = 'W';
  // 'i' and 'W' advance alike, as a fixed-width font must.
  EXPECT_EQ(stock->TextExtent(&narrow, 1), stock->TextExtent(&wide, 1));
  EXPECT_GT(stock->Metrics().height, 8);
}

// The import reads back only the box the font reports, so it must hold every
// pixel drawn; being the black box, it is also no larger.
TEST(FreeTypeFontEngine, TextInkBoxIsTheBoxOfThePixelsDrawn) {
  FreeTypeFontEngine engine;
  // Sizes, bold, italic, the two trailing flags and a file path all vary.
  const FontRequest requests[] = {{"DejaVu Sans", 24},
                                  {"DejaVu Serif", 9, true, true},
                                  {"DejaVu Sans", 30, false, true, true, true},
                                  {kDejaVu + "/DejaVuSans.ttf", 16, true, false, false, true}};
  for (const FontRequest& request : requests) {
    const auto font = engine.CreateFont(request);
    ASSERT_NE(font, nullptr) << request.face;
    const auto check = [&](const uint8_t* text, int count) {
      Canvas canvas(192, 96);
      font->DrawText(canvas.Target(), 40, 12, text, count, 20);
      const Canvas::Box ink = canvas.Ink();
      const std::optional<PixelBox> box = font->TextInkBox(40, 12, text, count);
      ASSERT_TRUE(box.has_value());
      const std::string where = request.face + " " + std::to_string(request.pointSize) + " code " +
                                std::to_string(text[0]) + canvas.Art();
      // With no ink the box must be empty, right < left.
      if (ink.empty()) {
        EXPECT_LT(box->right, box->left) << where;
      } else {
        EXPECT_EQ(box->left, ink.left) << where;
        EXPECT_EQ(box->top, ink.top) << where;
        EXPECT_EQ(box->right, ink.right) << where;
        EXPECT_EQ(box->bottom, ink.bottom) << where;
      }
    };
    for (int code = 0; code <= 255; ++code) {
      const uint8_t character = static_cast<uint8_t>(code);
      check(&character, 1);
    }
    // Leading and trailing spaces and a descender check the box of a whole run, not just of one
    // glyph.
    const uint8_t word[] = {' ', 'j', 'W', '.', ' '};
    check(word, 5);
  }
}

}  // namespace
}  // namespace vz::test
