// The raster layer's hot paths against plain memory operations of the same size.
#include <cstring>
#include <random>
#include <vector>

#include "gx/gx.h"
#include "platform/headless_display.h"
#include "platform/image_surface.h"
#include "ratio.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// The largest glyph box is kGlyph x kGlyph; the region copy and the mono bitmap below both work on
// this square, so the Gx calls and their plain baselines move the same number of pixels.
constexpr int kGlyph = 240;

// A layer with two screen-sized buffers, the first one active.
struct Layer {
  // The order is set here: platform and window before GxInitialize, both buffers created after it,
  // and main opened so every later Gx call in this file draws into it.
  Layer() : window(kWidth, kHeight) {
    GxSetPlatform({&display, nullptr, nullptr});
    GxSetWindowDC(&window);
    palette = GxCreatePalette();
    GxRealizePalette(palette);
    GxInitialize();
    main = GxCreateBuffer(kWidth, kHeight);
    other = GxCreateBuffer(kWidth, kHeight);
    GxOpenBuffer(main);
    GxSyncColorTable();
    GxEraseBuffer();
  }
  // Tears down in the reverse order: the open buffer is closed before it is freed, and the layer
  // is shut down before the window and palette are released.
  ~Layer() {
    GxCloseBuffer();
    GxFreeBuffer(main);
    GxFreeBuffer(other);
    GxShutdown();
    GxSetWindowDC(nullptr);
    GxRealizePalette(nullptr);
    GxDeletePalette(palette);
  }
  vz::HeadlessDisplay display{kWidth, kHeight, 32};
  vz::ImageSurface window;
  vz::LogicalPalette* palette = nullptr;
  // Stays -1 until GxCreateBuffer hands back a buffer number.
  int32_t main = -1;
  int32_t other = -1;
};

// Built on first call and destroyed at exit, so the plain baselines never set up the layer.
Layer& TheLayer() {
  static Layer layer;
  return layer;
}

std::vector<uint8_t> Bytes(size_t n) {
  return std::vector<uint8_t>(n, 1);
}

void BM_GxEraseBuffer(benchmark::State& state) {
  // Called only to build the layer before the timed loop, so its setup is not counted.
  TheLayer();
  int color = 0;
  for (auto _ : state) {
    // The color changes from one pass to the next, so each erase writes different values.
    GxSetColor(++color);
    GxEraseBuffer();
    benchmark::ClobberMemory();
  }
}

void BM_GxFillRectScreen(benchmark::State& state) {
  TheLayer();
  int color = 0;
  for (auto _ : state) {
    GxSetColor(++color);
    // Corners are inclusive: 0..1279 by 0..1023 covers the whole screen, the same 1,310,720 bytes
    // the memset baseline fills.
    GxFillRect(0, kWidth - 1, 0, kHeight - 1);
    benchmark::ClobberMemory();
  }
}

