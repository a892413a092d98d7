#include "qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "app/texts.h"
#include "model/glyph_cell.h"
#include "platform/image_surface.h"
#include "qt/font_overview.h"
#include "qt/menu_mirror.h"
#include "qt/sample_text.h"
#include "qt/screen_view.h"
#include "qt/tool_bar.h"
#include "transform/font_transforms.h"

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
  // Exit is the one command without a shortcut of the form's; the desktop's
  // usual Ctrl+Q asks the same question as the menu.
  menus_->AddDesktopShortcut("Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q));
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
  fitAction_ = menu->addAction(QStringLiteral("&Fit"), this, [this] { SetZoom(kZoomFit); });
  fitAction_->setObjectName(QStringLiteral("ZoomFit"));
  fitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  fitAction_->setCheckable(true);
  fitGlyphAction_ =
      menu->addAction(QStringLiteral("Fit &Glyph"), this, [this] { SetZoom(kZoomFitGlyph); });
  fitGlyphAction_->setObjectName(QStringLiteral("ZoomFitGlyph"));
  fitGlyphAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
  fitGlyphAction_->setCheckable(true);
  for (QAction* action : {in, out, fitAction_, fitGlyphAction_})
    action->setShortcutContext(Qt::WindowShortcut);
  fitAction_->setChecked(EffectiveZoom() == kZoomFit);
}

// The panels are made the first time they are shown: making them and their
// docks is a tenth of start-up and about 1 MB of its memory.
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
  // A click in a panel leaves the keys with the editor's screen: the views and
  // magnification boxes take no focus; the sample line gives the editor's keys on.
  for (QWidget* panel : {static_cast<QWidget*>(overview_), static_cast<QWidget*>(sample_)}) {
    for (QWidget* child : panel->findChildren<QWidget*>()) {
      if (qobject_cast<QLineEdit*>(child) != nullptr &&
          qobject_cast<QAbstractSpinBox*>(child->parentWidget()) == nullptr) {
        child->installEventFilter(this);
      } else {
        child->setFocusPolicy(Qt::NoFocus);
      }
    }
  }
  overview_->SetKeyFilter(this);
  ShowViewSettings();
  if (formReady_) RefreshPanels();
}

bool MainWindow::PanelsShown() const {
  return overviewDock_ != nullptr && overviewDock_->isVisible() && sampleDock_->isVisible();
}

void MainWindow::ShowViewSettings() {
  if (overview_ == nullptr) return;
  overview_->ChooseScale(panelSettings_.overviewScale);
  sample_->ScaleBox().setValue(panelSettings_.sampleScale);
  sample_->Line().setText(panelSettings_.sampleText.isEmpty() ? SampleTextView::kDefaultText
                                                              : panelSettings_.sampleText);
}

void MainWindow::SetZoom(int zoom) {
  zoom_ = std::clamp(zoom, kZoomFitGlyph, kMaxZoom);
  UpdateLayout();
}

int MainWindow::EffectiveZoom() const {
  if (zoom_ != kZoomAuto) return zoom_;
  return autoGlyph_ ? kZoomFitGlyph : kZoomFit;
}

void MainWindow::UpdateGlyphs() {
  if (glyphs_.Update(form_)) glyphsChanged_ = true;
}

QRect MainWindow::GlyphRegion() {
  UpdateGlyphs();
  const Geometry& g = form_.Editor().Layout();
  const int width = std::min(glyphs_.MaxWidth(), g.GridColumns);
  const int height = std::min(std::max(glyphs_.MaxHeight(), BaselineRows()), g.GridRows);
  // A cell around the box, and room for the baseline marks left and right of the grid.
  const int margin = g.CellSize + 6;
  const int bottom = g.GridBottom + 1;
  return QRect(QPoint(g.GridLeft - margin, bottom - height * g.CellSize - margin),
               QPoint(g.GridLeft + width * g.CellSize - 1 + margin, bottom - 1 + margin));
}

QRect MainWindow::GridRegion() const {
  const Geometry& g = form_.Editor().Layout();
  const int margin = g.CellSize + 6;
  return QRect(QPoint(g.GridLeft - margin, g.GridTop - margin),
               QPoint(g.GridRight + margin, g.GridBottom + margin));
}

bool MainWindow::InView(QRect pictureRect) const {
  const QRect shown(view_->mapFrom(scroller_->viewport(), QPoint(0, 0)),
                    scroller_->viewport()->size());
  return shown.contains(view_->Geometry().ToWidget(pictureRect));
}

bool MainWindow::FontShown() {
  if (fontShown_ == form_.Caption) return false;
  fontShown_ = form_.Caption;
  // A new or empty font is drawn anywhere on the grid; a font read in has its cell.
  bool small = false;
  if (form_.Caption != texts::kNewFontTitle && form_.Editor().HasScreen()) {
    UpdateGlyphs();
    const Geometry& g = form_.Editor().Layout();
    small = glyphs_.MaxWidth() * 2 <= g.GridColumns && glyphs_.MaxHeight() * 2 <= g.GridRows &&
            glyphs_.AnyInk();
  }
  autoGlyph_ = small;
  return true;
}

