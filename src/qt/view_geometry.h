#pragma once
// Where the editor's screen picture lies inside the widget that shows it: the
// largest whole magnification that fits (at least 1), centred, and the mapping
// of widget positions back to picture pixels.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vz {

struct ViewGeometry {
  int scale = 1;
  QPoint origin;  // widget position of picture pixel (0, 0)
  QSize picture;  // picture size in its own pixels

  static ViewGeometry Fit(QSize picture, QSize widget);
  // The picture at a chosen whole magnification, centred where it is smaller than the widget.
  static ViewGeometry At(QSize picture, QSize widget, int scale);
  // The largest whole magnification at which the picture fits the area (at least 1).
  static int FitScale(QSize picture, QSize area);

  // The picture pixel under a widget position (may lie outside the picture).
  QPoint ToPicture(QPoint widget) const;
  // The widget rectangle covering a rectangle of picture pixels.
  QRect ToWidget(QRect pictureRect) const;
  // The picture pixels touched by a widget rectangle, clipped to the picture.
  QRect PictureRectFor(QRect widgetRect) const;
};

}  // namespace vz
