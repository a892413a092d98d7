#pragma once
// The main window's client area as the raster layer sees it: it shows
// rectangles of 8-bit pixels through a colour table, and follows the palette
// the layer selects.
#include <cstdint>

#include "platform/types.h"

namespace vz {

// What the colour table after a picture's header holds.
constexpr int kRgbColorTable = 0;      // 256 colours, blue, green, red and a spare byte
constexpr int kPaletteIndexTable = 1;  // 256 indices (uint16) into the selected palette

// A rectangle of an 8-bit picture to show. `bits` is the picture's bottom-up
// pixel store; `bitmapInfo` points at its 40-byte header (the BMP format's)
// followed by the colour table `colorUse` names.
struct PixelTransfer {
  int destX = 0;  // top-left of the destination
  int destY = 0;
  int width = 0;
  int height = 0;
  int srcX = 0;  // measured from the bitmap's bottom-left
  int srcY = 0;
  int startScan = 0;
  int scanLines = 0;
  const uint8_t* bits = nullptr;
  const uint8_t* bitmapInfo = nullptr;
  int colorUse = kRgbColorTable;
};

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  // Shows the rectangle; the surface clips it to the picture and the window.
  virtual void ShowPixels(const PixelTransfer& transfer) = 0;
  // Selects `palette` as the foreground palette and realises it. Returns the
  // palette that was selected before (nullptr for the surface's default).
  virtual const LogicalPalette* SelectPalette(const LogicalPalette* palette) = 0;
  // The given entries of the selected palette change colour; the surface
  // shows what it shows with the new colours.
  virtual void ChangePaletteColors(const LogicalPalette* palette, int first, int count,
                                   const PaletteEntry* entries) = 0;
  // The whole client area must be painted again (the form's Invalidate).
  virtual void Invalidate() = 0;
};

}  // namespace vz
