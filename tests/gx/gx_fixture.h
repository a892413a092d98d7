#pragma once
// A clean raster layer for every test: a headless 32-bit display, an empty
// memory clipboard, no window and no font engine. Pictures of buffer regions
// are pixel art: '#' where a pixel holds the colour asked for, '.' elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gx/gx.h"
#include "platform/headless_display.h"
#include "platform/memory_clipboard.h"

namespace vz::test {

class GxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GxSetPlatform({&display, &clipboard, nullptr});
    GxSetWindowDC(nullptr);
    GxRealizePalette(nullptr);
    GxInitialize();
  }
  // Window surfaces are locals of the tests and already gone here.
  void TearDown() override {
    GxSetWindowDC(nullptr);
    GxRealizePalette(nullptr);
    GxCloseBuffer();
    for (int32_t i = 0; i < 32; ++i) GxFreeBuffer(i);
    GxShutdown();
    GxSetPlatform({});
  }

  // A buffer made active with its colour table in step and every pixel 0.
  int32_t OpenNewBuffer(int32_t width, int32_t height) {
    const int32_t handle = GxCreateBuffer(width, height);
    EXPECT_GE(handle, 0);
    GxOpenBuffer(handle);
    GxSyncColorTable();
    const int32_t color = GxGetColor();
    GxSetColor(0);
    GxEraseBuffer();
    GxSetColor(color);
    return handle;
  }

  vz::HeadlessDisplay display;
  vz::MemoryClipboard clipboard;
};

// Rows miny..maxy of the ActiveBuffer, '#' where the pixel equals `color`,
// one line each, so a failing comparison shows the whole picture.
inline std::string Picture(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t color) {
  std::string art;
  for (int32_t y = miny; y <= maxy; ++y) {
    for (int32_t x = minx; x <= maxx; ++x) art += GxGetPixel(x, y) == color ? '#' : '.';
    art += '\n';
  }
  return art;
}

inline std::string Art(std::initializer_list<const char*> rows) {
  std::string art;
  for (const char* row : rows) (art += row) += '\n';
  return art;
}

// Pixels of the ActiveBuffer equal to `color`, as (x, y) pairs in row order.
inline std::vector<std::pair<int32_t, int32_t>> PixelsOf(int32_t width, int32_t height,
                                                         int32_t color) {
  std::vector<std::pair<int32_t, int32_t>> found;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (GxGetPixel(x, y) == color) found.emplace_back(x, y);
    }
  }
  return found;
}

}  // namespace vz::test
