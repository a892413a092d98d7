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

#include "../support/form_access.h"
#include "gx/gx.h"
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
    MakeRoom(1, 100);
    QVERIFY(!Window().PanelsShown());
    MakeRoom(2, 500);
    QTRY_VERIFY(Window().PanelsShown());
    // The panels never take the picture's room: the picture is whole at its zoom.
    QVERIFY(View().width() >= Picture().width() * 2);
    QCOMPARE(Window().ViewScroller().horizontalScrollBar()->maximum(), 0);
    Window().SetZoom(3);  // no room left beside it
    QVERIFY(!Window().PanelsShown());
  }

  void viewChoicesAreRememberedInTheSettings() {
    Window().SetZoom(3);
    Window().Overview().ScaleBox().setValue(4);
    Window().Sample().ScaleBox().setValue(5);
    Window().Sample().Line().setText("Hello");
    session_.reset();
    StartSession();
    QCOMPARE(Window().Zoom(), 3);
    QCOMPARE(Overview().Scale(), 4);
    QCOMPARE(Sample().Scale(), 5);
    QCOMPARE(Sample().Text(), QString("Hello"));
    QSettings stored(dir_->filePath("settings.ini"), QSettings::IniFormat);
    QCOMPARE(stored.value("Desktop/Zoom").toInt(), 3);
  }

  void overviewFollowsThePaintAndGoesToTheClickedGlyph() {
    MakeRoom(1, 600);
    QTRY_VERIFY(Overview().isVisible());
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
    Window().RunHandler([&] { Form().Undo1Click(); });
    QCOMPARE(Form().Editor().CurrentGlyph(), 65);
    QCOMPARE(Overview().Current(), 65);

    // The range's rows: 96 codes in 6 rows of 16 from 32.
    QCOMPARE(Overview().CodeAt(Overview().CellRect(32).center()), 32);
    QCOMPARE(Overview().CodeAt(Overview().CellRect(127).center()), 127);
    QCOMPARE(Overview().CellRect(48).top(), Overview().CellRect(32).bottom());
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
