/*
 * Shows the image surface magnified through ViewGeometry, which maps between picture and widget
 * coordinates both ways; painting, panel placement, the marks and mouse positions all pass through
 * it. UpdateGeometry rebuilds that mapping on construction, resize, a scale change or a picture of
 * new size, and re-places the panel labels, so it must run before anything is drawn at the new
 * size. A paint fills the margins, copies the picture from the surface in bands, then draws the
 * baseline and metrics marks over it. ShowBaseline and ShowGlyphMetrics only invalidate the
 * rectangles their marks cover. Mouse and key events are translated and passed to whichever input
 * handlers are set.
 */
#include "qt/screen_view.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "platform/image_surface.h"
#include "qt/key_map.h"

namespace vz {

namespace {

// Any other button gives no value, and its press or release is then not reported.
std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// Panel captions are this many pixels tall at 1x and grow with the magnification, so at 3x a
// caption is 36 pixels.
constexpr int kPanelFontPixels = 12;
// The picture is painted a band of rows at a time through a scratch image of
// about this many pixels: the surface keeps no 32-bit picture to paint from.
constexpr int kBandPixels = 16 * 1024;

}  // namespace

ScreenView::ScreenView(const ImageSurface& surface, InputHandlers handlers, QWidget* parent)
    : QWidget(parent), surface_(surface), handlers_(std::move(handlers)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted from the picture
  setMouseTracking(true);                 // the coordinates panel follows the pointer
  setFocusPolicy(Qt::StrongFocus);
  UpdateGeometry();
}

QSize ScreenView::sizeHint() const {
  // With scale 0 (fit) the hint is the picture at 1x, the least size that still shows every pixel.
  return QSize(surface_.Width(), surface_.Height()) * std::max(1, scale_);
}

void ScreenView::PictureChanged(QRect pictureRect, bool now) {
  // A picture whose size differs from the one the geometry was built for cannot be mapped
  // rectangle by rectangle, so the whole view is laid out and repainted instead.
  if (geometry_.picture != QSize(surface_.Width(), surface_.Height())) {
    PictureResized();
    return;
  }
  if (now) {
    repaint(geometry_.ToWidget(pictureRect));
  } else {
    update(geometry_.ToWidget(pictureRect));
  }
}

void ScreenView::PictureResized() {
  // UpdateGeometry rebuilds the mapping and the panels; Qt's updateGeometry then tells the
  // enclosing layout that sizeHint has changed.
  UpdateGeometry();
  updateGeometry();
  update();
}

void ScreenView::SetBackground(QColor color) {
  if (color == background_) return;
  background_ = color;
  update();
}

void ScreenView::SetScale(int scale) {
  if (scale == scale_) return;
  scale_ = scale;
  PictureResized();
}

void ScreenView::UpdateGeometry() {
  const QSize picture(surface_.Width(), surface_.Height());
  // A positive scale sets the factor; 0 lets Fit choose it from the widget's current size.
  geometry_ =
      scale_ > 0 ? ViewGeometry::At(picture, size(), scale_) : ViewGeometry::Fit(picture, size());
  // Inside a scroll area the widget is never smaller than the magnified picture.
  const QSize least = picture * std::max(1, scale_);
  // Setting the minimum only when it differs keeps each resize event from asking the layout for
  // yet another resize.
  if (minimumSize() != least) setMinimumSize(least);
  // Panels are given in picture coordinates, so every new geometry moves and resizes their labels.
  for (PanelView& view : panels_) PlacePanel(view.label, view.panel);
}

void ScreenView::resizeEvent(QResizeEvent*) {
  UpdateGeometry();
}

void ScreenView::ShowPanel(const Panel& panel) {
  // Panels are matched by Name: showing one again updates its label instead of adding a second.
  auto found = std::find_if(panels_.begin(), panels_.end(),
                            [&](const PanelView& view) { return view.panel.Name == panel.Name; });
  if (found == panels_.end()) {
    // The label is a child of the view, so Qt deletes it with the view.
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromStdString(panel.Name));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    panels_.push_back({label, panel});
    // push_back may reallocate the vector, so the iterator is taken afresh from the new end.
    found = panels_.end() - 1;
  }
  found->panel = panel;
  const QString text = QString::fromStdString(panel.Caption);
  // Setting the text only when it differs spares the label a relayout and repaint.
  if (found->label->text() != text) found->label->setText(text);
  PlacePanel(found->label, panel);
  found->label->setVisible(panel.Visible);
}

