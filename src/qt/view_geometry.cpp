/*
 * Maps between widget pixels and picture pixels for a picture shown at a whole magnification. Fit
 * picks the largest scale that fits and hands it to At, which centres the picture. ToPicture,
 * ToWidget and PictureRectFor then convert points and rectangles using the scale and origin held
 * in the returned value.
 */
#include "qt/view_geometry.h"

#include <algorithm>

namespace vz {

namespace {

// Rounds toward minus infinity for positive b, so a position left of the origin maps to pixel -1,
// not 0: FloorDiv(-1, 4) gives -((1 + 3) / 4) = -1.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int ViewGeometry::FitScale(QSize picture, QSize area) {
  if (picture.width() <= 0 || picture.height() <= 0) return 1;
  return std::max(1, std::min(area.width() / picture.width(), area.height() / picture.height()));
}

ViewGeometry ViewGeometry::Fit(QSize picture, QSize widget) {
  return At(picture, widget, FitScale(picture, widget));
}

ViewGeometry ViewGeometry::At(QSize picture, QSize widget, int scale) {
  ViewGeometry g;
  g.picture = picture;
  g.scale = std::max(1, scale);
  // A widget smaller than the picture shows its top-left part rather than cutting both sides.
  g.origin = QPoint(std::max(0, (widget.width() - picture.width() * g.scale) / 2),
                    std::max(0, (widget.height() - picture.height() * g.scale) / 2));
  return g;
}

QPoint ViewGeometry::ToPicture(QPoint widget) const {
  return QPoint(FloorDiv(widget.x() - origin.x(), scale), FloorDiv(widget.y() - origin.y(), scale));
}

QRect ViewGeometry::ToWidget(QRect pictureRect) const {
  return QRect(origin.x() + pictureRect.x() * scale, origin.y() + pictureRect.y() * scale,
               pictureRect.width() * scale, pictureRect.height() * scale);
}

QRect ViewGeometry::PictureRectFor(QRect widgetRect) const {
  const QPoint topLeft = ToPicture(widgetRect.topLeft());
  const QPoint bottomRight = ToPicture(widgetRect.bottomRight());
  return QRect(topLeft, bottomRight).intersected(QRect(QPoint(0, 0), picture));
}

}  // namespace vz
