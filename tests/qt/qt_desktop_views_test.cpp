// The views around the editor's screen: zoom and the resizable window, the
// font overview, the sample text, the full-screen corner and the help window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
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
#include "qt/overview_layout.h"
#include "qt/sample_text.h"
#include "qt/screen_view.h"
#include "qt/unicode_blocks.h"

using namespace vz;

namespace {

// A glyph with no ink: its characters and its position in the encoding.
Glyph GlyphOf(std::initializer_list<char32_t> characters, int32_t encoding) {
  Glyph made;
  made.codePoints = characters;
  made.encoding = encoding;
  return made;
}

}  // namespace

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
  // Opens a font file as the command line does.
  void Open(const std::string& path) {
    Window().RunHandler([&] { Form().OpenFromCommandLine(path); });
  }
  // The overview's cell of `code` as the scroll area shows it.
  bool CellInSight(int code) {
    const QRect cell = Overview().CellRect(code);
    const QWidget* port = Overview().parentWidget();
    const QRect shown(Overview().mapFrom(port, QPoint(0, 0)), port->size());
    return !cell.isEmpty() && shown.contains(cell);
  }
  static const char* UnifontPath() { return "/usr/share/unifont/unifont.hex"; }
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

  // A font of 57,000 glyphs: by block, the block list and the code field move
  // the overview, a click makes a glyph current, a code point the font lacks is hatched.
  void overviewOfALargeFontGoesByBlockAndCode() {
    if (!QFile::exists(UnifontPath())) QSKIP("unifont.hex is not installed");
    MakeRoom(1, 600);
    QTRY_VERIFY(Overview().isVisible());
    Open(UnifontPath());
    QVERIFY(Form().Document().model != nullptr);
    QVERIFY(Form().Document().font.GlyphTable.size() > 50000);
    QVERIFY(Overview().ByBlock());
    OverviewPanel& panel = Window().Overview();
    QVERIFY(panel.BlockBox().isVisible() && panel.CodeField().isVisible());
    const BitmapFont& font = Form().Document().model->font;
    const auto codeOf = [&](char32_t ch) { return static_cast<int>(*font.FindCodePoint(ch)); };

    const int cyrillic = panel.BlockBox().findText("Cyrillic");
    QVERIFY(cyrillic > 0);
    panel.ShowBlock(cyrillic);
    QCOMPARE(panel.BlockBox().currentIndex(), cyrillic);
    qobject_cast<QScrollArea*>(Overview().parentWidget()->parentWidget())
        ->verticalScrollBar()
        ->setValue(0);
    QCOMPARE(panel.BlockBox().currentText(), QString("Basic Latin"));  // it follows the scrolling
    panel.ShowBlock(cyrillic);
    const int zhe = codeOf(0x0416);
    QVERIFY(CellInSight(zhe));
    QVERIFY(!CellInSight(codeOf(U'A')));
    QTest::mouseClick(&Overview(), Qt::LeftButton, Qt::NoModifier,
                      Overview().CellRect(zhe).center());
    QCOMPARE(Form().Editor().CurrentGlyph(), zhe);
    QCOMPARE(Overview().Current(), zhe);

    // The code field goes to the glyph; the overview follows the current glyph.
    const struct {
      const char* typed;
      char32_t character;
    } jumps[] = {{"U+4E00", 0x4E00}, {"20ac", 0x20AC}, {"u+ff21", 0xFF21}};
    for (const auto& jump : jumps) {
      panel.CodeField().setText(jump.typed);
      QVERIFY(panel.JumpTo(panel.CodeField().text()));
      QCOMPARE(Form().Editor().CurrentGlyph(), codeOf(jump.character));
      QVERIFY2(CellInSight(codeOf(jump.character)), jump.typed);
    }
    // Typed: Enter goes there and gives the keys back to the editor.
    ActivateWindow();
    panel.CodeField().setFocus();
    panel.CodeField().clear();
    QTest::keyClicks(&panel.CodeField(), "3042");
    QTest::keyClick(&panel.CodeField(), Qt::Key_Return);
    QCOMPARE(Form().Editor().CurrentGlyph(), codeOf(0x3042));
    QVERIFY(View().hasFocus());
    QVERIFY(CellInSight(codeOf(0x3042)));
    QCOMPARE(panel.BlockBox().currentText(), QString("Hiragana"));
    QVERIFY(!panel.JumpTo("U+D800"));  // a surrogate: nothing to go to
    QVERIFY(!panel.JumpTo("no code"));
    Window().RunHandler([&] { Form().GoToGlyph(codeOf(U'A')); });
    QVERIFY(CellInSight(codeOf(U'A')));
    QCOMPARE(panel.BlockBox().currentText(), QString("Basic Latin"));

    // U+FFFE, which unifont lacks, is hatched; the space, a glyph of no ink, is a plain cell.
    const OverviewLayout& layout = Overview().Layout();
    const size_t specials = layout.RowOfKey(0xFFF0);
    QCOMPARE(layout.CodeAt({specials, 14}), -1);
    Window().RunHandler([&] { Form().GoToGlyph(codeOf(0xFFFD)); });
    const QRect space = Overview().CellRect(codeOf(U' '));
    const QRect absent(space.left() + 14 * (space.width() - 1), Overview().RowRect(specials).top(),
                       space.width(), space.height());
    QCOMPARE(Overview().CodeAt(absent.center()), -1);
    const auto marked = [&](QRect cell) {
      const QImage shown = Overview().grab(cell).toImage();  // the whole overview is huge
      int pixels = 0;
      for (int y = 3; y < shown.height() - 3; ++y) {
        for (int x = 3; x < shown.width() - 3; ++x)
          pixels += shown.pixelColor(x, y) != Overview().palette().color(QPalette::Base);
      }
      return pixels;
    };
    QCOMPARE(marked(space), 0);
    QVERIFY(marked(absent) > absent.width());

    // Another font of another format takes the place of the first.
    const QString small = dir_->filePath("small.hex");
    {
      QFile hex(small);
      QVERIFY(hex.open(QIODevice::WriteOnly));
      hex.write(
          "0041:0000000018242442427E424242420000\n"
          "0416:0000000049494949493E494949494949\n");
    }
    Open(small.toStdString());
    QCOMPARE(Form().Document().font.GlyphTable.size(), size_t{2});
    QVERIFY(Overview().ByBlock());
    QCOMPARE(panel.BlockBox().count(), 2);
    QCOMPARE(panel.BlockBox().itemText(1), QString("Cyrillic"));
    QCOMPARE(Overview().CodeAt(Overview().CellRect(1).center()), 1);
    QCOMPARE(Overview().height(), 4 * (Overview().CellRect(1).height() - 1) + 1);
    // A command that changes a glyph the editor never reached shows too.
    const auto ink = [&](int code) {
      const QImage shown = Overview().grab(Overview().CellRect(code)).toImage();
      int pixels = 0;
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) pixels += shown.pixelColor(x, y) == Qt::black;
      }
      return pixels;
    };
    QVERIFY(Form().Editor().CurrentGlyph() != 1);
    QVERIFY(ink(1) > 20);
    Bitmap& zheBitmap = test::FormAccess::Document(Form()).model->font.glyphs[1].bitmap;
    std::fill(zheBitmap.rows.begin(), zheBitmap.rows.end(), uint8_t{0});
    Window().Refresh();
    QCOMPARE(ink(1), 0);

    // A ZVK font again: its rows of codes, no block list.
    Window().RunHandler([&] { Form().Click(Form().New1); });
    QVERIFY(!Overview().ByBlock());
    QVERIFY(!panel.BlockBox().isVisible());
    QCOMPARE(Overview().CodeAt(Overview().CellRect('Z').center()), int('Z'));
  }

  void overviewLayoutGroupsByBlockAndEncoding() {
    BitmapFont byCharacter;
    byCharacter.glyphs = {GlyphOf({U'B'}, -1), GlyphOf({0x0416}, -1), GlyphOf({}, -1),
                          GlyphOf({U'A', 0x0391}, -1), GlyphOf({0x0001F600}, -1)};
    OverviewLayout layout;
    layout.Build(byCharacter);
    QVERIFY(layout.KeysAreCharacters());
    QStringList groups;
    for (const OverviewLayout::Group& group : layout.Groups())
      groups << QString::fromStdString(group.name);
    QCOMPARE(groups, QStringList({"Basic Latin", "Greek and Coptic", "Cyrillic", "Emoticons",
                                  "Glyphs without a character"}));
    using Kind = OverviewLayout::RowKind;
    const struct {
      Kind kind;
      int32_t start;
    } rows[] = {{Kind::Heading, 0x40},    {Kind::Keys, 0x40},     {Kind::Heading, 0x390},
                {Kind::Keys, 0x390},      {Kind::Heading, 0x410}, {Kind::Keys, 0x410},
                {Kind::Heading, 0x1F600}, {Kind::Keys, 0x1F600},  {Kind::Heading, 0},
                {Kind::Unkeyed, 0}};
    QCOMPARE(layout.Rows().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
      QVERIFY(layout.Rows()[i].kind == rows[i].kind);
      QCOMPARE(layout.Rows()[i].start, rows[i].start);
    }
    // Each glyph's place holds it: by its first character, or last by its position.
    for (int code = 0; code < 5; ++code) {
      const auto place = layout.PlaceOf(code);
      QVERIFY2(place.has_value(), qPrintable(QString::number(code)));
      QCOMPARE(layout.CodeAt(*place), code);
    }
    QCOMPARE(layout.CodeAt({1, 1}), 3);            // A
    QCOMPARE(layout.CodeAt({3, 1}), 3);            // Alpha, its second character
    QCOMPARE(layout.CodeAt({1, 3}), -1);           // C is absent
    QCOMPARE(layout.CodeAt({9, 1}), -1);           // past the glyphs without a character
    QCOMPARE(layout.RowOfKey(0x0300), size_t{2});  // absent: the next block's heading

    BitmapFont byEncoding;  // no characters, an encoding of its own
    byEncoding.charsetRegistry = "KOI8";
    byEncoding.charsetEncoding = "R";
    byEncoding.glyphs = {GlyphOf({}, 0xE1), GlyphOf({}, 0x41), GlyphOf({}, -1)};
    layout.Build(byEncoding);
    QVERIFY(!layout.KeysAreCharacters());
    QCOMPARE(layout.Groups().size(), size_t{2});
    QCOMPARE(layout.Groups()[0].name, std::string("Encoding KOI8-R"));
    QCOMPARE(layout.CodeAt(*layout.PlaceOf(0)), 0);
    QCOMPARE(layout.PlaceOf(1)->row, size_t{1});
    QCOMPARE(layout.PlaceOf(0)->row, size_t{2});
    QCOMPARE(layout.CodeAt(*layout.PlaceOf(2)), 2);

    // Characters beyond the block table are grouped by page.
    BitmapFont beyond;
    beyond.glyphs = {GlyphOf({0x30001}, -1), GlyphOf({0x300F0}, -1), GlyphOf({0x30100}, -1)};
    layout.Build(beyond);
    QCOMPARE(layout.Groups().size(), size_t{2});
    QCOMPARE(layout.Groups()[0].name, std::string("U+30000..U+300FF"));
    QCOMPARE(layout.Groups()[1].name, std::string("U+30100..U+301FF"));
    QCOMPARE(layout.Rows().size(), size_t{5});
  }

  // The block table agrees with the Unicode data where it is installed.
  void unicodeBlocksAreThoseOfUnicode() {
    const std::span<const UnicodeBlock> blocks = UnicodeBlocks();
    QVERIFY(blocks.size() > 150);
    for (size_t i = 0; i < blocks.size(); ++i) {
      QVERIFY(blocks[i].first % 16 == 0 && blocks[i].last % 16 == 15);
      if (i > 0) QVERIFY(blocks[i].first > blocks[i - 1].last);
    }
    QCOMPARE(QString(BlockOf(0x0416)->name), QString("Cyrillic"));
    QCOMPARE(QString(BlockOf(0x4E00)->name), QString("CJK Unified Ideographs"));
    QVERIFY(BlockOf(0x0870 - 1) != nullptr);
    QVERIFY(BlockOf(0x30000) == nullptr);
    QFile data("/usr/share/unicode/Blocks.txt");
    if (!data.open(QIODevice::ReadOnly)) QSKIP("the Unicode data is not installed");
    QSet<QString> known;
    while (!data.atEnd()) {
      const QString line = QString::fromUtf8(data.readLine()).trimmed();
      if (!line.isEmpty() && !line.startsWith('#')) known.insert(line);
    }
    for (const UnicodeBlock& block : blocks) {
      const QString line = QStringLiteral("%1..%2; %3")
                               .arg(uint(block.first), 4, 16, QChar('0'))
                               .arg(uint(block.last), 4, 16, QChar('0'))
                               .toUpper()
                               .arg(block.name);
      QVERIFY2(known.contains(line), qPrintable(line));
    }
  }

  void sampleTextOfAFontWithCharactersShowsTheDefaultGlyphOrABox() {
    BitmapFont withCharacters;
    withCharacters.glyphs = {GlyphOf({U'A'}, 0x41), GlyphOf({0x0416}, 0xB6), GlyphOf({U'?'}, 0x3F)};
    BitmapFont koi8 = withCharacters;  // the same glyphs without their characters
    for (Glyph& each : koi8.glyphs) each.codePoints.clear();
    koi8.charsetRegistry = "KOI8";
    BitmapFont latin1 = koi8;
    latin1.charsetRegistry = "ISO8859";
    latin1.charsetEncoding = "1";
    BitmapFont withDefault = withCharacters;
    withDefault.defaultChar = 0x3F;
    const struct {
      const BitmapFont* font;
      char32_t character;
      int code;
    } cases[] = {
        {&withCharacters, U'A', 0},
        {&withCharacters, 0x0416, 1},
        {&withCharacters, U'B', -1},
        {&withCharacters, 0x00B6, -1},  // the position is not the character
        {&withDefault, U'B', 2},
        {&withDefault, 0x1F600, 2},
        {&latin1, 0x00B6, 1},
        {&koi8, U'A', 0},
        {&koi8, 0x00B6, -1},  // an unknown encoding: ASCII only
    };
    for (const auto& c : cases) {
      QCOMPARE(SampleTextView::ModelCodeFor(c.character, *c.font), c.code);
    }

    if (!QFile::exists(UnifontPath())) QSKIP("unifont.hex is not installed");
    MakeRoom(1, 600);
    QTRY_VERIFY(Sample().isVisible());
    Open(UnifontPath());
    Window().Sample().Line().setText(QString::fromUcs4(U"A\u0416\U0001F600A", 4));
    const std::vector<int> edges = Sample().Advances();
    QCOMPARE(edges.size(), size_t{5});  // by character, not by UTF-16 unit
    QCOMPARE(edges[1], 8);
    QCOMPARE(edges[2], 16);
    QVERIFY(edges[3] - edges[2] >= 4);  // the box of the character unifont lacks
    const QImage shown = Sample().grab().toImage();
    const QPoint origin = Sample().Origin();
    const int scale = Sample().Scale();
    int ink = 0;
    for (int x = origin.x() + edges[2] * scale; x < origin.x() + edges[3] * scale; ++x)
      ink +=
          shown.pixelColor(x, origin.y() - 2 * scale) == Sample().palette().color(QPalette::Text);
    QVERIFY(ink > 0);
  }

  // A glyph with metrics: the baseline across the grid, its origin and advance beside it.
  void glyphMetricsAreMarkedBesideTheGrid() {
    const std::string path = dir_->filePath("small.bdf").toStdString();
    {
      QFile bdf(QString::fromStdString(path));
      QVERIFY(bdf.open(QIODevice::WriteOnly));
      bdf.write(
          "STARTFONT 2.1\nFONT small\nSIZE 8 75 75\nFONTBOUNDINGBOX 5 8 -1 -2\n"
          "STARTPROPERTIES 2\nFONT_ASCENT 6\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS 2\n"
          "STARTCHAR left\nENCODING 65\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 3 5 -1 -2\nBITMAP\n"
          "E0\nA0\nE0\n80\n80\nENDCHAR\n"
          "STARTCHAR right\nENCODING 66\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 2 3 2 0\nBITMAP\n"
          "C0\nC0\nC0\nENDCHAR\nENDFONT\n");
    }
    MakeRoom(2, 0);
    QVERIFY(View().BaselineLine().isEmpty());  // a ZVK font keeps its baseline marks only
    QVERIFY(View().OriginMarkTop().isEmpty());
    Open(path);
    QVERIFY(Form().Document().model != nullptr);
    QCOMPARE(Form().Editor().CurrentGlyph(), 0);
    const auto widgetPixel = [&](QPoint picture) {
      const QPoint at = View().Geometry().ToWidget(QRect(picture, QSize(1, 1))).topLeft();
      return View().grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
    };
    const struct {
      int code;
      int origin;  // columns from the grid's left
      int advance;
    } glyphs[] = {{0, 1, 5}, {1, 0, 5}};
    for (const auto& glyph : glyphs) {
      Window().RunHandler([&] { Form().GoToGlyph(glyph.code); });
      // Two rows below the baseline: the cells start at the lowest box's bottom.
      QCOMPARE(View().BaselineMarkLeft().top() + 1, Geo().GridBottom + 1 - 2 * Geo().CellSize);
      QCOMPARE(View().BaselineLine().top(), View().BaselineMarkLeft().top());
      QVERIFY(View().BaselineLine().left() <= Geo().GridLeft &&
              View().BaselineLine().right() >= Geo().GridRight);
      const int origin = Geo().GridLeft + glyph.origin * Geo().CellSize;
      const int advance = Geo().GridLeft + glyph.advance * Geo().CellSize;
      QCOMPARE(View().OriginMarkTop().left() + 1, origin);
      QCOMPARE(View().OriginMarkBottom().left() + 1, origin);
      QCOMPARE(View().AdvanceMarkTop().left() + 1, advance);
      QCOMPARE(View().AdvanceMarkBottom().left() + 1, advance);
      QVERIFY(View().OriginMarkTop().bottom() < Geo().GridTop);
      QVERIFY(View().OriginMarkBottom().top() > Geo().GridBottom);
      // Drawn over the widget; the editor's picture stays as it drew it.
      for (const auto& [mark, color] :
           {std::pair{View().OriginMarkBottom(), ScreenView::OriginMarkColor()},
            std::pair{View().AdvanceMarkTop(), ScreenView::AdvanceMarkColor()}}) {
        QCOMPARE(widgetPixel(mark.topLeft()), color);
        QVERIFY(QColor(session_->Surface().PixelAt(mark.x(), mark.y())) != color);
      }
    }
    const QPoint onLine(Geo().GridLeft + Geo().CellSize / 2, View().BaselineLine().top() + 1);
    QVERIFY(widgetPixel(onLine) != QColor(session_->Surface().PixelAt(onLine.x(), onLine.y())));

    Window().RunHandler([&] { Form().Click(Form().New1); });
    QVERIFY(Form().Document().model == nullptr);
    QVERIFY(View().OriginMarkTop().isEmpty() && View().BaselineLine().isEmpty());
    QVERIFY(!View().BaselineMarkLeft().isEmpty());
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