void BM_MemsetScreen(benchmark::State& state) {
  std::vector<uint8_t> screen = Bytes(size_t{kWidth} * kHeight);
  int color = 0;
  for (auto _ : state) {
    std::memset(screen.data(), ++color, screen.size());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

void BM_GxCopyBufferRegion(benchmark::State& state) {
  Layer& layer = TheLayer();
  for (auto _ : state) {
    // Copies x 100..339, y 200..439 of main into other; the baseline reads the same rows from the
    // same origin.
    GxCopyBufferRegion(100, 100 + kGlyph - 1, 200, 200 + kGlyph - 1, 0, kGlyph - 1, layer.main,
                       layer.other);
    benchmark::ClobberMemory();
  }
}

void BM_MemcpyRegionRows(benchmark::State& state) {
  std::vector<uint8_t> from = Bytes(size_t{kWidth} * kHeight);
  std::vector<uint8_t> to = Bytes(size_t{kWidth} * kHeight);
  for (auto _ : state) {
    for (int row = 0; row < kGlyph; ++row) {
      // One byte per pixel with a 1280-byte stride, so each row is 240 bytes.
      std::memcpy(to.data() + size_t{kWidth} * row,
                  from.data() + size_t{kWidth} * (200 + row) + 100, kGlyph);
    }
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_GxMonoDrawAndRead(benchmark::State& state) {
  TheLayer();
  // Eight pixels per byte: 240 / 8 = 30 bytes a row, 7,200 bytes a glyph.
  constexpr int kBytesPerRow = kGlyph / 8;
  std::vector<uint8_t> glyph(kBytesPerRow * kGlyph);
  // A fixed seed gives every run the same pattern.
  std::mt19937 random(1);
  for (uint8_t& b : glyph) b = static_cast<uint8_t>(random());
  std::vector<uint8_t> back(glyph.size());
  // The pen position (300, 600) is where the draw and the read both happen; the screen is cleared
  // to color 0 first.
  GxSetClip(0, kWidth - 1, 0, kHeight - 1);
  GxMoveTo(300, 600);
  GxSetColor(0);
  GxEraseBuffer();
  GxSetColor(20);
  for (auto _ : state) {
    GxDrawMonoBitmap(glyph.data(), kBytesPerRow, kGlyph);
    GxReadMonoBitmap(back.data(), kBytesPerRow, kGlyph);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  // Checked only after timing; a mismatch marks the run as failed, so RunRatioMain prints no
  // result for this pair.
  if (back != glyph) state.SkipWithError("the glyph did not read back");
}

void BM_MemcpyGlyphPixels(benchmark::State& state) {
  // 240 x 240 = 57,600 bytes, one byte per pixel.
  std::vector<uint8_t> from = Bytes(size_t{kGlyph} * kGlyph);
  std::vector<uint8_t> to = Bytes(size_t{kGlyph} * kGlyph);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// The transfer and the 32-bit picture it makes: the surface expands the values
// only when the picture is read, so reading it is part of the work.
void BM_GxCopyToWindowScreen(benchmark::State& state) {
  Layer& layer = TheLayer();
  for (auto _ : state) {
    GxCopyToWindow(0, kWidth - 1, 0, kHeight - 1, 0, kHeight - 1);
    benchmark::DoNotOptimize(layer.window.Pixels());
    benchmark::ClobberMemory();
  }
}

void BM_MemcpyScreen32(benchmark::State& state) {
  std::vector<uint32_t> from(size_t{kWidth} * kHeight, 1);
  std::vector<uint32_t> to(size_t{kWidth} * kHeight, 2);
  for (auto _ : state) {
    // The elements are 32-bit, so 1280 x 1024 x 4 = 5,242,880 bytes.
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_GxEraseBuffer);
BENCHMARK(BM_GxFillRectScreen);
BENCHMARK(BM_MemsetScreen);
BENCHMARK(BM_GxCopyBufferRegion);
BENCHMARK(BM_MemcpyRegionRows);
BENCHMARK(BM_GxMonoDrawAndRead);
BENCHMARK(BM_MemcpyGlyphPixels);
BENCHMARK(BM_GxCopyToWindowScreen);
BENCHMARK(BM_MemcpyScreen32);

}  // namespace

// BM_MemsetScreen is the baseline for both the erase and the fill pair. Every pair here uses the
// default CPU clock.
VZ_RATIO_MAIN({"gx_erase_buffer", "BM_GxEraseBuffer", "BM_MemsetScreen", 1.2},
              {"gx_fill_rect_screen", "BM_GxFillRectScreen", "BM_MemsetScreen", 1.2},
              {"gx_copy_buffer_region", "BM_GxCopyBufferRegion", "BM_MemcpyRegionRows", 1.5},
              {"gx_mono_draw_read", "BM_GxMonoDrawAndRead", "BM_MemcpyGlyphPixels", 4},
              {"gx_copy_to_window", "BM_GxCopyToWindowScreen", "BM_MemcpyScreen32", 3})
