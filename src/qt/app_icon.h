#pragma once
// The program's icon: a magnified letter on the edit grid, drawn in code so
// that it needs no image plug-in.
#include <QIcon>
#include <QPixmap>

namespace vz {

QPixmap AppIconPixmap(int size);
QIcon AppIcon();

}  // namespace vz
