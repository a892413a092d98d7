#include "qt/screen_view.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <optional>

#include "platform/image_surface.h"
#include "qt/key_map.h"

namespace vz {

namespace {

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

constexpr int kPanelFontPixels = 12;

}  // namespace

ScreenView::ScreenView(const ImageSurface& surface, InputHandlers handlers, QWidget* parent)
    : QWidget(parent), surface_(surface), handlers_(std::move(handlers)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted from the picture
  setMouseTracking(true);                 // the coordinates panel follows the pointer
  setFocusPolicy(Qt::StrongFocus);
  UpdateGeometry();
}

QSize ScreenView::sizeHint() const { return QSize(surface_.Width(), surface_.Height()); }

void ScreenView::PictureChanged(QRect pictureRect, bool now) {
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
  UpdateGeometry();
  updateGeometry();
  update();
}

void ScreenView::SetBackground(QColor color) {
  if (color == background_) return;
  background_ = color;
  update();
}

void ScreenView::UpdateGeometry() {
  geometry_ = ViewGeometry::Fit(QSize(surface_.Width(), surface_.Height()), size());
  for (PanelView& view : panels_) PlacePanel(view.label, view.panel);
}

void ScreenView::resizeEvent(QResizeEvent*) { UpdateGeometry(); }

void ScreenView::ShowPanel(const Panel& panel) {
  auto found = std::find_if(panels_.begin(), panels_.end(),
                            [&](const PanelView& view) { return view.panel.Name == panel.Name; });
  if (found == panels_.end()) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromStdString(panel.Name));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    panels_.push_back({label, panel});
    found = panels_.end() - 1;
  }
  found->panel = panel;
  const QString text = QString::fromStdString(panel.Caption);
  if (found->label->text() != text) found->label->setText(text);
  PlacePanel(found->label, panel);
  found->label->setVisible(panel.Visible);
}

void ScreenView::PlacePanel(QLabel* label, const Panel& panel) {
  const QRect area = geometry_.ToWidget(QRect(panel.Left, panel.Top, panel.Width, panel.Height));
  if (label->geometry() != area) label->setGeometry(area);
  QFont font = label->font();
  if (font.pixelSize() != kPanelFontPixels * geometry_.scale) {
    font.setPixelSize(kPanelFontPixels * geometry_.scale);
    label->setFont(font);
  }
}

QLabel* ScreenView::PanelLabel(const std::string& name) const {
  for (const PanelView& view : panels_) {
    if (view.panel.Name == name) return view.label;
  }
  return nullptr;
}

void ScreenView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect pictureArea = geometry_.ToWidget(QRect(QPoint(0, 0), geometry_.picture));
  const QRegion margins = QRegion(event->rect()).subtracted(pictureArea);
  for (const QRect& margin : margins) painter.fillRect(margin, background_);

  const QRect source = geometry_.PictureRectFor(event->rect());
  if (!source.isEmpty() && surface_.Width() > 0 && surface_.Height() > 0) {
    // The surface's 0xFFRRGGBB pixels are Qt's RGB32 layout; wrap them without copying.
    const QImage picture(reinterpret_cast<const uchar*>(surface_.Pixels()), surface_.Width(),
                         surface_.Height(), surface_.Width() * 4, QImage::Format_RGB32);
    painter.drawImage(geometry_.ToWidget(source), picture, source);
  }
  if (!painted_) {
    painted_ = true;
    emit FirstPaint();
  }
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button || !handlers_.mouseDown) return;
  const QPoint at = geometry_.ToPicture(event->position().toPoint());
  handlers_.mouseDown(*button, ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(),
                      at.y());
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
  if (!handlers_.mouseMove) return;
  const QPoint at = geometry_.ToPicture(event->position().toPoint());
  handlers_.mouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
}

void ScreenView::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button || !handlers_.mouseUp) return;
  const QPoint at = geometry_.ToPicture(event->position().toPoint());
  handlers_.mouseUp(*button, ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(),
                    at.y());
}

void ScreenView::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKeyFromQt(event->key());
  if (key == 0 || !handlers_.keyDown) {
    QWidget::keyPressEvent(event);
    return;
  }
  handlers_.keyDown(key, ShiftStateFromQt(event->modifiers(), Qt::NoButton) |
                             ShiftStateFromQt(Qt::NoModifier, QGuiApplication::mouseButtons()));
}

// Tab is a key like any other here; there is nothing to move the focus to.
bool ScreenView::focusNextPrevChild(bool) { return false; }

}  // namespace vz
