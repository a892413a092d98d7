#pragma once
// The raster layer's module state, in one place. Only the layer's own source
// files include this header.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "gx/gx.h"
#include "model/little_endian.h"
#include "platform/builtin_font.h"
#include "platform/types.h"

namespace gx {

constexpr int kSlotCount = 32;
constexpr int kInfoHeaderSize = 40;       // BITMAPINFOHEADER
constexpr int kColorTableSize = 256 * 4;  // the longer form: 256 colours of 4 bytes
constexpr int kHeaderBlockSize = kInfoHeaderSize + kColorTableSize;
constexpr int kRgbColorTable = 0;
constexpr int kPaletteIndexTable = 1;

struct ClipRect {
  int32_t minx = 0, maxx = 0, miny = 0, maxy = 0;
};

// Pixel stores read as zeros before anything draws on them, and the pages of a
// large store stay unmapped until then: the undo ring holds many stores that
// nothing may ever draw on.
struct ReleasePixelStore {
  size_t mappedBytes = 0;  // 0: the store came from calloc
  void operator()(uint8_t* bytes) const;
};
using PixelStore = std::unique_ptr<uint8_t[], ReleasePixelStore>;
PixelStore NewPixelStore(size_t bytes);

// One VirtualBuffer: a bottom-up 8-bit pixel store and its BITMAPINFO block.
struct Slot {
  PixelStore pixels;                  // null marks the slot free
  std::unique_ptr<uint8_t[]> header;  // kHeaderBlockSize bytes
  int32_t width = 0;                  // a multiple of 4
  int32_t height = 0;
  int32_t stride = 0;
  ClipRect clip;
};

struct State {
  GxPlatform platform;
  vz::BuiltinFontEngine builtinFonts;  // stock font when the platform has no font engine

  std::array<Slot, kSlotCount> slots;

  // The ActiveBuffer, or null while none is open. Its geometry is read from
  // the slot itself.
  Slot* open = nullptr;
  // The width of the last buffer opened, kept after it closes: GxDrawText
  // clamps the cursor to it whether or not a buffer is open.
  int32_t lastOpenedWidth = 0;

  // Colour model.
  vz::LogicalPalette layerPalette;
  std::array<uint8_t, kColorTableSize> layerColorTable{};
  int32_t dibColorUse = kRgbColorTable;
  vz::LogicalPalette* currentPalette = nullptr;
  bool displacedRemembered = false;
  const vz::LogicalPalette* displacedPalette = nullptr;

  // Drawing state.
  uint8_t color = 0;
  int32_t cursorX = 0;
  int32_t cursorY = 0;

  // Window and text.
  vz::WindowSurface* windowDC = nullptr;
  GxDC textDC;
  const vz::Font* textFont = nullptr;
  int32_t textLineHeight = 0;
  int32_t externalLeading = 0;
  vz::PixelBox textInk;  // what the last GxDrawText may have set; empty when nothing
};

// Inline so that every primitive reaches the state without a call; the
// function-local object is built on first use, whatever runs first.
inline State& LayerState() {
  static State state;
  return state;
}

// The handle of the ActiveBuffer, -1 while none is open.
inline int32_t ActiveHandle(const State& s) {
  return s.open ? static_cast<int32_t>(s.open - s.slots.data()) : -1;
}

// Pixel (x, y) of a buffer: row 0 is the last one in memory.
inline uint8_t* PixelAddress(const Slot& slot, int64_t x, int64_t y) {
  return slot.pixels.get() + int64_t{slot.stride} * (slot.height - 1 - y) + x;
}

// The colour table of `header` in the form `colorUse` selects.
void WriteColorTable(State& s, uint8_t* header, int32_t colorUse);
// LayerColorTable entries first .. first + count - 1 from the LayerPalette.
void RebuildColorTable(State& s, int first, int count);
// The font text is drawn with when none was selected or found.
const vz::Font* FallbackFont(State& s);

}  // namespace gx
