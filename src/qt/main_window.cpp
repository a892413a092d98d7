#include "qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>

#include "platform/image_surface.h"
#include "qt/font_overview.h"
#include "qt/menu_mirror.h"
#include "qt/sample_text.h"
#include "qt/screen_view.h"
#include "qt/tool_bar.h"

namespace vz {

namespace {

constexpr int kMaxZoom = 16;
// Narrower than this, the panels beside the picture would show too little to be of use.
constexpr int kMinPanelWidth = 240;

}  // namespace

MainWindow::MainWindow(TForm1& form, ImageSurface& surface) : form_(form), surface_(surface) {
  ScreenView::InputHandlers input;
  input.mouseDown = [this](MouseButton button, Modifiers shift, int x, int y) {
    RunHandler([&] { form_.FormMouseDown(button, shift, x, y); });
  };
  input.mouseMove = [this](Modifiers shift, int x, int y) {
    RunHandler([&] { form_.FormMouseMove(shift, x, y); });
  };
  input.mouseUp = [this](MouseButton button, Modifiers shift, int x, int y) {
    RunHandler([&] { form_.FormMouseUp(button, shift, x, y); });
  };
  // Enabled menu shortcuts are taken by their actions before a key gets here,
  // so KeyPress only sees the others (a disabled item's shortcut included).
  input.keyDown = [this](Key key, Modifiers shift) {
    RunHandler([&] { form_.KeyPress(key, shift); });
  };
  view_ = new ScreenView(surface_, std::move(input), this);
  // A zoom larger than the window scrolls; a smaller one is centred.
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setAlignment(Qt::AlignCenter);
  scroller_->setWidget(view_);
  setCentralWidget(scroller_);
  view_->setFocus();
  menus_ = new MenuMirror(menuBar(), form_.MainMenu1,
                          [this](MenuItem& item) { RunHandler([&] { form_.Click(item); }); });
  BuildViewMenu();
  AddGlyphTools(*this);
  where_ = new QLabel(menuBar());
  where_->setObjectName(QStringLiteral("WhereLabel"));
  where_->setContentsMargins(8, 0, 8, 0);
  menuBar()->setCornerWidget(where_, Qt::TopRightCorner);
  RefreshControls();
}

void MainWindow::BuildViewMenu() {
  // The desktop's own menu, before Help: the form's menus know nothing of zoom.
  auto* menu = new QMenu(QStringLiteral("&View"), menuBar());
  QAction* help = nullptr;
  for (QAction* top : menuBar()->actions()) {
    if (top->text() == QStringLiteral("&Help")) help = top;
  }
  menuBar()->insertMenu(help, menu);
  QAction* in = menu->addAction(QStringLiteral("Zoom &In"), this, &MainWindow::ZoomIn);
  in->setObjectName(QStringLiteral("ZoomIn"));
  in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
  QAction* out = menu->addAction(QStringLiteral("Zoom &Out"), this, &MainWindow::ZoomOut);
  out->setObjectName(QStringLiteral("ZoomOut"));
  out->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  fitAction_ = menu->addAction(QStringLiteral("&Fit"), this, [this] { SetZoom(0); });
  fitAction_->setObjectName(QStringLiteral("ZoomFit"));
  fitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  fitAction_->setCheckable(true);
  fitAction_->setChecked(true);
  for (QAction* action : {in, out, fitAction_}) action->setShortcutContext(Qt::WindowShortcut);
}

// The panels are made the first time there is room for them: at the usual
// window sizes there is none, and making them and their docks is a tenth of
// start-up and about 1 MB of its memory.
void MainWindow::EnsurePanels() {
  if (overview_ != nullptr) return;
  // Fixed panels: they are views beside the picture, placed by UpdateLayout.
  const auto dock = [this](const QString& title, const QString& name) {
    auto* widget = new QDockWidget(title, this);
    widget->setObjectName(name);
    widget->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::RightDockWidgetArea, widget);
    return widget;
  };
  overviewDock_ = dock(QStringLiteral("Font"), QStringLiteral("OverviewDock"));
  sampleDock_ = dock(QStringLiteral("Sample Text"), QStringLiteral("SampleDock"));
  splitDockWidget(overviewDock_, sampleDock_, Qt::Vertical);
  overviewDock_->hide();  // until UpdateLayout finds room for them
  sampleDock_->hide();
  const auto goTo = [this](int code) { RunHandler([&] { form_.GoToGlyph(code); }); };
  overview_ = new OverviewPanel(glyphs_, goTo);
  sample_ = new SampleTextPanel(glyphs_);
  overviewDock_->setWidget(overview_);
  sampleDock_->setWidget(sample_);
  ShowViewSettings();
  if (formReady_) RefreshPanels();
}

