#pragma once
// The editor's main window: the menu bar mirroring the form's menu tree and
// the screen view showing the window picture. Every user event is forwarded
// to the form; afterwards the window brings its picture, menus, panels and
// title up to date with the form.
#include <QMainWindow>
#include <functional>

#include "app/form1.h"

namespace vz {

class ImageSurface;
class MenuMirror;
class ScreenView;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(TForm1& form, ImageSurface& surface);
  ~MainWindow() override;

  // Runs a piece of core work as an event handler: afterwards the window shows its results.
  void RunHandler(const std::function<void()>& handler);
  // Shows everything the core changed: picture rectangles, a whole repaint the
  // core asked for, menus, panels and title.
  void Refresh();
  // Repaints the picture and the panel at once (progress during long commands).
  void RepaintNow(const Panel& panel);

  // The form's event handlers run from here on (after its creation).
  void SetFormReady(bool ready) { formReady_ = ready; }
  // Shutdown has begun: a close no longer asks the form.
  void SetClosing() { closing_ = true; }
  // Called when the window's close was accepted or the form ended the run.
  void OnExitRequested(std::function<void()> exit) { exit_ = std::move(exit); }

  ScreenView& View() const { return *view_; }
  MenuMirror& Menus() const { return *menus_; }
  TForm1& Form() const { return form_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // `now`: paint the changed rectangles before returning instead of scheduling them.
  void RefreshPicture(bool now);
  void RefreshControls();

  TForm1& form_;
  ImageSurface& surface_;
  ScreenView* view_ = nullptr;
  MenuMirror* menus_ = nullptr;
  std::function<void()> exit_;
  bool formReady_ = false;
  bool closing_ = false;
  int handlerDepth_ = 0;
};

}  // namespace vz
