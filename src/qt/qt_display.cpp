/*
 * Reports the real screen from Qt's primary screen at 32 bits per pixel. A display-mode request
 * only picks one of four fixed virtual screen sizes and passes it to the listener the main window
 * sets. The picture area stays the real screen's size until the window gives an area.
 */
#include "qt/qt_display.h"

#include <QGuiApplication>
#include <QScreen>

namespace vz {

namespace {

QSize RealScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen the size falls back to 640 x 480, the smallest virtual screen.
  return screen != nullptr ? screen->size() : QSize(640, 480);
}

}  // namespace

void QtDisplay::ReadSystemColors(int first, int count, PaletteEntry* out) {
  // A true-colour display has no system palette; nothing asks for one at 32 bits.
  for (int i = 0; i < count; ++i) out[i] = PaletteEntry{};
}

int QtDisplay::ScreenWidth() {
  return RealScreenSize().width();
}
int QtDisplay::ScreenHeight() {
  return RealScreenSize().height();
}

int QtDisplay::PictureAreaWidth() {
  // An empty area means the window has not given one yet, so the real screen's width stands in.
  return area_.isEmpty() ? ScreenWidth() : area_.width();
}
int QtDisplay::PictureAreaHeight() {
  return area_.isEmpty() ? ScreenHeight() : area_.height();
}

bool QtDisplay::ChangeMode(const std::optional<DisplayMode>& mode, ModeChange) {
  if (!mode) return true;  // the real mode was never changed
  const QSize requested(mode->width, mode->height);
  // Any other request, 1152 x 864 say, returns false and leaves the virtual screen and the
  // listener untouched.
  static const QSize kSupported[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  for (const QSize& size : kSupported) {
    if (size == requested) {
      virtual_ = requested;
      if (listener_) listener_(virtual_);
      return true;
    }
  }
  return false;
}

}  // namespace vz
