#include "qt/desktop_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/builtin_font.h"
#include "platform/freetype_font_engine.h"
#include "qt/app_icon.h"
#include "qt/font_overview.h"
#include "qt/glyph_images.h"
#include "qt/main_window.h"
#include "qt/screen_view.h"
#include "settings/ini_settings_store.h"

namespace vz {

const char* const kDesktopUsage =
    "usage: vuzeviv [--windowed] [FILE.zvk]\n"
    "       vuzeviv --script SCRIPT [--screen WxH] [FILE.zvk]\n"
    "  --windowed   show the editor in an ordinary window instead of the whole screen\n";

namespace {

// The installed fonts for text and import; the built-in font stands in for the
// stock font when no fixed-width font is installed.
class DesktopFontEngine : public FontEngine {
 public:
  std::unique_ptr<Font> CreateFont(const FontRequest& request) override {
    return installed_.CreateFont(request);
  }
  Font* StockFont(int index) override {
    if (Font* font = installed_.StockFont(index)) return font;
    return builtin_.StockFont(index);
  }

 private:
  FreeTypeFontEngine installed_;
  BuiltinFontEngine builtin_;
};

// The desktop's own settings, a group beside the form's.
constexpr const char* kDesktopGroup = "Desktop";

DesktopViewSettings LoadViewSettings(SettingsStore& store) {
  DesktopViewSettings settings;
  if (auto zoom = store.ReadInteger({kDesktopGroup, "Zoom"})) settings.zoom = *zoom;
  if (auto scale = store.ReadInteger({kDesktopGroup, "Overview Scale"}))
    settings.overviewScale = *scale;
  if (auto scale = store.ReadInteger({kDesktopGroup, "Sample Scale"}))
    settings.sampleScale = *scale;
  if (auto text = store.ReadString({kDesktopGroup, "Sample Text"}))
    settings.sampleText = QString::fromStdString(*text);
  return settings;
}

void SaveViewSettings(SettingsStore& store, const DesktopViewSettings& settings) {
  store.WriteInteger({kDesktopGroup, "Zoom"}, settings.zoom);
  store.WriteInteger({kDesktopGroup, "Overview Scale"}, settings.overviewScale);
  store.WriteInteger({kDesktopGroup, "Sample Scale"}, settings.sampleScale);
  store.WriteString({kDesktopGroup, "Sample Text"}, settings.sampleText.toStdString());
}

// A window frame's size before the window manager has drawn one.
constexpr QSize kFrameAllowance(16, 48);

}  // namespace

Result<DesktopOptions> ParseDesktopOptions(int argc, char** argv) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--windowed") == 0) {
      options.windowed = true;
    } else if (std::strcmp(arg, "--exit-after-first-paint") == 0) {
      options.exitAfterFirstPaint = true;
    } else if (std::strcmp(arg, "--report-geometry") == 0) {
      options.reportGeometry = true;
    } else if (std::strcmp(arg, "--screenshot-on-exit") == 0) {
      if (i + 1 >= argc) return Fail("--screenshot-on-exit needs a file name");
      options.screenshotFile = QString::fromLocal8Bit(argv[++i]);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      return Fail(std::string("unknown option ") + arg);
    } else if (!options.fontFile.empty()) {
      return Fail("only one font file can be opened");
    } else {
      options.fontFile = arg;
    }
  }
  return options;
}

