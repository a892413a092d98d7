#include "qt/desktop_style.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace vz {

namespace {

// Two chevrons pointing right, drawn on an 8 x 8 grid like the program's icon,
// in the text colour of the palette.
constexpr const char* kArrow[8] = {
    "........", "#...#...", ".#...#..", "..#...#.", ".#...#..", "#...#...", "........", "........",
};

QIcon OverflowArrow(const QColor& colour) {
  QIcon icon;
  for (int cell : {2, 4}) {
    QPixmap pixmap(8 * cell, 8 * cell);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (kArrow[row][column] == '#')
          painter.fillRect(column * cell, row * cell, cell, cell, colour);
      }
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon DesktopStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (which == SP_ToolBarHorizontalExtensionButton) {
    return OverflowArrow(widget != nullptr ? widget->palette().color(QPalette::ButtonText)
                                           : standardPalette().color(QPalette::ButtonText));
  }
  return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace vz
