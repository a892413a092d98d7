#include "qt/about_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/about_box.h"
#include "qt/app_icon.h"

namespace vz {

AboutDialog::AboutDialog(const TAboutBox& box, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(box.Caption));
  // The panel spans y 8 to 128, which leaves the band from y 140 for the OK button.
  setFixedSize(298, 180);
  QFont labelFont = font();
  labelFont.setPointSize(8);
  labelFont.setBold(true);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(2);
  panel->setGeometry(8, 8, 281, 120);

  auto* icon = new QLabel(panel);
  icon->setObjectName("ProgramIcon");
  icon->setGeometry(24, 16, 41, 33);
  // The 64-pixel picture is scaled into a 41 x 33 label, so it is stretched to fit the label.
  icon->setPixmap(AppIconPixmap(64));
  icon->setScaledContents(true);

  auto* product = new QLabel(QString::fromStdString(box.ProductName), panel);
  product->setObjectName("ProductName");
  QFont productFont = labelFont;
  // setPixelSize overrides the 8-point size copied from labelFont but keeps the bold weight.
  productFont.setPixelSize(19);
  product->setFont(productFont);
  product->setGeometry(88, 16, 180, 24);

  auto* version = new QLabel(QString::fromStdString(box.Version), panel);
  version->setObjectName("Version");
  version->setFont(labelFont);
  version->setGeometry(88, 40, 180, 15);

  auto* copyright = new QLabel(QString::fromStdString(box.Copyright), panel);
  copyright->setObjectName("Copyright");
  copyright->setFont(labelFont);
  copyright->setGeometry(6, 80, 270, 15);

  auto* comments = new QLabel(QString::fromStdString(box.Comments), panel);
  comments->setObjectName("Comments");
  comments->setFont(labelFont);
  comments->setWordWrap(true);
  comments->setGeometry(8, 104, 265, 14);

  auto* ok = new QPushButton(QString::fromStdString(box.OKButton), this);
  ok->setGeometry(111, 140, 77, 27);
  ok->setFont(labelFont);
  // As the default and focused button, it takes Enter at once.
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vz
