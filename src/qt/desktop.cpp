#include "qt/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

#include "qt/desktop_session.h"

namespace vz {

int RunDesktop(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("VUZeviv"));
  QGuiApplication::setDesktopFileName(QStringLiteral("vuzeviv"));
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  const Result<DesktopOptions> options = ParseDesktopOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "vuzeviv: %s\n%s", options.message().c_str(), kDesktopUsage);
    return 2;
  }
  // The session ends the loop itself, after the form has had its say.
  QApplication::setQuitOnLastWindowClosed(false);
  DesktopSession session(*options);
  return session.Run();
}

}  // namespace vz
