#pragma once
// The screen as the editor sees it. The real monitor's mode is never changed:
// a display-mode request only chooses the size of the virtual screen that the
// main window presents (640 x 480 up to 1280 x 1024), which the window then
// scales to fit the real screen.
#include <QSize>
#include <functional>

#include "platform/display.h"

namespace vz {

class QtDisplay : public Display {
 public:
  int BitsPerPixel() override { return 32; }
  void ReadSystemColors(int first, int count, PaletteEntry* out) override;
  // The real screen's size in logical pixels.
  int ScreenWidth() override;
  int ScreenHeight() override;
  bool ChangeMode(const std::optional<DisplayMode>& mode, ModeChange how) override;
  // Only the virtual screen changes size.
  bool ChangesRealMode() override { return false; }
  // The room the window gives the picture; the real screen until the window says.
  int PictureAreaWidth() override;
  int PictureAreaHeight() override;
  void SetPictureArea(QSize area) { area_ = area; }

  // The virtual screen chosen by the last successful request (empty before any).
  QSize VirtualScreen() const { return virtual_; }
  // Runs after each successful request with the new virtual screen size.
  void OnVirtualScreenChanged(std::function<void(QSize)> listener) {
    listener_ = std::move(listener);
  }

 private:
  QSize virtual_;
  QSize area_;
  std::function<void(QSize)> listener_;
};

}  // namespace vz
