#pragma once
// A window surface that keeps the window's picture the way a window system
// shows it. The desktop front end paints from it; tests and the headless driver
// read it.
//
// A transfer only keeps the 8-bit values it shows and the colours they stand
// for: the picture is the values under a short stack of colour layers, each a
// set of rectangles shown through one colour lookup. Nearly always one layer
// with one rectangle covers the whole window, so the surface costs a byte a
// pixel; the 32-bit picture exists only when someone asks for all of it, or
// when the layers grow too many to keep apart.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/window_surface.h"

namespace vz {

class ImageSurface : public WindowSurface {
 public:
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };

  ImageSurface(int width, int height);
  void Resize(int width, int height);  // the picture becomes black

  int Width() const { return width_; }
  int Height() const { return height_; }
  // width * height pixels, top row first, each 0xFFRRGGBB: the picture as the
  // transfers so far left it. Built on the first call and kept from then on.
  const uint32_t* Pixels() const;
  uint32_t PixelAt(int x, int y) const;
  // Writes the pixels of `area` (inside the picture) as 0xFFRRGGBB rows, the
  // first at `out`, each `stride` pixels after the one above.
  void CopyPixels(const Rect& area, uint32_t* out, int64_t stride) const;

  // The rectangles changed since the last call, and whether Invalidate was called.
  std::vector<Rect> TakeDirty();
  bool TakeInvalidated();
  int TransferCount() const { return transfers_; }
  const LogicalPalette* SelectedPalette() const { return selected_; }

  void ShowPixels(const PixelTransfer& transfer) override;
  const LogicalPalette* SelectPalette(const LogicalPalette* palette) override;
  void ChangePaletteColors(const LogicalPalette* palette, int first, int count,
                           const PaletteEntry* entries) override;
  void Invalidate() override { invalidated_ = true; }

 private:
  using ColorLookup = std::array<uint32_t, 256>;

  // Rectangles of `values_` shown through `colors`; a later layer lies over
  // the earlier ones, and the first one over `pixels_` (black while that is empty).
  struct Layer {
    ColorLookup colors{};
    uint64_t colorsVersion = 0;
    std::vector<Rect> rects;
  };

  void AddShown(const Rect& rect, const ColorLookup& colors, uint64_t colorsVersion);
  size_t RectCount() const;
  // Brings every layer into `pixels_`, which then holds the whole picture.
  void Flatten() const;

  int width_ = 0;
  int height_ = 0;
  // The values of the last transfer to reach each pixel, top row first.
  std::vector<uint8_t> values_;
  mutable std::vector<Layer> layers_;
  // The picture under the layers, 0xFFRRGGBB; empty means black.
  mutable std::vector<uint32_t> pixels_;
  // Pixels() was called: `pixels_` stays, as the caller may hold it.
  mutable bool pictureWanted_ = false;
  std::vector<Rect> dirty_;
  bool invalidated_ = false;
  int transfers_ = 0;
  const LogicalPalette* selected_ = nullptr;
  // The colours of the last transfer, reused while its colour table and the
  // selected palette are unchanged: painting sends many tiny transfers.
  struct ColorCache {
    bool valid = false;
    int colorUse = 0;
    std::array<uint8_t, 1024> table{};
    LogicalPalette palette;
    bool havePalette = false;
    ColorLookup lookup{};
    uint64_t version = 0;  // counts the times `lookup` was worked out
  };
  ColorCache colors_;
  const ColorLookup& Colors(const PixelTransfer& transfer);
};

}  // namespace vz
