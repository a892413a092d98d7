#pragma once
// The About box as a Qt dialog showing the form's TAboutBox texts.
#include <QDialog>

namespace vz {

class TAboutBox;

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  AboutDialog(const TAboutBox& box, QWidget* parent);
};

}  // namespace vz
