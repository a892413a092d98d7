#include "qt/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

#include "platform/image_surface.h"
#include "qt/menu_mirror.h"
#include "qt/screen_view.h"

namespace vz {

MainWindow::MainWindow(TForm1& form, ImageSurface& surface) : form_(form), surface_(surface) {
  ScreenView::InputHandlers input;
  input.mouseDown = [this](MouseButton button, unsigned shift, int x, int y) {
    RunHandler([&] { form_.FormMouseDown(button, shift, x, y); });
  };
  input.mouseMove = [this](unsigned shift, int x, int y) {
    RunHandler([&] { form_.FormMouseMove(shift, x, y); });
  };
  input.mouseUp = [this](MouseButton button, unsigned shift, int x, int y) {
    RunHandler([&] { form_.FormMouseUp(button, shift, x, y); });
  };
  // Enabled menu shortcuts are taken by their actions before a key gets here,
  // so KeyPress only sees the others (a disabled item's shortcut included).
  input.keyDown = [this](int key, unsigned shift) {
    RunHandler([&] { form_.KeyPress(key, shift); });
  };
  view_ = new ScreenView(surface_, std::move(input), this);
  setCentralWidget(view_);
  view_->setFocus();
  menus_ = new MenuMirror(menuBar(), form_.MainMenu1,
                          [this](MenuItem& item) { RunHandler([&] { form_.Click(item); }); });
  RefreshControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::RunHandler(const std::function<void()>& handler) {
  if (!formReady_) return;
  ++handlerDepth_;
  handler();
  --handlerDepth_;
  Refresh();
  if (form_.Terminated && exit_) exit_();
}

void MainWindow::Refresh() {
  RefreshPicture(false);
  RefreshControls();
}

void MainWindow::RefreshPicture(bool now) {
  // A whole repaint asked for by the core (activation, a new picture size) is
  // answered the way the window system would: the form paints itself. Inside a
  // handler this waits until the handler has finished.
  if (formReady_ && handlerDepth_ == 0 && surface_.TakeInvalidated()) {
    view_->PictureResized();
    form_.FormPaint();
  }
  for (const ImageSurface::Rect& rect : surface_.TakeDirty()) {
    view_->PictureChanged(QRect(rect.x, rect.y, rect.width, rect.height), now);
  }
  const PaletteEntry& background = GxGetLayerPalette().entries[BackgroundColor];
  view_->SetBackground(QColor(background.red, background.green, background.blue));
}

void MainWindow::RefreshControls() {
  menus_->Sync();
  view_->ShowPanel(form_.Panel1);
  view_->ShowPanel(form_.Panel2);
  // The grid's bottom row is the glyph's; the baseline lies `baseline` rows above it.
  const Geometry& g = form_.Editor().Layout();
  view_->ShowBaseline(g.GridBottom + 1 - form_.Document().properties.baseline * g.CellSize,
                      g.GridLeft, g.GridRight);
  const QString title = QString::fromStdString(form_.Caption);
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::RepaintNow(const Panel& panel) {
  RefreshPicture(true);
  view_->ShowPanel(panel);
  if (QWidget* label = view_->PanelLabel(panel.Name)) label->repaint();
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    RunHandler([this] { form_.FormActivate(); });
  }
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_ || !formReady_) {
    event->accept();
    return;
  }
  bool mayClose = true;
  RunHandler([&] { mayClose = form_.CloseQuery(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  event->accept();
  if (exit_) exit_();
}

}  // namespace vz
