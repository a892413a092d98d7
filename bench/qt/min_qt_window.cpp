// The baseline of the desktop start-up benchmark: a Qt Widgets program that
// shows one plain window of the given size, reports when its first frame is
// painted and exits.
//
// usage: bench_min_qt_window [WIDTH HEIGHT]
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(85, 85, 255));
    if (painted_) return;
    painted_ = true;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "first-paint-ns %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaintWindow window;
  window.setWindowTitle("minimal");
  window.resize(argc >= 3 ? std::atoi(argv[1]) : 640, argc >= 3 ? std::atoi(argv[2]) : 480);
  window.show();
  return QApplication::exec();
}
