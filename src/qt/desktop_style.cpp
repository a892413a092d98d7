/*
 * Replaces two of the proxied style's standard icons with pictures drawn from 8 x 8 character
 * grids in the button-text colour. Every other icon comes from the base style.
 */
#include "qt/desktop_style.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace vz {

namespace {

// Icons drawn on an 8 x 8 grid like the program's icon, in the text colour of
// the palette: two chevrons pointing right, and a cross.
using IconRows = const char* const[8];
constexpr IconRows kArrow = {
    "........", "#...#...", ".#...#..", "..#...#.", ".#...#..", "#...#...", "........", "........",
};
constexpr IconRows kCross = {
    "........", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "........",
};

// Each '#' fills one square cell on a transparent ground. Two pixmaps are made, 16 and 32 pixels
// square (cells of 2 and 4), so QIcon can pick the nearer size.
QIcon DrawnIcon(IconRows& rows, const QColor& colour) {
  QIcon icon;
  for (int cell : {2, 4}) {
    QPixmap pixmap(8 * cell, 8 * cell);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (rows[row][column] == '#')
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
  // Without a widget, the style's standard palette supplies the colour.
  const QColor text = widget != nullptr ? widget->palette().color(QPalette::ButtonText)
                                        : standardPalette().color(QPalette::ButtonText);
  if (which == SP_ToolBarHorizontalExtensionButton) return DrawnIcon(kArrow, text);
  if (which == SP_LineEditClearButton) return DrawnIcon(kCross, text);
  // Any other request falls through to the base style chosen at construction.
  return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace vz