DesktopSession::DesktopSession(DesktopOptions options) : options_(std::move(options)) {
  fonts_ = std::make_unique<DesktopFontEngine>();
  settings_ = options_.settingsFile.empty()
                  ? std::make_unique<IniSettingsStore>()
                  : std::make_unique<IniSettingsStore>(options_.settingsFile);
  // The display-mode request at start-up chooses the size of the picture.
  display_.OnVirtualScreenChanged(
      [this](QSize size) { surface_.Resize(size.width(), size.height()); });
  ui_.OnTerminate([this] { RequestExit(); });
  clipboard_.SetGlyphSource([this] {
    const GlyphEditor& editor = Form().Editor();
    const QImage ink = GlyphImages::Render(editor.GlyphNow(editor.CurrentGlyph()));
    if (ink.isNull()) return QImage();
    QImage glyph(ink.size(), QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QPainter(&glyph).drawImage(0, 0, ink);
    return glyph.convertToFormat(QImage::Format_Grayscale8);
  });

  Platform platform;
  platform.surface = &surface_;
  platform.display = &display_;
  platform.clipboard = &clipboard_;
  platform.fonts = fonts_.get();
  platform.settings = settings_.get();
  form_ = std::make_unique<FormSession>(platform, ui_);
  window_ = std::make_unique<MainWindow>(Form(), surface_);
  window_->setWindowIcon(AppIcon());
  window_->OnExitRequested([this] { RequestExit(); });
  ui_.SetMainWindow(window_.get());
  QObject::connect(&window_->View(), &ScreenView::FirstPaint, &window_->View(),
                   [this] { OnFirstPaint(); });
}

DesktopSession::~DesktopSession() {
  Shutdown();
  ui_.SetMainWindow(nullptr);
  window_.reset();
}

void DesktopSession::Start() {
  if (started_) return;
  started_ = true;
  // Match Display measures the room the picture will have under the menu bar
  // and the tool bar.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const auto* tools = window_->findChild<QToolBar*>(QStringLiteral("GlyphTools"));
  const int menuHeight =
      window_->menuBar()->sizeHint().height() + (tools != nullptr ? tools->sizeHint().height() : 0);
  QRect available(0, 0, 640, 480 + menuHeight);
  if (screen != nullptr) {
    available = options_.windowed ? screen->availableGeometry() : screen->geometry();
  }
  QSize area = available.size() - QSize(0, menuHeight);
  if (options_.windowed) area -= kFrameAllowance;
  display_.SetPictureArea(area);
  form_->Create();
  window_->SetFormReady(true);
  window_->ApplyViewSettings(LoadViewSettings(*settings_));

  ScreenView& view = window_->View();
  view.PictureResized();
  if (options_.windowed) {
    // The picture at the zoom chosen (or the largest that fits), the panels
    // beside it where there is room; never larger than the screen's free area.
    const QSize picture(surface_.Width(), surface_.Height());
    const int zoom = window_->Zoom() > 0 ? window_->Zoom() : ViewGeometry::FitScale(picture, area);
    QSize size = picture * zoom;
    // Room for the panels beside the picture widens the window to hold them.
    if (area.width() - size.width() >= 240 + 16)
      size.rwidth() += std::min(area.width() - size.width(), 560);
    size = size.boundedTo(area) + QSize(0, menuHeight);
    window_->resize(size);
    window_->show();
    // Once the frame is known, keep the whole window on the free area.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    if (window_->frameGeometry().height() > available.height() ||
        window_->frameGeometry().width() > available.width()) {
      window_->resize(window_->size().boundedTo(available.size() - frame));
    }
  } else {
    // Cover the screen even where no window manager handles the full-screen request.
    if (screen != nullptr) window_->setGeometry(screen->geometry());
    window_->showFullScreen();
  }
  view.setFocus();
  window_->Refresh();

  if (!options_.fontFile.empty()) {
    // A message the opening shows stands over a finished window, not a half-drawn one.
    QElapsedTimer waited;
    waited.start();
    while (!painted_ && waited.elapsed() < 1000) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    const std::string path =
        QFileInfo(QString::fromStdString(options_.fontFile)).absoluteFilePath().toStdString();
    window_->RunHandler([&] { Form().OpenFromCommandLine(path); });
  }
  // The application's activation handler is installed last, as the form's creation ends.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, window_.get(),
                   [this](Qt::ApplicationState state) {
                     if (state == Qt::ApplicationActive) {
                       window_->RunHandler([this] { Form().AppOnActivate(); });
                     }
                   });
  window_->Refresh();
  startFinished_ = true;
  // A paint before the font was opened does not count: the reports wait for the next.
  if (painted_) {
    view.ReportNextPaint();
    view.update();
  }
}

