// The views around the editor's screen: zoom and the resizable window, the
// font overview, the sample text, the full-screen corner and the help window.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <optional>
#include <utility>

#include "../support/form_access.h"
#include "gx/gx.h"
#include "model/zvk_file.h"
#include "qt/desktop_session.h"
#include "qt/font_overview.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "qt/sample_text.h"
#include "qt/screen_view.h"

using namespace vz;

class DesktopViewsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<DesktopSession> session_;

  void StartSession() {
    DesktopOptions options;
    options.windowed = true;
    options.settingsFile = dir_->filePath("settings.ini").toStdString();
    session_ = std::make_unique<DesktopSession>(options);
    session_->Start();
  }

  TForm1& Form() { return session_->Form(); }
  MainWindow& Window() { return session_->Window(); }
  ScreenView& View() { return Window().View(); }
  const Geometry& Geo() { return Form().Editor().Layout(); }
  QSize Picture() { return {Geo().ScreenWidth, Geo().ScreenHeight}; }
  FontOverview& Overview() { return Window().Overview().Overview(); }
  SampleTextView& Sample() { return Window().Sample().View(); }
  QAction* Action(const char* name) { return Window().findChild<QAction*>(name); }

  // Widget position of the middle of grid cell (i, j), j counted from the top.
  QPoint CellPoint(int i, int j) {
    const QPoint picture(Geo().GridLeft + i * Geo().CellSize + Geo().CellSize / 2,
                         Geo().GridTop + j * Geo().CellSize + Geo().CellSize / 2);
    return View().Geometry().ToWidget(QRect(picture, QSize(1, 1))).center();
  }
  // Gives the window room for the picture at `scale` and `extra` pixels beside it.
  void MakeRoom(int scale, int extra) {
    // The menu bar and the tool bar above the picture.
    const auto* tools = Window().findChild<QToolBar*>(QStringLiteral("GlyphTools"));
    const int menu = Window().menuBar()->height() + (tools->isVisible() ? tools->height() : 0);
    Window().resize(Picture().width() * scale + extra, Picture().height() * scale + menu + 2);
    QTRY_COMPARE(View().Geometry().scale, scale);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
  }
  // Whether the whole glyph region lies in the scroll area's visible part.
  bool GlyphInView() {
    const QRect region = View().Geometry().ToWidget(Window().GlyphRegion());
    const QRect shown(View().mapFrom(Window().ViewScroller().viewport(), QPoint(0, 0)),
                      Window().ViewScroller().viewport()->size());
    if (!shown.contains(region)) qWarning() << "glyph" << region << "shown" << shown;
    return shown.contains(region);
  }
  // A ZVK font of 8 x 16 glyphs, each with a pixel in its bottom-left and top-right corners.
  std::string WriteConsoleFont(const QString& name = "console.zvk") {
    const std::string path = dir_->filePath(name).toStdString();
    FontModel font;
    font.SetRange(96);
    for (int code = font.FirstChar; code <= font.LastChar; ++code) {
      GlyphRecord& glyph = font.GlyphTable[code];
      glyph.width = 8;
      glyph.height = 16;
      glyph.bitmap[0] = 0x01;
      glyph.bitmap[15] = 0x80;
    }
    FileFacts facts;
    if (!WriteFontFile(path, font, facts)) qFatal("cannot write the test font");
    return path;
  }
  // Sets a record of the font from pixel art and lets the window show it.
  void SetGlyph(int code, const std::vector<std::string>& rows) {
    GlyphRecord& glyph = test::FormAccess::Document(Form()).font.GlyphTable[code];
    glyph = GlyphRecord{};
    glyph.width = static_cast<int>(rows[0].size());
    glyph.height = static_cast<int>(rows.size());
    for (size_t y = 0; y < rows.size(); ++y) {
      for (size_t x = 0; x < rows[y].size(); ++x) {
        if (rows[y][x] == '#') glyph.bitmap[y * glyph.RowBytes() + x / 8] |= 0x80 >> (x % 8);
      }
    }
    Window().Refresh();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    StartSession();
  }

  void ActivateWindow() {
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
  }

  void cleanup() {
    session_.reset();
    dir_.reset();
  }

  void zoomIsChosenFromTheViewMenuAndTheWindowResizes() {
    QCOMPARE(Action("ZoomIn")->shortcuts(),
             QList<QKeySequence>({QKeySequence("Ctrl+="), QKeySequence("Ctrl++")}));
    QCOMPARE(Action("ZoomOut")->shortcut(), QKeySequence("Ctrl+-"));
    QCOMPARE(Action("ZoomFit")->shortcut(), QKeySequence("Ctrl+0"));
    QVERIFY(Window().minimumSize() != Window().maximumSize());  // not a fixed size

    ActivateWindow();
    MakeRoom(3, 0);  // Fit: the largest whole factor
    QVERIFY(Action("ZoomFit")->isChecked());
    Key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(View().Geometry().scale, 2);
    QCOMPARE(Window().Zoom(), 2);
    QVERIFY(!Action("ZoomFit")->isChecked());
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(View().Geometry().scale, 1);  // never below 1
    Key(Qt::Key_Equal, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(View().Geometry().scale, 4);  // larger than the window: it scrolls
    QTRY_VERIFY(Window().ViewScroller().horizontalScrollBar()->maximum() > 0);

    // Positions land on their cells at any zoom.
    Window().ViewScroller().ensureVisible(CellPoint(2, Geo().GridRows - 1).x(),
                                          CellPoint(2, Geo().GridRows - 1).y());
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(2, Geo().GridRows - 1));
    QCOMPARE(Form().Document().font.GlyphTable[65].width, 3);

    Key(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(View().Geometry().scale, 3);
    QVERIFY(Action("ZoomFit")->isChecked());
  }

  void panelsShowOnlyWhereThereIsRoomBesideThePicture() {
    MakeRoom(1, 0);  // the grid would not fit beside them
    QVERIFY(!Window().PanelsShown());
    // The whole grid fits beside them: the picture's left part scrolls aside.
    MakeRoom(1, 200);
    QTRY_VERIFY(Window().PanelsShown());
    const QRect grid = View().Geometry().ToWidget(
        QRect(QPoint(Geo().GridLeft, Geo().GridTop), QPoint(Geo().GridRight, Geo().GridBottom)));
    const QRect shown(View().mapFrom(Window().ViewScroller().viewport(), QPoint(0, 0)),
                      Window().ViewScroller().viewport()->size());
    QVERIFY(shown.contains(grid));
    MakeRoom(2, 500);
    QTRY_VERIFY(Window().PanelsShown());
    // The panels never take the picture's room: the picture is whole at its zoom.
    QVERIFY(View().width() >= Picture().width() * 2);
    QCOMPARE(Window().ViewScroller().horizontalScrollBar()->maximum(), 0);
    // Larger than the window: the picture scrolls, the panels stay and the glyph is in view.
    Window().SetZoom(3);
    QVERIFY(Window().PanelsShown());
    QVERIFY(Window().ViewScroller().horizontalScrollBar()->maximum() > 0);
    QVERIFY(GlyphInView());
  }

  void viewChoicesAreRememberedInTheSettings() {
    Window().SetZoom(3);
    Window().Overview().ScaleBox().setValue(4);
    Window().Sample().ScaleBox().setValue(5);
    Window().Sample().Line().setText("Hello");
    session_.reset();
    StartSession();
    QCOMPARE(Window().Zoom(), 3);
    QCOMPARE(Overview().ChosenScale(), 4);  // shown as large as the panel allows
    QVERIFY(Overview().Scale() <= 4);
    QCOMPARE(Sample().Scale(), 5);
    QCOMPARE(Sample().Text(), QString("Hello"));
    QSettings stored(dir_->filePath("settings.ini"), QSettings::IniFormat);
    QCOMPARE(stored.value("Desktop/Zoom").toInt(), 3);
  }

  void overviewFollowsThePaintAndGoesToTheClickedGlyph() {
    MakeRoom(1, 600);
    QTRY_VERIFY(Overview().isVisible());
    Window().Overview().ChooseScale(1);  // a glyph pixel a screen pixel
    QCOMPARE(Overview().Current(), 65);
    // Paint a cell: the working copy shows before any commit.
    const auto inkIn65 = [&] {
      const QImage shown = Overview().grab().toImage();
      int ink = 0;
      const QRect cell = Overview().CellRect(65).adjusted(3, 3, -3, -3);
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
          ink += shown.pixelColor(x, y) == Qt::black;
      }
      return ink;
    };
    QCOMPARE(inkIn65(), 0);
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(1, Geo().GridRows - 1));
    QCOMPARE(inkIn65(), 1);

    const QPoint z = Overview().CellRect('Z').center();
    QCOMPARE(Overview().CodeAt(z), int('Z'));
    QCOMPARE(Overview().CodeAt(QPoint(1, 1)), -1);  // the row labels
    QTest::mouseClick(&Overview(), Qt::LeftButton, Qt::NoModifier, z);
    QCOMPARE(Form().Editor().CurrentGlyph(), int('Z'));
    QCOMPARE(Overview().Current(), int('Z'));
    QCOMPARE(Form().Document().font.GlyphTable[65].bitmap[0], uint8_t{0x40});  // committed
    // One undo step, as Pick.
    Window().RunHandler([&] { Form().Click(Form().Undo1); });
    QCOMPARE(Form().Editor().CurrentGlyph(), 65);
    QCOMPARE(Overview().Current(), 65);

    // The range's rows: 96 codes in 6 rows of 16 from 32.
    QCOMPARE(Overview().CodeAt(Overview().CellRect(32).center()), 32);
    QCOMPARE(Overview().CodeAt(Overview().CellRect(127).center()), 127);
    QCOMPARE(Overview().CellRect(48).top(), Overview().CellRect(32).bottom());
  }

  void shiftClickSelectsCodesFromTheCurrentGlyph() {
    MakeRoom(1, 600);
    QTRY_VERIFY(Overview().isVisible());
    QCOMPARE(Overview().Current(), 65);
    QVERIFY(!Overview().Selection());
    QTest::mouseClick(&Overview(), Qt::LeftButton, Qt::ShiftModifier,
                      Overview().CellRect('C').center());
    QCOMPARE(Overview().Selection(), (std::optional<std::pair<int, int>>{{65, 67}}));
    QCOMPARE(Form().Editor().CurrentGlyph(), 65);  // selecting does not go
    QCOMPARE(Window().OverviewSelection(), Overview().Selection());
    QTest::mouseClick(&Overview(), Qt::LeftButton, Qt::ShiftModifier,
                      Overview().CellRect('0').center());
    QCOMPARE(Overview().Selection(), (std::optional<std::pair<int, int>>{{48, 65}}));
    QTest::mouseClick(&Overview(), Qt::LeftButton, Qt::NoModifier,
                      Overview().CellRect('Z').center());
    QVERIFY(!Overview().Selection());
    QCOMPARE(Form().Editor().CurrentGlyph(), int('Z'));
  }

  void sampleTextIsSetInTheFontOnItsBaseline() {
    QCOMPARE(Sample().Text(), QString("The quick brown fox jumps over the lazy dog 0123456789"));
    SetGlyph('C', {"#..", "###"});
    SetGlyph('D', {"#####"});
    SetGlyph('?', {"##", "##", "##"});
    Window().Sample().Line().setText(QString::fromUtf8("CD\u00e9\u4e00C"));
    // Each glyph advances by its width; é (233) and 一 lie outside 32-127: the '?' glyph.
    QCOMPARE(Sample().Advances(), (std::vector<int>{0, 3, 8, 10, 12, 15}));

    // The default glyph of a 256-character font is '?' as well; a range without it takes its first.
    GlyphImages glyphs;
    glyphs.Update(Form());
    QCOMPARE(SampleTextView::CodeFor(QChar(0x4e00), glyphs), int('?'));
    QCOMPARE(SampleTextView::CodeFor(QChar(31), glyphs), int('?'));
    QCOMPARE(SampleTextView::CodeFor(QChar('C'), glyphs), int('C'));

    // Glyphs stand on the line's bottom, the baseline `baseline` rows above it.
    test::FormAccess::Document(Form()).properties.baseline = 1;
    Window().Sample().ScaleBox().setValue(3);
    Window().Refresh();
    QCOMPARE(Sample().Baseline(), 1);
    const QImage shown = Sample().grab().toImage();
    const QPoint origin = Sample().Origin();
    QCOMPARE(shown.pixelColor(origin.x(), origin.y() - 1), QColor(Qt::black));  // C, bottom row
    QVERIFY(shown.pixelColor(origin.x() + 3, origin.y() - 4) != QColor(Qt::black));  // its paper
    // The baseline guide, past the end of the text.
    const QColor paper = shown.pixelColor(shown.width() - 1, origin.y() - 6);
    QVERIFY(shown.pixelColor(shown.width() - 1, origin.y() - 3) != paper);
    QVERIFY(shown.pixelColor(origin.x() + 3 * 3, origin.y() - 1) == QColor(Qt::black));  // D
    QVERIFY(shown.pixelColor(origin.x() + 3 * 3, origin.y() - 4) != QColor(Qt::black));

    // Painting the current glyph shows at once.
    Window().Sample().Line().setText("A");
    QCOMPARE(Sample().Advances(), (std::vector<int>{0, 2}));
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(5, Geo().GridRows - 1));
    QCOMPARE(Sample().Advances(), (std::vector<int>{0, 6}));
    QCOMPARE(Sample().grab().toImage().pixelColor(origin.x() + 5 * 3, origin.y() - 1),
             QColor(Qt::black));
  }

  void fullScreenCornerSaysWhichFontAndWhetherItChanged() {
    QVERIFY(!Window().WhereLabel().isVisible());  // the title bar says it
    Window().showFullScreen();
    QTRY_VERIFY(Window().WhereLabel().isVisible());
    QCOMPARE(Window().WhereLabel().text(), QString("new font"));
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(0, Geo().GridRows - 1));
    QVERIFY(Window().WhereLabel().text().startsWith("new font"));
    QVERIFY(Window().WhereLabel().text().contains("modified"));
    Window().showNormal();
    QTRY_VERIFY(!Window().WhereLabel().isVisible());

    // A name longer than the room is shortened in its middle; the mark shows whole.
    const QString name = QString(100, 'n') + "-end.zvk";
    Window().RunHandler([&] { Form().OpenFromCommandLine(WriteConsoleFont(name)); });
    Window().showFullScreen();
    QTRY_VERIFY(Window().WhereLabel().isVisible());
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(0, Geo().GridRows - 1));
    const QLabel& corner = Window().WhereLabel();
    QVERIFY(corner.text().startsWith("nnn"));
    QVERIFY(corner.text().contains(QString::fromUtf8("…")));
    QVERIFY(corner.text().endsWith("-end.zvk  " + QString::fromUtf8("●") + " modified"));
    QTRY_VERIFY(corner.geometry().right() < Window().menuBar()->width());
    QVERIFY(corner.width() >= corner.sizeHint().width());
    Window().showNormal();
  }

  // A console font opens in Fit Glyph: its cell fills the room beside the
  // panels; clicks still land on their cells; zooming keeps the glyph in view.
  void fitGlyphShowsTheFontsCellLargeBesideThePanels() {
    QCOMPARE(Window().Zoom(), MainWindow::kZoomAuto);
    QCOMPARE(Window().EffectiveZoom(), MainWindow::kZoomFit);  // a new font: the whole grid
    Window().resize(1920, 1080 - 40);
    QTRY_COMPARE(Window().width(), 1920);
    Window().RunHandler([&] { Form().OpenFromCommandLine(WriteConsoleFont()); });
    QCOMPARE(Window().EffectiveZoom(), MainWindow::kZoomFitGlyph);
    QVERIFY(Action("ZoomFitGlyph")->isChecked());
    QVERIFY(!Action("ZoomFit")->isChecked());
    QVERIFY(Window().PanelsShown());
    QVERIFY2(View().Geometry().scale * Geo().CellSize >= 30,
             qPrintable(QString::number(View().Geometry().scale * Geo().CellSize)));
    QVERIFY(GlyphInView());
    // The region holds the box, the origin and the baseline marks.
    const QRect region = Window().GlyphRegion();
    QVERIFY(region.contains(QPoint(Geo().GridLeft, Geo().GridBottom)));
    QVERIFY(region.contains(View().BaselineMarkLeft()));
    QVERIFY(region.contains(QPoint(Geo().GridLeft + 8 * Geo().CellSize - 1,
                                   Geo().GridBottom + 1 - 16 * Geo().CellSize)));

    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(1, Geo().GridRows - 1));
    QCOMPARE(Form().Editor().GlyphNow(65).bitmap[15], uint8_t{0xC0});

    const int before = View().Geometry().scale;
    Window().ZoomIn();
    QCOMPARE(View().Geometry().scale, before + 1);
    const QRect shown(View().mapFrom(Window().ViewScroller().viewport(), QPoint(0, 0)),
                      Window().ViewScroller().viewport()->size());
    QVERIFY(shown.contains(View().Geometry().ToWidget(Window().GlyphRegion()).center()));
    QVERIFY(Window().PanelsShown());

    QCOMPARE(Window().Zoom(), before + 1);  // chosen now
    Window().SetZoom(MainWindow::kZoomAuto);
    QCOMPARE(Window().EffectiveZoom(), MainWindow::kZoomFitGlyph);
  }

  // The overview's magnification fits the panel's width, also when a larger one was chosen.
  void overviewMagnificationFitsThePanel() {
    MakeRoom(1, 600);
    Window().RunHandler([&] { Form().OpenFromCommandLine(WriteConsoleFont()); });
    QTRY_VERIFY(Window().PanelsShown());
    QWidget* port = Overview().parentWidget();
    QTRY_VERIFY(Overview().width() <= port->width());
    QVERIFY(Overview().Scale() >= 1);
    QCOMPARE(Overview().ChosenScale(), 0);
    Window().Overview().ScaleBox().setValue(4);  // 16 glyphs of 32 pixels: wider than the panel
    QCOMPARE(Overview().ChosenScale(), 4);
    QVERIFY(Overview().Scale() < 4);
    QVERIFY(Overview().width() <= port->width());
    QCOMPARE(Window().Overview().ScaleBox().value(), Overview().Scale());
    QCOMPARE(Window().ViewSettings().overviewScale, 4);  // the choice is what is kept
  }

  // The sample line keeps the keys a line needs and hands the editor's on.
  void sampleLineHandsTheEditorsKeysOn() {
    ActivateWindow();
    MakeRoom(1, 600);
    QTRY_VERIFY(Window().PanelsShown());
    QLineEdit& line = Window().Sample().Line();
    line.setFocus();
    QCOMPARE(Form().Editor().CurrentGlyph(), 65);
    QTest::keyClick(&line, Qt::Key_PageDown);
    QCOMPARE(Form().Editor().CurrentGlyph(), 66);
    QTest::keyClick(&line, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&View()));
    // The magnification boxes and the overview take no focus from the editor.
    QCOMPARE(Window().Overview().ScaleBox().focusPolicy(), Qt::NoFocus);
    QCOMPARE(Window().Sample().ScaleBox().focusPolicy(), Qt::NoFocus);
    QCOMPARE(Overview().parentWidget()->parentWidget()->focusPolicy(), Qt::NoFocus);
  }

  void helpWindowGoesBesideOrBelowTheMenuAndEscapeOrCtrlWCloseIt() {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
      QRect editor;
      QRect expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 1000, 700), QRect(1000, 0, 820, 600)},       // room on the right
        {QRect(1000, 100, 900, 700), QRect(180, 100, 820, 600)},  // room on the left
        {screen, QRect(550, 240, 820, 600)},                      // full screen: centred
        {QRect(0, 0, 1920, 500), QRect(550, 31, 820, 600)},       // never over the menu
    };
    for (const Case& c : cases) {
      const QRect placed = HelpPlacement(c.editor, c.editor.top() + 30, screen, QSize(820, 600));
      QCOMPARE(placed, c.expected);
    }
    // Larger than the screen: fitted to it.
    QCOMPARE(HelpPlacement(QRect(0, 0, 640, 480), 20, QRect(0, 0, 640, 480), QSize(820, 600)),
             QRect(0, 0, 640, 480));

    ActivateWindow();
    Key(Qt::Key_F1);
    HelpWindow* help = session_->UiService().Help();
    QVERIFY(help != nullptr && help->isVisible());
    QVERIFY(help->isWindow());
    QTRY_VERIFY(QApplication::activeWindow() == help);
    QTest::keyClick(help->SearchField(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!help->isVisible());
    ActivateWindow();
    Key(Qt::Key_F1);
    QVERIFY(help->isVisible());
    QTRY_VERIFY(QApplication::activeWindow() == help);
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
  }
};

QTEST_MAIN(DesktopViewsTest)
#include "qt_desktop_views_test.moc"