void ScreenView::PlacePanel(QLabel* label, const Panel& panel) {
  const QRect area = geometry_.ToWidget(QRect(panel.Left, panel.Top, panel.Width, panel.Height));
  if (label->geometry() != area) label->setGeometry(area);
  QFont font = label->font();
  // The font is replaced only when the size changes, for the same reason as the caption text.
  if (font.pixelSize() != kPanelFontPixels * geometry_.scale) {
    font.setPixelSize(kPanelFontPixels * geometry_.scale);
    label->setFont(font);
  }
}

QLabel* ScreenView::PanelLabel(const std::string& name) const {
  for (const PanelView& view : panels_) {
    if (view.panel.Name == name) return view.label;
  }
  // Null when no panel of that name has been shown.
  return nullptr;
}

void ScreenView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect pictureArea = geometry_.ToWidget(QRect(QPoint(0, 0), geometry_.picture));
  // Only the damaged parts outside the picture get the background; inside, the picture covers
  // every pixel, as WA_OpaquePaintEvent requires.
  const QRegion margins = QRegion(event->rect()).subtracted(pictureArea);
  for (const QRect& margin : margins) painter.fillRect(margin, background_);

  // Each damaged rectangle is mapped back to the picture pixels under it and painted on its own,
  // so scattered small areas do not repaint their whole bounding box.
  for (const QRect& area : event->region()) PaintPicture(painter, geometry_.PictureRectFor(area));
  for (const QRect& mark : {BaselineMarkLeft(), BaselineMarkRight()}) {
    if (!mark.isEmpty()) painter.fillRect(geometry_.ToWidget(mark), BaselineMarkColor());
  }
  // The baseline line and column marks appear only while glyph metrics are shown; alpha 200 lets
  // the grid show faintly through the line.
  if (metrics_.originX >= 0) {
    QColor line = BaselineMarkColor();
    line.setAlpha(200);
    painter.fillRect(BaselineLineOnWidget(), line);
    for (const QRect& mark : {OriginMarkTop(), OriginMarkBottom()})
      painter.fillRect(geometry_.ToWidget(mark), OriginMarkColor());
    for (const QRect& mark : {AdvanceMarkTop(), AdvanceMarkBottom()})
      painter.fillRect(geometry_.ToWidget(mark), AdvanceMarkColor());
  }
  // FirstPaint fires once after construction and again only after ReportNextPaint clears the flag.
  if (!painted_) {
    painted_ = true;
    emit FirstPaint();
  }
}

QRect ScreenView::BaselineMarkLeft() const {
  if (baseline_.y < 0) return {};
  // Four columns ending one short of the grid, two rows straddling the boundary between rows y-1
  // and y: gridLeft 100 and y 50 give columns 95 to 98, rows 49 and 50.
  return QRect(baseline_.gridLeft - 5, baseline_.y - 1, 4, 2);
}

QRect ScreenView::BaselineMarkRight() const {
  if (baseline_.y < 0) return {};
  // Mirrors the left mark: gridRight 200 gives columns 202 to 205.
  return QRect(baseline_.gridRight + 2, baseline_.y - 1, 4, 2);
}

void ScreenView::ShowBaseline(int y, int gridLeft, int gridRight) {
  const BaselineMark mark{y, gridLeft, gridRight};
  if (mark == baseline_) return;
  // The old marks' place shows the picture again, the new ones are drawn.
  for (const QRect& old : Marks()) update(old);
  baseline_ = mark;
  for (const QRect& now : Marks()) update(now);
}

void ScreenView::ShowGlyphMetrics(int originX, int advanceX, int gridTop, int gridBottom) {
  const MetricsMarks marks =
      originX < 0 ? MetricsMarks{} : MetricsMarks{originX, advanceX, gridTop, gridBottom};
  if (marks == metrics_) return;
  for (const QRect& old : Marks()) update(old);
  metrics_ = marks;
  for (const QRect& now : Marks()) update(now);
}

std::vector<QRect> ScreenView::Marks() const {
  std::vector<QRect> marks;
  for (const QRect& mark : {BaselineMarkLeft(), BaselineMarkRight(), OriginMarkTop(),
                            OriginMarkBottom(), AdvanceMarkTop(), AdvanceMarkBottom()}) {
    if (!mark.isEmpty()) marks.push_back(geometry_.ToWidget(mark));
  }
  // The line is tested in picture coordinates but added in widget coordinates, since its height is
  // fixed in widget pixels rather than magnified.
  if (!BaselineLine().isEmpty()) marks.push_back(BaselineLineOnWidget());
  return marks;
}

QRect ScreenView::BaselineLine() const {
  // Needs both a baseline and shown metrics.
  if (baseline_.y < 0 || metrics_.originX < 0) return {};
  return QRect(baseline_.gridLeft, baseline_.y - 1, baseline_.gridRight - baseline_.gridLeft + 1,
               2);
}