void DesktopSession::RequestExit() {
  exitRequested_ = true;
  // The loop is ended directly: quitting the application would ask the
  // windows to close, and a close runs the form's close question, which Exit
  // does not ask.
  if (loop_ != nullptr) loop_->exit(0);
}

void DesktopSession::OnFirstPaint() {
  painted_ = true;
  if (!startFinished_) return;
  if (options_.reportGeometry) ReportGeometry();
  if (options_.exitAfterFirstPaint) {
    // Wall-clock time, so that a script can subtract the moment it started the program.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "first-paint-ns %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    QTimer::singleShot(0, window_.get(), [this] { RequestExit(); });
  }
}

void DesktopSession::ReportGeometry() {
  const ScreenView& view = window_->View();
  const QPoint origin = view.mapToGlobal(view.Geometry().origin);
  const int scale = view.Geometry().scale;
  std::printf("view-origin %d %d scale %d\n", origin.x(), origin.y(), scale);
  // Where a script finds the grid on the screen, and what the desktop shows around it.
  const Geometry& g = Form().Editor().Layout();
  std::printf("grid %d %d cell %d\n", g.GridLeft, g.GridBottom, g.CellSize);
  std::printf("cell-pixels %d device-pixel-ratio %g\n", g.CellSize * scale,
              window_->devicePixelRatio());
  std::printf("menu-height %d\n", window_->menuBar()->height());
  std::printf("panels %d\n", window_->PanelsShown() ? 1 : 0);
  if (window_->PanelsShown()) {
    const FontOverview& overview = window_->Overview().Overview();
    const QPoint a = overview.mapToGlobal(overview.CellRect('A').center());
    std::printf("overview-65 %d %d\n", a.x(), a.y());
  }
  std::fflush(stdout);
}

void DesktopSession::ReportCorner() {
  // The full-screen corner: its text, and whether all of it shows inside the menu bar.
  const QLabel& corner = window_->WhereLabel();
  const bool fits = corner.isVisible() && corner.width() >= corner.sizeHint().width() &&
                    corner.geometry().right() < window_->menuBar()->width();
  std::printf("corner visible %d fits %d text %s\n", corner.isVisible() ? 1 : 0, fits ? 1 : 0,
              corner.text().toUtf8().constData());
  std::fflush(stdout);
}

void DesktopSession::SaveScreenshot() {
  if (options_.screenshotFile.isEmpty() || !window_->isVisible()) return;
  // What the screen shows where the window is, when the window system can
  // tell; otherwise the window's own rendering.
  // Let closing menus and dialogs leave the screen and the window repaint what they uncover.
  for (int round = 0; round < 5; ++round) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(20);
  }
  QPixmap shot;
  if (QScreen* screen = window_->screen()) {
    const QRect frame = window_->frameGeometry();
    shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  }
  if (shot.isNull()) shot = window_->grab();
  if (!shot.save(options_.screenshotFile)) {
    std::fprintf(stderr, "vuzeviv: cannot write the screenshot %s\n",
                 options_.screenshotFile.toLocal8Bit().constData());
  }
}

void DesktopSession::Shutdown() {
  if (!started_ || shutDown_) return;
  shutDown_ = true;
  if (options_.reportGeometry && window_->isVisible()) ReportCorner();
  SaveScreenshot();
  SaveViewSettings(*settings_, window_->ViewSettings());
  window_->SetClosing();
  window_->hide();
  window_->SetFormReady(false);
  form_->Destroy();
}

int DesktopSession::Run() {
  Start();
  if (!exitRequested_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
  Shutdown();
  return 0;
}

}  // namespace vz
