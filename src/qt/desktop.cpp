#include "qt/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <cstdio>
#include <utility>

#include "app/font_read_ahead.h"
#include "qt/desktop_session.h"
#include "qt/desktop_style.h"

namespace vz {

int RunDesktop(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("VUZeviv"));
  QGuiApplication::setDesktopFileName(QStringLiteral("vuzeviv"));
  // The menus stay in the window, as the editor's screen shows them. A menu bar
  // exported to the desktop's global menu would also cost start-up a D-Bus
  // connection and its thread.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  // Over the style chosen by -style or QT_STYLE_OVERRIDE, or else the platform's;
  // the application owns it.
  QApplication::setStyle(new DesktopStyle(QApplication::style()->name()));
  const Result<DesktopOptions> options = ParseDesktopOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "vuzeviv: %s\n%s", options.message().c_str(), kDesktopUsage);
    return 2;
  }
  FontReadAhead ahead = FontReadAhead::Start(options->fontFile);
  // The session ends the loop itself, after the form has had its say.
  QApplication::setQuitOnLastWindowClosed(false);
  DesktopSession session(*options);
  session.Form().UseReadAhead(std::move(ahead));
  return session.Run();
}

}  // namespace vz