QRect ScreenView::BaselineLineOnWidget() const {
  if (BaselineLine().isEmpty()) return {};
  // Two widget pixels whatever the magnification: the grid's cells stay readable.
  const QRect row = geometry_.ToWidget(
      QRect(baseline_.gridLeft, baseline_.y, baseline_.gridRight - baseline_.gridLeft + 1, 1));
  // If row y starts at widget row 200, the line covers widget rows 199 and 200 at any
  // magnification.
  return QRect(row.left(), row.top() - 1, row.width(), 2);
}

// The column marks straddle the line left of the column, as the baseline marks straddle a
// row's; the picture has four rows above the grid.
QRect ScreenView::ColumnMark(int x, bool above) const {
  if (metrics_.originX < 0) return {};
  // Two columns wide, covering x-1 and x, and three rows tall: above the grid rows gridTop-4 to
  // gridTop-2, below it gridBottom+2 to gridBottom+4, one row clear of the grid.
  return QRect(x - 1, above ? metrics_.gridTop - 4 : metrics_.gridBottom + 2, 2, 3);
}

QRect ScreenView::OriginMarkTop() const {
  return ColumnMark(metrics_.originX, true);
}

QRect ScreenView::OriginMarkBottom() const {
  return ColumnMark(metrics_.originX, false);
}

QRect ScreenView::AdvanceMarkTop() const {
  return ColumnMark(metrics_.advanceX, true);
}

QRect ScreenView::AdvanceMarkBottom() const {
  return ColumnMark(metrics_.advanceX, false);
}

void ScreenView::PaintPicture(QPainter& painter, QRect source) {
  // Parts of the area beyond the surface are clipped off; an area wholly outside paints nothing.
  source &= QRect(0, 0, surface_.Width(), surface_.Height());
  if (source.isEmpty()) return;
  // A source 640 pixels wide gets 25 rows a band; one wider than kBandPixels still gets one row.
  const int bandRows = std::max(1, kBandPixels / source.width());
  const QSize bandSize(source.width(), std::min(bandRows, source.height()));
  if (band_.width() < bandSize.width() || band_.height() < bandSize.height()) {
    // The scratch image only grows, to the larger of its old and the needed size, so later paints
    // reuse it.
    band_ = QImage(band_.size().expandedTo(bandSize), QImage::Format_RGB32);
  }
  auto* pixels = reinterpret_cast<uint32_t*>(band_.bits());
  // CopyPixels is given the stride in 32-bit pixels, not bytes.
  const int64_t stride = band_.bytesPerLine() / 4;
  for (int top = source.top(); top <= source.bottom(); top += bandSize.height()) {
    // The last band may be shorter: 60 rows at 25 a band are painted as 25, 25 and 10.
    const int rows = std::min(bandSize.height(), source.bottom() + 1 - top);
    surface_.CopyPixels({source.x(), top, source.width(), rows}, pixels, stride);
    const QRect part(source.x(), top, source.width(), rows);
    // Only the band's top-left part holds this band's pixels when band_ is larger than needed.
    painter.drawImage(geometry_.ToWidget(part), band_, QRect(0, 0, source.width(), rows));
  }
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button || !handlers_.mouseDown) return;
  // Handlers get picture coordinates, and the modifiers include the mouse buttons held.
  const QPoint at = geometry_.ToPicture(event->position().toPoint());
  handlers_.mouseDown(*button, ModifiersFromQt(event->modifiers(), event->buttons()), at.x(),
                      at.y());
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
  // Moves carry no button of their own; the held buttons come through the modifiers.
  if (!handlers_.mouseMove) return;
  const QPoint at = geometry_.ToPicture(event->position().toPoint());
  handlers_.mouseMove(ModifiersFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
}

void ScreenView::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button || !handlers_.mouseUp) return;
  const QPoint at = geometry_.ToPicture(event->position().toPoint());
  handlers_.mouseUp(*button, ModifiersFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
}

void ScreenView::keyPressEvent(QKeyEvent* event) {
  const Key key = KeyFromQt(event->key());
  // Unmapped keys, or any key with no handler, go to QWidget so a parent can act on them.
  if (key == Key::None || !handlers_.keyDown) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A key event carries no mouse buttons, so the buttons held are read from the application and
  // merged with the keyboard modifiers.
  handlers_.keyDown(key, ModifiersFromQt(event->modifiers(), Qt::NoButton) |
                             ModifiersFromQt(Qt::NoModifier, QGuiApplication::mouseButtons()));
}

// Tab is a key like any other here; there is nothing to move the focus to.
bool ScreenView::focusNextPrevChild(bool) {
  // Returning false keeps the focus here, so Tab reaches keyPressEvent.
  return false;
}

}  // namespace vz
