// Drawing state and primitives on the ActiveBuffer.
#include <algorithm>
#include <cstring>
#include <utility>

#include "gx/gx_state.h"

using gx::LayerState;
using gx::State;

namespace {

__extension__ typedef __int128 Wide;

struct Point {
  int64_t x, y;
};

int Outcode(const Point& p, const gx::ClipRect& c) {
  int code = 0;
  if (p.x < c.minx) code |= 1;
  if (p.y < c.miny) code |= 2;
  if (p.x > c.maxx) code |= 4;
  if (p.y > c.maxy) code |= 8;
  return code;
}

// Moves `along` by (delta × step / span), truncated toward zero. The product
// is formed wide enough for any pair of 32-bit end points.
int64_t Interpolate(int64_t along, int64_t delta, int64_t step, int64_t span) {
  return along + static_cast<int64_t>(Wide{delta} * step / span);
}

// Cohen–Sutherland: false when nothing of the line is inside.
bool ClipLine(Point& p1, Point& p2, const gx::ClipRect& c) {
  int code1 = Outcode(p1, c);
  int code2 = Outcode(p2, c);
  // Each end needs at most two moves; more means an inverted ClipRect.
  for (int moves = 0; code1 | code2; ++moves) {
    if ((code1 & code2) || moves == 8) return false;
    if (code1 == 0) {
      std::swap(p1, p2);
      std::swap(code1, code2);
    }
    if (code1 & 1) {
      p1.y = Interpolate(p1.y, p2.y - p1.y, c.minx - p1.x, p2.x - p1.x);
      p1.x = c.minx;
    } else if (code1 & 2) {
      p1.x = Interpolate(p1.x, p2.x - p1.x, c.miny - p1.y, p2.y - p1.y);
      p1.y = c.miny;
    } else if (code1 & 4) {
      p1.y = Interpolate(p1.y, p2.y - p1.y, c.maxx - p1.x, p2.x - p1.x);
      p1.x = c.maxx;
    } else {
      p1.x = Interpolate(p1.x, p2.x - p1.x, c.maxy - p1.y, p2.y - p1.y);
      p1.y = c.maxy;
    }
    code1 = Outcode(p1, c);
  }
  return true;
}

// Straight lines need no error term: a row is one run, a column one pass up
// the store. They are the same pixels the stepping below gives for them.
void TraceStraight(const gx::Slot& slot, const Point& a, const Point& b, uint8_t value) {
  if (a.y == b.y) {
    const int64_t left = std::min(a.x, b.x);
    const size_t count = static_cast<size_t>(std::max(a.x, b.x) - left + 1);
    std::memset(gx::PixelAddress(slot, left, a.y), value, count);
    return;
  }
  const int64_t top = std::min(a.y, b.y);
  const int64_t count = std::max(a.y, b.y) - top + 1;
  uint8_t* at = gx::PixelAddress(slot, a.x, top);
  const int64_t stride = slot.stride;
  for (int64_t i = 0; i < count; ++i, at -= stride) *at = value;  // row y + 1 lies one stride lower
}

// Bresenham from the upper end, ties stepping diagonally.
void TraceLine(const gx::Slot& slot, Point a, Point b, uint8_t value) {
  if (a.x == b.x || a.y == b.y) return TraceStraight(slot, a, b, value);
  if (b.y < a.y) std::swap(a, b);
  const int64_t dy = b.y - a.y;
  const int64_t dx = b.x - a.x;
  const int64_t sx = dx >= 0 ? 1 : -1;
  const int64_t adx = dx >= 0 ? dx : -dx;
  int64_t x = a.x;
  int64_t y = a.y;
  if (adx >= dy) {
    int64_t d = 2 * dy - adx;
    for (int64_t i = 0; i < adx; ++i) {
      *gx::PixelAddress(slot, x, y) = value;
      if (d >= 0) {
        ++y;
        d += 2 * dy - 2 * adx;
      } else {
        d += 2 * dy;
      }
      x += sx;
    }
    *gx::PixelAddress(slot, x, y) = value;
  } else {
    *gx::PixelAddress(slot, x, y) = value;
    int64_t d = 2 * adx - dy;
    for (int64_t i = 0; i < dy; ++i) {
      if (d >= 0) {
        x += sx;
        d += 2 * adx - 2 * dy;
      } else {
        d += 2 * adx;
      }
      ++y;
      *gx::PixelAddress(slot, x, y) = value;
    }
  }
}

// Rows of at most 16 pixels, bottom row first, written as two overlapping
// stores each: a library call per row would cost more than the row.
void FillNarrow(uint8_t* at, int64_t stride, int64_t rows, size_t run, uint8_t value) {
  const uint64_t fill = 0x0101010101010101ull * value;
  if (run >= 8) {
    for (int64_t r = 0; r < rows; ++r, at += stride) {
      std::memcpy(at, &fill, 8);
      std::memcpy(at + run - 8, &fill, 8);
    }
  } else if (run >= 4) {
    for (int64_t r = 0; r < rows; ++r, at += stride) {
      std::memcpy(at, &fill, 4);
      std::memcpy(at + run - 4, &fill, 4);
    }
  } else {
    for (int64_t r = 0; r < rows; ++r, at += stride) {
      at[0] = value;
      at[run / 2] = value;
      at[run - 1] = value;
    }
  }
}

}  // namespace

