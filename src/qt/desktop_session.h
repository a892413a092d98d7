#pragma once
// One run of the desktop editor: the platform services, the main form and
// its window, from start-up to shutdown. RunDesktop drives it; the tests
// drive it the same way without the event loop.
#include <QEventLoop>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/form_session.h"
#include "model/result.h"
#include "platform/image_surface.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_display.h"
#include "qt/qt_ui.h"

namespace vz {

class MainWindow;
class SettingsStore;

struct DesktopOptions {
  bool windowed = false;             // an ordinary, resizable window instead of the whole screen
  bool exitAfterFirstPaint = false;  // start-up measurements: prints the time of the first paint
  bool reportGeometry = false;       // prints where the picture lies on the screen (tests)
  QString screenshotFile;            // a picture of the window taken at shutdown
  std::string fontFile;              // opened after start-up
  std::string settingsFile;          // empty: the per-user settings file
};

// Parses the command line; a failure says what is not understood.
Result<DesktopOptions> ParseDesktopOptions(int argc, char** argv);
extern const char* const kDesktopUsage;

class DesktopSession {
 public:
  // Needs the QApplication.
  explicit DesktopSession(DesktopOptions options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // The form's creation, the window shown, the command line's file opened.
  void Start();
  // The form's destruction after the message loop; runs once.
  void Shutdown();
  // Start, the message loop, Shutdown; the process exit status.
  int Run();

  // The form ended the run (Exit) or the window's close was accepted.
  bool ExitRequested() const { return exitRequested_; }

  TForm1& Form() { return form_->Form(); }
  MainWindow& Window() { return *window_; }
  ImageSurface& Surface() { return surface_; }
  QtDisplay& Display() { return display_; }
  QtUi& UiService() { return ui_; }

 private:
  void RequestExit();
  void SaveScreenshot();
  void OnFirstPaint();
  // --report-geometry: the view, grid and panels at the first paint; the corner at shutdown.
  void ReportGeometry();
  void ReportCorner();

  DesktopOptions options_;
  QtDisplay display_;
  QtClipboard clipboard_;
  QtUi ui_;
  ImageSurface surface_{0, 0};  // sized by the display-mode request at start-up
  std::unique_ptr<FontEngine> fonts_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<FormSession> form_;
  std::unique_ptr<MainWindow> window_;
  QEventLoop* loop_ = nullptr;  // the message loop while Run runs it
  bool started_ = false;
  bool startFinished_ = false;
  bool painted_ = false;  // the view has been painted
  bool shutDown_ = false;
  bool exitRequested_ = false;
};

}  // namespace vz
