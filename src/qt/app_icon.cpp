/*
 * Paints the icon in code: a blue square, a black square inset by a sixteenth of the size, and a
 * green cell for each '#' in kLetter's 8 x 8 grid. AppIcon gathers five sizes into one QIcon.
 */
#include "qt/app_icon.h"

#include <QPainter>

namespace vz {

namespace {

// A capital A on an 8 x 8 grid, the picture the installed SVG icon shows too.
constexpr const char* kLetter[8] = {
    "...##...", "..####..", ".##..##.", ".##..##.", ".######.", ".##..##.", ".##..##.", "........",
};

}  // namespace

QPixmap AppIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(QColor(85, 85, 255));
  QPainter painter(&pixmap);
  // At size 64 the margin is 4 and a cell is 7, so the black square runs from 4 to 60.
  const qreal margin = size / 16.0;
  const qreal cell = (size - 2 * margin) / 8.0;
  painter.fillRect(QRectF(margin, margin, 8 * cell, 8 * cell), Qt::black);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (kLetter[row][column] != '#') continue;
      // The half-pixel inset and the cell - 1 size leave a thin black gap between neighbouring
      // cells.
      painter.fillRect(
          QRectF(margin + column * cell + 0.5, margin + row * cell + 0.5, cell - 1, cell - 1),
          QColor(85, 255, 85));
    }
  }
  return pixmap;
}

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(AppIconPixmap(size));
  return icon;
}

}  // namespace vz
