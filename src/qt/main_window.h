#pragma once
// The editor's main window: the menu bar mirroring the form's menu tree and
// the screen view showing the window picture. Every user event is forwarded
// to the form; afterwards the window brings its picture, menus, panels and
// title up to date with the form.
#include <QMainWindow>
#include <functional>
#include <optional>
#include <utility>

#include "app/form1.h"
#include "qt/glyph_images.h"

class QDockWidget;
class QLabel;
class QScrollArea;

namespace vz {

class ImageSurface;
class MenuMirror;
class OverviewPanel;
class SampleTextPanel;
class ScreenView;

// What the user chose for the views around the editor's screen; kept in the settings.
struct DesktopViewSettings {
  int zoom = 0;           // a whole magnification or one of MainWindow's kZoom modes
  int overviewScale = 0;  // 0: the largest that fits the panel's width
  int sampleScale = 2;
  QString sampleText;  // empty: the default line
};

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

  // Zoom: a whole factor of the picture, or one of these.
  // Auto is 0, the value settings of earlier versions keep for "the default".
  static constexpr int kZoomAuto = 0;       // Fit Glyph for a font of small cells, else Fit
  static constexpr int kZoomFit = -1;       // the whole picture, as large as fits
  static constexpr int kZoomFitGlyph = -2;  // the font's cell, as large as fits beside the panels
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  // The zoom in force: kZoomAuto resolved for the font shown.
  int EffectiveZoom() const;
  // The part of the picture Fit Glyph fills the view with: the largest glyph
  // box of the font and a margin around it, the origin and baseline inside.
  QRect GlyphRegion();
  // The grid with the same margin.
  QRect GridRegion() const;
  void ZoomIn();
  void ZoomOut();
  DesktopViewSettings ViewSettings() const;
  void ApplyViewSettings(const DesktopViewSettings& settings);

  ScreenView& View() const { return *view_; }
  QScrollArea& ViewScroller() const { return *scroller_; }
  // Whether the font overview and the sample text are on the screen.
  bool PanelsShown() const;
  // The panels, made now if they were not yet.
  OverviewPanel& Overview();
  SampleTextPanel& Sample();
  // The codes selected in the font overview, first and last; nothing when none
  // are (or there are no panels yet).
  std::optional<std::pair<int, int>> OverviewSelection() const;
  // Rows of the font's cell below its baseline.
  int BaselineRows() const;
  // The form's caption as the window's title, with the desktop's modified mark.
  void ShowCaption(const QString& caption);
  // The file name and modified mark in the menu bar's corner (shown in full screen).
  QLabel& WhereLabel() const { return *where_; }
  MenuMirror& Menus() const { return *menus_; }
  TForm1& Form() const { return form_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildViewMenu();
  void EnsurePanels();
  // The panels' part of the view settings, into the panels when they exist.
  void ShowViewSettings();
  // The picture's magnification and, where it leaves room beside it, the panels.
  void UpdateLayout();
  // The width the panels take beside a view that scrolls; 0 when there is no room for them.
  int PanelWidthFor(int areaWidth) const;
  // Scrolls the view so that a part of the picture is in the middle.
  void CenterOn(QRect pictureRect);
  void UpdateGlyphs();
  // True for a font not shown before (a new caption); Auto zoom decides again
  // between Fit and Fit Glyph for it.
  bool FontShown();
  // Whether a part of the picture lies wholly in the visible part of the view.
  bool InView(QRect pictureRect) const;
  void RefreshPanels();
  // The current glyph's origin, advance and baseline beside the grid (a font of another format).
  void ShowGlyphMetrics();
  void RefreshWhere();
  // `now`: paint the changed rectangles before returning instead of scheduling them.
  void RefreshPicture(bool now);
  void RefreshControls();

  TForm1& form_;
  ImageSurface& surface_;
  ScreenView* view_ = nullptr;
  MenuMirror* menus_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  GlyphImages glyphs_;
  OverviewPanel* overview_ = nullptr;
  SampleTextPanel* sample_ = nullptr;
  QDockWidget* overviewDock_ = nullptr;
  QDockWidget* sampleDock_ = nullptr;
  // The panels' settings while the panels are not made yet.
  DesktopViewSettings panelSettings_;
  QLabel* where_ = nullptr;
  QAction* fitAction_ = nullptr;
  QAction* fitGlyphAction_ = nullptr;
  int zoom_ = kZoomAuto;
  bool autoGlyph_ = false;  // Auto zoom shows the glyph for the font shown
  std::string fontShown_;   // the caption Auto zoom decided for
  QRect regionShown_;       // the glyph region Fit Glyph last filled the view with
  bool glyphsChanged_ = false;
  std::function<void()> exit_;
  bool formReady_ = false;
  bool closing_ = false;
  int handlerDepth_ = 0;
};

}  // namespace vz
