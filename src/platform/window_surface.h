#pragma once
// The main window's client area as the raster layer sees it: the target of
// device-independent bitmap transfers and of palette selection.
#include <cstdint>

#include "platform/types.h"

namespace vz {

constexpr int kDibRgbColors = 0;
constexpr int kDibPalColors = 1;

// The arguments of one SetDIBitsToDevice call. `bits` is a bottom-up 8-bit
// pixel store; `bitmapInfo` points at its 40-byte header followed by the colour
// table (256 RGBQUADs for kDibRgbColors, 256 uint16 palette indices for
// kDibPalColors).
struct DibTransfer {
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
  int colorUse = kDibRgbColors;
};

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  // Shows the transferred rectangle; the surface clips it to the bitmap and the window.
  virtual void SetDIBitsToDevice(const DibTransfer& transfer) = 0;
  // Selects `palette` as the foreground palette and realises it. Returns the
  // palette that was selected before (nullptr for the surface's default).
  virtual const LogicalPalette* SelectPalette(const LogicalPalette* palette) = 0;
  // The given entries of the selected palette change; the surface shows the new colours.
  virtual void AnimatePalette(const LogicalPalette* palette, int first, int count,
                              const PaletteEntry* entries) = 0;
  // The whole client area must be painted again (the form's Invalidate).
  virtual void Invalidate() = 0;
};

}  // namespace vz