int MainWindow::PanelWidthFor(int areaWidth) const {
  constexpr int kMinViewWidth = 320;
  constexpr int kMaxPanelWidth = 560;
  if (areaWidth < kMinPanelWidth + kMinViewWidth) return 0;
  return std::clamp(areaWidth / 4, kMinPanelWidth, kMaxPanelWidth);
}

void MainWindow::CenterOn(QRect pictureRect) {
  // The scroll area sizes the view on its next layout; it is wanted now.
  if (layout() != nullptr) layout()->activate();
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scroller_, &request);
  const QPoint middle = view_->Geometry().ToWidget(pictureRect).center();
  scroller_->horizontalScrollBar()->setValue(middle.x() - scroller_->viewport()->width() / 2);
  scroller_->verticalScrollBar()->setValue(middle.y() - scroller_->viewport()->height() / 2);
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
    settings.overviewScale = overview_->Overview().ChosenScale();
    settings.sampleScale = sample_->View().Scale();
    settings.sampleText = sample_->View().Text();
    return settings;
  }
  // Unmade panels give what they would have shown.
  settings.overviewScale =
      settings.overviewScale <= 0
          ? 0
          : std::clamp(settings.overviewScale, FontOverview::kMinScale, FontOverview::kMaxScale);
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

std::optional<std::pair<int, int>> MainWindow::OverviewSelection() const {
  if (overview_ == nullptr) return std::nullopt;
  const std::optional<std::pair<int, int>> selected = overview_->Overview().Selection();
  const FontDocument& document = form_.Document();
  if (!selected || !document.model) return selected;
  // A font of another format is laid out by character: the selection is the
  // characters from one end's to the other's, as a transform's range counts them.
  const auto codeOf = [&](int glyph) {
    const std::optional<Glyph> now = form_.Editor().ModelGlyphNow(glyph);
    return now ? RangeCode(document.model->font, *now) : -1;
  };
  const int first = codeOf(selected->first), last = codeOf(selected->second);
  if (first < 0 || last < 0) return std::nullopt;
  return std::pair{std::min(first, last), std::max(first, last)};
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
  const int zoom = EffectiveZoom();
  fitAction_->setChecked(zoom == kZoomFit);
  fitGlyphAction_->setChecked(zoom == kZoomFitGlyph);
  const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  const int besidePanels = area.width() - PanelWidthFor(area.width()) - separator - 2;
  int scale = 1;
  int panels = 0;
  QRect centre;  // the part of the picture kept in the middle of a view that scrolls
  if (picture.isEmpty()) {
    // nothing to show yet
  } else if (zoom == kZoomFitGlyph) {
    // The glyph's cell fills what the panels leave; the rest of the picture scrolls.
    const QRect region = formReady_ ? GlyphRegion() : GridRegion();  // glyphs are read once ready
    const int bars = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    const int width = (PanelWidthFor(area.width()) > 0 ? besidePanels : area.width()) - bars;
    scale = std::clamp(std::min(width / region.width(), (area.height() - bars) / region.height()),
                       1, kMaxZoom);
    panels = PanelWidthFor(area.width());
    centre = region;
  } else {
    scale = zoom > 0 ? zoom : ViewGeometry::FitScale(picture, area.size());
    const int room = area.width() - picture.width() * scale - separator - 2;
    if (room >= kMinPanelWidth) {
      panels = room;  // the whole picture, the panels in what it leaves
    } else if (picture.width() * scale > area.width() || picture.height() * scale > area.height()) {
      // The picture scrolls anyway: the panels stay and the glyph is kept in view.
      panels = PanelWidthFor(area.width());
      centre = formReady_ ? GlyphRegion() : GridRegion();
    } else if (PanelWidthFor(area.width()) > 0 && GridRegion().width() * scale <= besidePanels) {
      // The whole grid fits beside the panels (a 1280 x 1024 screen): the
      // picture's left part, the preview and the information, scrolls aside.
      panels = PanelWidthFor(area.width());
      centre = GridRegion();
    }
  }
  view_->SetScale(scale);
  if (panels > 0) {
    EnsurePanels();
    overviewDock_->setFixedWidth(panels);
    sampleDock_->setFixedWidth(panels);
    // The sample line takes what it needs; the overview the rest.
    const int sample = std::min(sampleDock_->sizeHint().height(), area.height() / 2);
    resizeDocks({overviewDock_, sampleDock_}, {area.height() - sample, sample}, Qt::Vertical);
  }
  if (overviewDock_ != nullptr) {
    overviewDock_->setVisible(panels > 0);
    sampleDock_->setVisible(panels > 0);
  }
  regionShown_ = zoom == kZoomFitGlyph && formReady_ ? GlyphRegion() : QRect();
  if (!centre.isEmpty() && formReady_) CenterOn(centre);
}

