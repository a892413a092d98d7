// Colour, cursor, clipping, lines, points, fills, boxes and erase.
#include <algorithm>

#include "gx_fixture.h"

namespace vz::test {
namespace {

using Draw = GxTest;
using Pixels = std::vector<std::pair<int32_t, int32_t>>;

// Orders pairs by y, then x, to match the row order of PixelsOf.
Pixels Sorted(Pixels p) {
  std::sort(p.begin(), p.end(), [](auto a, auto b) {
    return std::pair{a.second, a.first} < std::pair{b.second, b.first};
  });
  return p;
}

struct LineCase {
  int32_t x1, y1, x2, y2;
  Pixels expected;  // in row order
};

TEST_F(Draw, LinesPlotTheSamePixelsInBothDirections) {
  // Ties halfway between two rows go to the larger y, as with (0, 0)-(2, 1), which plots (1, 1),
  // and (0, 0)-(4, 2), which plots (3, 2); the reversed run must give the same pixels.
  const LineCase cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {1, 2, 6, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
      {4, 0, 4, 3, {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
  };
  OpenNewBuffer(12, 12);
  GxSetColor(9);
  for (const LineCase& c : cases) {
    for (bool reversed : {false, true}) {
      // Erasing between runs leaves only this line's pixels at colour 9.
      GxSetColor(0);
      GxEraseBuffer();
      GxSetColor(9);
      if (reversed) {
        GxMoveTo(c.x2, c.y2);
        GxDrawLine(c.x1, c.y1);
      } else {
        GxMoveTo(c.x1, c.y1);
        GxDrawLine(c.x2, c.y2);
      }
      EXPECT_EQ(PixelsOf(12, 12, 9), Sorted(c.expected))
          << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")"
          << (reversed ? " reversed" : "") << "\n"
          << Picture(0, 11, 0, 11, 9);
      // The cursor ends on the end point of the line.
      int32_t x, y;
      GxGetCursor(&x, &y);
      EXPECT_EQ(x, reversed ? c.x1 : c.x2);
      EXPECT_EQ(y, reversed ? c.y1 : c.y2);
    }
  }
}

// The line from (-10, 0) to (10, 10) keeps the pixels of the unclipped line: x 1 gives y 5.5,
// drawn at 6, and x 9 would give y 10, outside the ClipRect, so it is dropped.
TEST_F(Draw, LinesAreCutAtTheClipRectByTheTruncatingRule) {
  OpenNewBuffer(16, 16);
  GxSetClip(0, 9, 0, 9);
  GxSetColor(3);
  const Pixels expected = {{0, 5}, {1, 6}, {2, 6}, {3, 7}, {4, 7}, {5, 8}, {6, 8}, {7, 9}, {8, 9}};
  for (bool reversed : {false, true}) {
    GxSetColor(0);
    GxEraseBuffer();
    GxSetColor(3);
    GxMoveTo(reversed ? 10 : -10, reversed ? 10 : 0);
    GxDrawLine(reversed ? -10 : 10, reversed ? 0 : 10);
    EXPECT_EQ(PixelsOf(16, 16, 3), expected) << Picture(0, 15, 0, 15, 3);
  }
  // The cursor moves to the unclipped end point.
  int32_t x, y;
  GxMoveTo(-10, 0);
  GxDrawLine(10, 10);
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);

  // Entirely left of the ClipRect: nothing drawn, the cursor still moves.
  GxSetColor(0);
  GxEraseBuffer();
  GxSetColor(3);
  GxMoveTo(-5, 2);
  GxDrawLine(-1, 8);
  EXPECT_TRUE(PixelsOf(16, 16, 3).empty());
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 8);

  // Far-away end points do not overflow the clipping arithmetic.
  GxMoveTo(INT32_MIN, INT32_MIN);
  // Some pixels are drawn, and every one of them lies inside the ClipRect.
  GxDrawLine(INT32_MAX, INT32_MAX);
  EXPECT_FALSE(PixelsOf(16, 16, 3).empty());
  for (auto [px, py] : PixelsOf(16, 16, 3)) EXPECT_TRUE(px <= 9 && py <= 9);
}

TEST_F(Draw, RelativeLinesPointsAndNoActiveBuffer) {
  OpenNewBuffer(8, 8);
  // Only the low byte of the colour is kept: 276 − 256 = 20.
  GxSetColor(276);
  EXPECT_EQ(GxGetColor(), 20);
  GxMoveTo(2, 3);
  // A zero-length relative line plots the cursor's pixel.
  GxDrawRelative(0, 0);
  EXPECT_EQ(GxGetPixel(2, 3), 20);
  // Goes from (2, 3) to (5, 3), so x 2..5 of row 3 hold colour 20.
  GxDrawRelative(3, 0);
  EXPECT_EQ(Picture(0, 7, 3, 3, 20), Art({"..####.."}));

  // Points outside the ClipRect are not drawn.
  GxSetClip(1, 6, 1, 6);
  GxDrawPoint(0, 0);
  GxDrawPoint(7, 7);
  EXPECT_EQ(GxGetPixel(0, 0), 0);  // still read, unclipped
  EXPECT_EQ(GxGetPixel(7, 7), 0);

  // With no ActiveBuffer, GxGetPixel returns 0 and fills, erases and lines draw nothing, yet the
  // line still moves the cursor.
  GxCloseBuffer();
  EXPECT_EQ(GxGetPixel(2, 3), 0);
  GxSetColor(5);
  GxFillRect(0, 7, 0, 7);
  GxEraseBuffer();
  GxMoveTo(0, 0);
  GxDrawLine(7, 7);
  int32_t x, y;
  GxGetCursor(&x, &y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  GxOpenBuffer(0);
  EXPECT_TRUE(PixelsOf(8, 8, 5).empty());
}

TEST_F(Draw, ClippedFillsAndBoxes) {
  OpenNewBuffer(16, 12);
  GxSetColor(1);
  GxSetClip(0, 9, 0, 9);
  // The rectangle -5..3 is cut to the ClipRect, leaving x and y 0..3.
  GxFillRectClipped(-5, 3, -5, 3);
  EXPECT_EQ(Picture(0, 5, 0, 5, 1),
            Art({"####..", "####..", "####..", "####..", "......", "......"}));
  GxSetClip(4, 9, 4, 9);
  GxSetColor(2);
  // This ClipRect 4..9 does not meet the rectangle, so nothing is drawn.
  GxFillRectClipped(-5, 3, -5, 3);
  EXPECT_TRUE(PixelsOf(16, 12, 2).empty());

  GxSetClip(0, 15, 0, 11);
  // A box one column wide covers exactly the 10 pixels of column 0.
  GxDrawBox(0, 0, 0, 9);
  EXPECT_EQ(PixelsOf(16, 12, 2).size(), 10u);
  for (auto [x, y] : PixelsOf(16, 12, 2)) EXPECT_EQ(x, 0);

  GxSetColor(3);
  GxSetClip(3, 15, 0, 4);
  // The box spans x 2..8 and y 1..6 against a ClipRect of x 3..15 and y 0..4, so only the top edge
  // from x 3 and rows 1..4 of the right edge remain.
  GxDrawBox(2, 8, 1, 6);
  // The left edge (column 2) and the bottom edge (row 6) lie outside.
  EXPECT_EQ(Picture(0, 9, 0, 7, 3), Art({"..........", "...######.", "........#.", "........#.",
                                         "........#.", "..........", "..........", ".........."}));
}

TEST_F(Draw, FillsOfEveryNarrowWidthCoverExactlyTheirRectangle) {
  OpenNewBuffer(32, 6);
  // Widths 1 to 18, all starting at x 5, each compared with a picture built pixel by pixel.
  for (int32_t width = 1; width <= 18; ++width) {
    GxSetColor(0);
    GxEraseBuffer();
    GxSetColor(4);
    GxFillRect(5, 5 + width - 1, 2, 4);
    std::string expected;
    for (int32_t y = 0; y < 6; ++y) {
      for (int32_t x = 0; x < 32; ++x)
        expected += x >= 5 && x < 5 + width && y >= 2 && y <= 4 ? '#' : '.';
      expected += '\n';
    }
    EXPECT_EQ(Picture(0, 31, 0, 5, 4), expected) << "width " << width;
  }
}

TEST_F(Draw, EraseIgnoresTheClipRect) {
  OpenNewBuffer(8, 4);
  GxSetClip(2, 3, 1, 2);
  GxSetColor(6);
  GxEraseBuffer();
  // All 8 × 4 = 32 pixels change, even though the ClipRect covers only 2 × 2 of them.
  EXPECT_EQ(PixelsOf(8, 4, 6).size(), 32u);
}

}  // namespace
}  // namespace vz::test
