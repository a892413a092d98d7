#pragma once
#include <QProxyStyle>

namespace vz {

// The application's style: the one the user chose or the platform's, except
// that it draws the menu bar's overflow arrow and the text fields' clear
// button itself. The stock arrow is a PNG file that Qt can only read after
// loading every image-format plug-in to ask each one whether it knows the
// file, which cost start-up 0.3 MB and a few milliseconds for a button that is
// seldom shown; the stock clear button is looked up in the desktop's icon
// theme, whose index alone Qt reads into 5,000 strings.
class DesktopStyle : public QProxyStyle {
 public:
  // `base`: the key of the style under it, as QStyleFactory knows it.
  explicit DesktopStyle(const QString& base) : QProxyStyle(base) {}
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override;
};

}  // namespace vz