bool MainWindow::PanelsShown() const {
  return overviewDock_ != nullptr && overviewDock_->isVisible() && sampleDock_->isVisible();
}

void MainWindow::ShowViewSettings() {
  if (overview_ == nullptr) return;
  overview_->ScaleBox().setValue(panelSettings_.overviewScale);
  sample_->ScaleBox().setValue(panelSettings_.sampleScale);
  sample_->Line().setText(panelSettings_.sampleText.isEmpty() ? SampleTextView::kDefaultText
                                                              : panelSettings_.sampleText);
}

void MainWindow::SetZoom(int zoom) {
  zoom_ = std::clamp(zoom, 0, kMaxZoom);
  fitAction_->setChecked(zoom_ == 0);
  UpdateLayout();
}

void MainWindow::ZoomIn() {
  SetZoom(std::min(view_->Geometry().scale + 1, kMaxZoom));
}
void MainWindow::ZoomOut() {
  SetZoom(std::max(view_->Geometry().scale - 1, 1));
}

DesktopViewSettings MainWindow::ViewSettings() const {
  DesktopViewSettings settings = panelSettings_;
  settings.zoom = zoom_;
  if (overview_ != nullptr) {
    settings.overviewScale = overview_->Overview().Scale();
    settings.sampleScale = sample_->View().Scale();
    settings.sampleText = sample_->View().Text();
    return settings;
  }
  // Unmade panels give what they would have shown.
  settings.overviewScale =
      std::clamp(settings.overviewScale, FontOverview::kMinScale, FontOverview::kMaxScale);
  settings.sampleScale =
      std::clamp(settings.sampleScale, SampleTextView::kMinScale, SampleTextView::kMaxScale);
  if (settings.sampleText.isEmpty()) settings.sampleText = SampleTextView::kDefaultText;
  return settings;
}

void MainWindow::ApplyViewSettings(const DesktopViewSettings& settings) {
  panelSettings_ = settings;
  ShowViewSettings();
  SetZoom(settings.zoom);
}

OverviewPanel& MainWindow::Overview() {
  EnsurePanels();
  return *overview_;
}

SampleTextPanel& MainWindow::Sample() {
  EnsurePanels();
  return *sample_;
}

void MainWindow::UpdateLayout() {
  if (view_ == nullptr) return;
  const QSize picture(surface_.Width(), surface_.Height());
  QRect area = rect();
  if (menuBar()->isVisible()) area.setTop(menuBar()->geometry().bottom() + 1);
  // The tool bar (tool_bar.cpp) lies between the menu bar and the picture.
  const auto* tools = findChild<QToolBar*>(QStringLiteral("GlyphTools"));
  if (tools != nullptr && tools->isVisible()) {
    area.setTop(std::max(area.top(), tools->geometry().bottom() + 1));
  }
  const int scale = zoom_ > 0 ? zoom_ : ViewGeometry::FitScale(picture, area.size());
  view_->SetScale(scale);
  const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  const int room = area.width() - picture.width() * scale - separator - 2;
  const bool panels = picture.width() > 0 && room >= kMinPanelWidth;
  if (panels) {
    EnsurePanels();
    overviewDock_->setFixedWidth(room);
    sampleDock_->setFixedWidth(room);
    // The sample line takes what it needs; the overview the rest.
    const int sample = std::min(sampleDock_->sizeHint().height(), area.height() / 2);
    resizeDocks({overviewDock_, sampleDock_}, {area.height() - sample, sample}, Qt::Vertical);
  }
  if (overviewDock_ != nullptr) {
    overviewDock_->setVisible(panels);
    sampleDock_->setVisible(panels);
  }
}

void MainWindow::RefreshPanels() {
  if (overview_ == nullptr) return;
  if (glyphs_.Update(form_)) {
    overview_->Overview().GlyphsChanged();
    sample_->View().GlyphsChanged();
  }
  overview_->Overview().SetCurrent(form_.Editor().CurrentGlyph());
  sample_->View().SetBaseline(form_.Document().properties.baseline);
}

void MainWindow::RefreshWhere() {
  // Full screen has no title bar: the corner says which font this is and whether it changed.
  std::string name = form_.Caption;
  const std::string prefix = "VUZeviv - ";
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  QString text = QString::fromStdString(name);
  if (form_.Document().FontModified) text += QStringLiteral("  ● modified");
  if (where_->text() != text) where_->setText(text);
  const bool shown = isFullScreen();
  if (where_->isVisible() != shown) where_->setVisible(shown);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateLayout();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && where_ != nullptr) RefreshWhere();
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
    UpdateLayout();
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
  RefreshWhere();
  if (formReady_) RefreshPanels();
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