int32_t GxSetColor(int32_t color) {
  LayerState().color = static_cast<uint8_t>(color & 0xFF);
  return 0;
}

int32_t GxGetColor() {
  return LayerState().color;
}

int32_t GxSetClip(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  State& s = LayerState();
  // The rectangle belongs to the open buffer and comes back when it is opened again.
  if (s.open) s.open->clip = {minx, maxx, miny, maxy};
  return 0;
}

int32_t GxMoveTo(int32_t x, int32_t y) {
  State& s = LayerState();
  s.cursorX = x;
  s.cursorY = y;
  return 0;
}

int32_t GxDrawLine(int32_t x, int32_t y) {
  State& s = LayerState();
  Point p1{s.cursorX, s.cursorY};
  Point p2{x, y};
  s.cursorX = x;
  s.cursorY = y;
  if (s.open && ClipLine(p1, p2, s.open->clip)) TraceLine(*s.open, p1, p2, s.color);
  return 0;
}

int32_t GxDrawRelative(int32_t dx, int32_t dy) {
  const State& s = LayerState();
  return GxDrawLine(static_cast<int32_t>(int64_t{s.cursorX} + dx),
                    static_cast<int32_t>(int64_t{s.cursorY} + dy));
}

int32_t GxDrawPoint(int32_t x, int32_t y) {
  State& s = LayerState();
  if (!s.open) return 0;
  const gx::ClipRect& c = s.open->clip;
  if (x >= c.minx && x <= c.maxx && y >= c.miny && y <= c.maxy) {
    *gx::PixelAddress(*s.open, x, y) = s.color;
  }
  return 0;
}

int32_t GxGetPixel(int32_t x, int32_t y) {
  const State& s = LayerState();
  return s.open ? *gx::PixelAddress(*s.open, x, y) : 0;
}

int32_t GxFillRect(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  State& s = LayerState();
  if (!s.open || minx > maxx) return 0;
  const gx::Slot& slot = *s.open;
  const size_t run = static_cast<size_t>(int64_t{maxx} - minx + 1);
  if (minx == 0 && run == static_cast<size_t>(slot.stride) && miny <= maxy) {
    // Whole rows lie back to back in the store, the bottom one first.
    std::memset(gx::PixelAddress(slot, 0, maxy), s.color, run * (int64_t{maxy} - miny + 1));
    return 0;
  }
  if (miny > maxy) return 0;
  uint8_t* at = gx::PixelAddress(slot, minx, maxy);
  const int64_t rows = int64_t{maxy} - miny + 1;
  if (run <= 16) {
    FillNarrow(at, slot.stride, rows, run, s.color);
  } else {
    const int64_t stride = slot.stride;
    for (int64_t r = 0; r < rows; ++r, at += stride) std::memset(at, s.color, run);
  }
  return 0;
}

int32_t GxFillRectClipped(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  const State& s = LayerState();
  if (!s.open) return 0;  // nothing to fill, and no rectangle to cut it to
  const gx::ClipRect& c = s.open->clip;
  if (minx > c.maxx || maxx < c.minx || miny > c.maxy || maxy < c.miny) return 0;
  return GxFillRect(std::max(minx, c.minx), std::min(maxx, c.maxx), std::max(miny, c.miny),
                    std::min(maxy, c.maxy));
}

int32_t GxDrawBox(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  GxFillRectClipped(minx, maxx, miny, std::min(miny, maxy));
  GxFillRectClipped(minx, maxx, std::max(maxy, miny), maxy);
  GxFillRectClipped(minx, std::min(minx, maxx), miny, maxy);
  GxFillRectClipped(std::max(maxx, minx), maxx, miny, maxy);
  return 0;
}

int32_t GxEraseBuffer() {
  State& s = LayerState();
  if (s.open) {
    const gx::Slot& slot = *s.open;
    std::memset(slot.pixels.get(), s.color,
                static_cast<size_t>(int64_t{slot.stride} * slot.height));
  }
  return 0;
}

void GxGetCursor(int32_t* x, int32_t* y) {
  const State& s = LayerState();
  if (x) *x = s.cursorX;
  if (y) *y = s.cursorY;
}
