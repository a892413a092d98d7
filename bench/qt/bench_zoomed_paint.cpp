// One painting mouse move on the desktop view, from the event to the repainted
// frame, with the picture magnified as much as a 3840 x 2160 screen allows
// (the full-screen view), against the same move on the unmagnified picture (a
// window of the picture's size). Runs on Qt's offscreen platform with one
// 3840 x 2160 screen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "qt/desktop_session.h"
#include "qt/main_window.h"
#include "qt/screen_view.h"
#include "ratio.h"

namespace {

QTemporaryDir& WorkDir() {
  static QTemporaryDir dir;
  return dir;
}

// A session with fresh settings; the editor lays itself out for the screen.
std::unique_ptr<vz::DesktopSession> StartSession(bool windowed) {
  vz::DesktopOptions options;
  options.windowed = windowed;
  options.settingsFile =
      QDir(WorkDir().path()).filePath(windowed ? "w.ini" : "f.ini").toStdString();
  auto session = std::make_unique<vz::DesktopSession>(options);
  session->Start();
  // A window fits its picture too; the unmagnified case is asked for.
  if (windowed) session->Window().SetZoom(1);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return session;
}

// The widget position of the middle of grid cell (column, row from the top).
QPoint CellPoint(vz::DesktopSession& session, int column, int row) {
  const vz::Geometry& g = session.Form().Editor().Layout();
  const QPoint picture(g.GridLeft + column * g.CellSize + g.CellSize / 2,
                       g.GridTop + row * g.CellSize + g.CellSize / 2);
  return session.Window().View().Geometry().ToWidget(QRect(picture, QSize(1, 1))).center();
}

void Send(QWidget& view, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&view, &event);
}

// Each timed step is one move with a button held onto the next cell of a row,
// which paints it, and the frame repainted. Presses alternate between ink and
// paper, so every move changes its cell.
void PaintMoves(benchmark::State& state, bool windowed) {
  std::unique_ptr<vz::DesktopSession> session = StartSession(windowed);
  QWidget& view = session->Window().View();
  std::fprintf(stderr, "%s: picture scale %d\n", windowed ? "window" : "full screen",
               session->Window().View().Geometry().scale);
  constexpr int kCells = 32;
  // One pass first: the glyph box grows to take in the row once (each step
  // of growth redraws the bounds over the whole grid), so the timed passes
  // measure painting alone.
  Send(view, QEvent::MouseButtonPress, CellPoint(*session, 0, 10), Qt::LeftButton, Qt::LeftButton);
  for (int c = 1; c <= kCells; ++c) {
    Send(view, QEvent::MouseMove, CellPoint(*session, c, 10), Qt::NoButton, Qt::LeftButton);
  }
  Send(view, QEvent::MouseButtonRelease, CellPoint(*session, kCells, 10), Qt::LeftButton,
       Qt::NoButton);
  QCoreApplication::processEvents();
  bool ink = false;
  int column = 0;
  for (auto _ : state) {
    if (column == 0) {
      state.PauseTiming();
      const Qt::MouseButton button = ink ? Qt::LeftButton : Qt::RightButton;
      Send(view, QEvent::MouseButtonPress, CellPoint(*session, 0, 10), button, button);
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    ++column;
    const Qt::MouseButton button = ink ? Qt::LeftButton : Qt::RightButton;
    Send(view, QEvent::MouseMove, CellPoint(*session, column, 10), Qt::NoButton, button);
    QCoreApplication::processEvents();
    if (column == kCells) {
      state.PauseTiming();
      Send(view, QEvent::MouseButtonRelease, CellPoint(*session, column, 10), button, Qt::NoButton);
      QCoreApplication::processEvents();
      column = 0;
      ink = !ink;
      state.ResumeTiming();
    }
  }
  session->Shutdown();
}

void BM_PaintMoveZoomed(benchmark::State& state) {
  PaintMoves(state, false);
}
void BM_PaintMoveUnzoomed(benchmark::State& state) {
  PaintMoves(state, true);
}

BENCHMARK(BM_PaintMoveZoomed);
BENCHMARK(BM_PaintMoveUnzoomed);

// The offscreen platform's screen comes from a configuration file.
void UseLargeOffscreenScreen() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return;
  const QString config = QDir(WorkDir().path()).filePath("screen.json");
  QFile file(config);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 3840,)"
               R"( "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("XDG_CONFIG_HOME", QDir(WorkDir().path()).filePath("config").toLocal8Bit());
  UseLargeOffscreenScreen();
  QApplication app(argc, argv);
  return vz::bench::RunRatioMain(
      argc, argv, {{"zoomed_paint", "BM_PaintMoveZoomed", "BM_PaintMoveUnzoomed", 2.0}});
}
