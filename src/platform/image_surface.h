#pragma once
// A window surface that keeps the window's picture as a 32-bit image, the way
// a window system shows it. The desktop front end paints from it; tests and the
// headless driver read it.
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
  // width * height pixels, top row first, each 0xFFRRGGBB.
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t PixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // The rectangles changed since the last call, and whether Invalidate was called.
  std::vector<Rect> TakeDirty();
  bool TakeInvalidated();
  int TransferCount() const { return transfers_; }
  const LogicalPalette* SelectedPalette() const { return selected_; }

  void SetDIBitsToDevice(const DibTransfer& transfer) override;
  const LogicalPalette* SelectPalette(const LogicalPalette* palette) override;
  void AnimatePalette(const LogicalPalette* palette, int first, int count,
                      const PaletteEntry* entries) override;
  void Invalidate() override { invalidated_ = true; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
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
    std::array<uint32_t, 256> lookup{};
  };
  ColorCache colors_;
  const std::array<uint32_t, 256>& Colors(const DibTransfer& transfer);
};

}  // namespace vz
