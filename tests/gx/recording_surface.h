/*
 * Implements WindowSurface by recording each call in public vectors: pixel transfers, palette
 * selections and palette animations, while Invalidate does nothing. SelectPalette also keeps the
 * current palette in `selected` and returns the one it replaces, so a test can seed `selected` and
 * then check what the layer leaves there.
 */
#pragma once
// A window surface that only records what the layer asks of it.
#include <vector>

#include "platform/window_surface.h"

namespace vz::test {

class RecordingSurface : public vz::WindowSurface {
 public:
  struct Animation {
    const vz::LogicalPalette* palette;
    int first;
    int count;
    std::vector<vz::PaletteEntry> entries;
  };

  void ShowPixels(const vz::PixelTransfer& transfer) override { transfers.push_back(transfer); }
  const vz::LogicalPalette* SelectPalette(const vz::LogicalPalette* palette) override {
    selections.push_back(palette);
    const vz::LogicalPalette* previous = selected;
    selected = palette;
    return previous;
  }
  void ChangePaletteColors(const vz::LogicalPalette* palette, int first, int count,
                           const vz::PaletteEntry* entries) override {
    // The entries are copied into the vector, so the record stays valid after the caller's array
    // is gone.
    animations.push_back({palette, first, count, {entries, entries + count}});
  }
  void Invalidate() override {}

  const vz::LogicalPalette* selected = nullptr;
  std::vector<vz::PixelTransfer> transfers;
  std::vector<const vz::LogicalPalette*> selections;
  std::vector<Animation> animations;
};

}  // namespace vz::test