void MainWindow::RefreshPanels() {
  if (overview_ == nullptr) return;
  UpdateGlyphs();
  if (glyphsChanged_) {
    glyphsChanged_ = false;
    overview_->GlyphsChanged();
    sample_->View().GlyphsChanged();
  }
  overview_->ShowCurrent(form_.Editor().CurrentGlyph());
  sample_->View().SetBaseline(BaselineRows());
}

int MainWindow::BaselineRows() const {
  // A font of another format: its cells start at its bottom row, below the baseline.
  const FontDocument& document = form_.Document();
  return document.model ? -document.model->cellBottom : document.properties.baseline;
}

void MainWindow::ShowGlyphMetrics() {
  const std::optional<Glyph> glyph =
      form_.Editor().HasScreen() && form_.Document().model
          ? form_.Editor().ModelGlyphNow(form_.Editor().CurrentGlyph())
          : std::nullopt;
  if (!glyph) {
    view_->ShowGlyphMetrics(-1, -1, 0, 0);
    return;
  }
  // The record's first column is the grid's; the origin lies -left columns into it.
  const Geometry& g = form_.Editor().Layout();
  const int origin = -CellOf(*glyph, form_.Document().model->cellBottom).left;
  view_->ShowGlyphMetrics(g.GridLeft + origin * g.CellSize,
                          g.GridLeft + (origin + glyph->advance) * g.CellSize, g.GridTop,
                          g.GridBottom);
}

void MainWindow::ShowCaption(const QString& caption) {
  // Qt shows the mark in place of "[*]" the way the desktop marks a changed document.
  const QString title = caption + QStringLiteral("[*]");
  if (windowTitle() != title) setWindowTitle(title);
  const bool modified = form_.Document().FontModified;
  if (isWindowModified() != modified) setWindowModified(modified);
}

void MainWindow::RefreshWhere() {
  // Full screen has no title bar: the corner says which font this is and whether it changed.
  std::string name = form_.Caption;
  const std::string prefix = "VUZeviv - ";
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  const QString mark = form_.Document().FontModified ? QStringLiteral("  ● modified") : QString();
  // The room right of the menus: a long name is shortened in its middle, never the mark.
  int menusRight = 0;
  for (QAction* top : menuBar()->actions()) {
    if (top->isVisible()) menusRight = std::max(menusRight, menuBar()->actionGeometry(top).right());
  }
  const QMargins margins = where_->contentsMargins();
  const QFontMetrics metrics(where_->font());
  const int room = menuBar()->width() - menusRight - 24 - margins.left() - margins.right();
  const QString fullName = QString::fromStdString(name);
  const QString shown = metrics.elidedText(fullName, Qt::ElideMiddle,
                                           std::max(0, room - metrics.horizontalAdvance(mark)));
  const QString text =
      (shown.isEmpty() && !fullName.isEmpty() ? QStringLiteral("…") : shown) + mark;
  const bool visible = isFullScreen();
  const int width = metrics.horizontalAdvance(text) + margins.left() + margins.right() + 2;
  if (where_->text() != text || where_->width() != width) {
    where_->setText(text);
    where_->setFixedWidth(width);
    // The menu bar places its corner widget when it is shown or the bar resized.
    if (visible) where_->hide();
  }
  if (where_->isVisible() != visible) where_->setVisible(visible);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateLayout();
  if (where_ != nullptr) RefreshWhere();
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
  view_->ShowBaseline(g.GridBottom + 1 - BaselineRows() * g.CellSize, g.GridLeft, g.GridRight);
  ShowGlyphMetrics();
  ShowCaption(QString::fromStdString(form_.Caption));
  RefreshWhere();
  if (!formReady_) return;
  if (FontShown()) {
    UpdateLayout();  // Auto may choose anew, and Fit Glyph fills the view with the new cell
  } else if (EffectiveZoom() == kZoomFitGlyph && !form_.Editor().DragActive() &&
             GlyphRegion() != regionShown_ && !InView(GlyphRegion())) {
    // A glyph grown out of sight is brought back, once the stroke has ended.
    UpdateLayout();
  }
  RefreshPanels();
}

void MainWindow::RepaintNow(const Panel& panel) {
  RefreshPicture(true);
  view_->ShowPanel(panel);
  if (QWidget* label = view_->PanelLabel(panel.Name)) label->repaint();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The sample line edits text with the keys a line needs; the others go to
  // the editor, and Enter or Escape hand the keys back to it.
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) != nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Up:
      case Qt::Key_Down:
        QCoreApplication::sendEvent(view_, key);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        view_->setFocus();
        return true;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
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
