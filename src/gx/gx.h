#pragma once
// The raster graphics layer: 8-bit off-screen buffers, palette, drawing,
// mono bitmaps, text, region copy, clipboard transfer and display mode.
//
// A flat procedural interface over module state. Coordinates: x right, y down,
// (0, 0) top-left; rectangles are minx, maxx, miny, maxy, inclusive; a single
// point placing a bitmap, text line or region names its lower-left pixel.
// Operations return 0 or a negative code; those addressing the ActiveBuffer do
// nothing while none is active.
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vz {
class WindowSurface;
class Display;
class Clipboard;
class FontEngine;
class Font;
}  // namespace vz

// The platform services the layer calls. Set before GxInitialize.
struct GxPlatform {
  vz::Display* display = nullptr;
  vz::Clipboard* clipboard = nullptr;
  vz::FontEngine* fonts = nullptr;
};
void GxSetPlatform(const GxPlatform& platform);

// A device context the layer can draw text on: the window, or the memory
// context that holds the ActiveBuffer's pixel store.
struct GxDC {
  vz::WindowSurface* window = nullptr;
  bool memory = false;
  bool operator==(const GxDC&) const = default;
};

using GxPaletteHandle = vz::LogicalPalette*;

// Buffers, palette and window transfer.
int32_t GxInitialize();
int32_t GxShutdown();
int32_t GxSetWindowDC(vz::WindowSurface* dc);
int32_t GxGetColorDepth();
GxPaletteHandle GxCreatePalette();
void GxDeletePalette(GxPaletteHandle palette);
int32_t GxRealizePalette(GxPaletteHandle palette);
int32_t GxSetPalettes(int32_t first, int32_t count, const uint8_t* rgb);
int32_t GxCreateBuffer(int32_t width, int32_t height);
int32_t GxFreeBuffer(int32_t handle);
int32_t GxOpenBuffer(int32_t handle);
int32_t GxCloseBuffer();
int32_t GxSyncColorTable();
GxDC GxGetBufferDC();
int32_t GxCopyToWindow(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t destx,
                       int32_t desty);

// Drawing state and primitives.
int32_t GxSetColor(int32_t color);
int32_t GxGetColor();
int32_t GxSetClip(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy);
int32_t GxMoveTo(int32_t x, int32_t y);
int32_t GxDrawLine(int32_t x, int32_t y);
int32_t GxDrawRelative(int32_t dx, int32_t dy);
int32_t GxDrawPoint(int32_t x, int32_t y);
int32_t GxGetPixel(int32_t x, int32_t y);
int32_t GxFillRect(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy);
int32_t GxFillRectClipped(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy);
int32_t GxDrawBox(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy);
int32_t GxEraseBuffer();

// Mono bitmaps (bottom row first, placed by the lower-left pixel) and text.
int32_t GxDrawMonoBitmap(const uint8_t* bitmap, int32_t bytesPerRow, int32_t rows);
int32_t GxReadMonoBitmap(uint8_t* bitmap, int32_t bytesPerRow, int32_t rows);
int32_t GxFlipMonoRows(uint8_t* bitmap, int32_t bytesPerRow, int32_t rows);
int32_t GxSelectTextDC(GxDC dc);
int32_t GxSelectStockFont(int32_t index);
int32_t GxSelectFont(const vz::Font* font);  // the caller keeps the font alive while selected
int32_t GxDrawText(const uint8_t* text, int32_t count);
// The box, inside the ActiveBuffer, that holds every pixel the last GxDrawText
// set (the whole buffer when its font cannot tell): 0, or -1 when it set none.
int32_t GxGetTextInkBox(int32_t* minx, int32_t* maxx, int32_t* miny, int32_t* maxy);

// Region copy and clipboard.
int32_t GxCopyBufferRegion(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t destx,
                           int32_t desty, int32_t source, int32_t destination);
int32_t GxCopyToClipboard(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy);
int32_t GxPasteFromClipboard(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t flags);
// Any picture on the clipboard as an 8-bit DIB in the LayerColorTable's
// colours: one already in them unchanged, any other with `ink` where it stands
// out from its background and `paper` elsewhere. Leaves the clipboard as it is.
// 0, or -1 (cannot open), -2 (no picture), -3 (a picture that cannot be read).
int32_t GxReadClipboardPicture(std::vector<uint8_t>& dib, uint8_t ink, uint8_t paper);
// Copies an 8-bit DIB into the ActiveBuffer as GxPasteFromClipboard does
// (lower left at (minx, maxy), palette kept); -3 when it is not one.
int32_t GxPasteDib(const std::vector<uint8_t>& dib, int32_t minx, int32_t maxx, int32_t miny,
                   int32_t maxy);

// Screen mode: asks the display for width x height at bitsPerPixel (for a
// full-screen window when flags is not 0), or with bitsPerPixel 0 for the
// screen's own mode back. 0 when the display took it, else kGxModeRefused.
constexpr int32_t kGxModeRefused = -1;
int32_t GxSetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel, int32_t flags);

// Read-only views of layer state for tests, the headless driver and the front end.
struct GxBufferView {
  const uint8_t* pixels = nullptr;  // bottom-up store
  int32_t width = 0;                // raised to a multiple of 4
  int32_t height = 0;
  int32_t stride = 0;
  const uint8_t* header = nullptr;  // BITMAPINFO: 40 bytes + colour table
};
GxBufferView GxGetBufferView(int32_t handle);  // pixels == nullptr for a free slot
int32_t GxGetActiveBuffer();
void GxGetCursor(int32_t* x, int32_t* y);
const vz::LogicalPalette& GxGetLayerPalette();
const uint8_t* GxGetLayerColorTable();  // 256 colours: blue, green, red, 0
int32_t GxGetDibColorUse();
int32_t GxGetTextLineHeight();
