#pragma once
// A window surface that keeps the window's picture as a 32-bit image, the way
// a window system shows it. The desktop front end paints from it; tests and the
// headless driver read it.
//
// A transfer only keeps the 8-bit values it shows and the colours they stand
// for; the 32-bit picture is brought up to date when it is read. The editor
// sends far more transfers than the window paints, and most of them show a
// large part of the screen.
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
  // transfers so far left it.
  const uint32_t* Pixels() const {
    ShowPending();
    return pixels_.data();
  }
  uint32_t PixelAt(int x, int y) const {
    ShowPending();
    return pixels_[static_cast<size_t>(y) * width_ + x];
  }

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
  using ColorLookup = std::array<uint32_t, 256>;

  void ShowPending() const {
    if (!pending_.empty()) ExpandPending();
  }
  void ExpandPending() const;
  void AddPending(const Rect& rect);

  int width_ = 0;
  int height_ = 0;
  mutable std::vector<uint32_t> pixels_;
  // The values of the transfers not yet in `pixels_`, top row first, and where
  // they lie; all of them show through `pendingColors_`.
  std::vector<uint8_t> values_;
  mutable std::vector<Rect> pending_;
  ColorLookup pendingColors_{};
  uint64_t pendingColorsVersion_ = 0;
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
  const ColorLookup& Colors(const DibTransfer& transfer);
};

}  // namespace vz
