// The desktop window bound to the form, driven as a user drives it: menus,
// shortcuts, the mouse on the grid, the title, the system clipboard and the dialogs.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "gx/gx.h"
#include "model/zvk_file.h"
#include "qt/about_dialog.h"
#include "qt/desktop_session.h"
#include "qt/font_overview.h"
#include "qt/format_dialogs.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "qt/menu_mirror.h"
#include "qt/pick_character_dialog.h"
#include "qt/screen_view.h"
#include "qt/transform_dialog.h"
#include "transform/font_transforms.h"

using namespace vz;

namespace {

// Reads the layer palette entry at the index, dropping its fourth field.
QColor PaletteColor(int index) {
  const PaletteEntry& e = GxGetLayerPalette().entries[index];
  return QColor(e.red, e.green, e.blue);
}

// Runs `act` on the next modal dialog once it is shown.
void OnNextModal(std::function<void(QWidget*)> act) {
  // The poll function lives in a shared_ptr, so each timer lambda can call it again after the
  // scope has ended. The zero-delay first shot only fires once the event loop runs. That lets the
  // caller arm it before the call that opens the dialog, whose own event loop then delivers the
  // timer. Retries run every 10 ms, 500 times, before warning.
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [act, poll](int triesLeft) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
    } else if (triesLeft > 0) {
      QTimer::singleShot(10, [poll, triesLeft] { (*poll)(triesLeft - 1); });
    } else {
      qWarning("no modal dialog appeared");
    }
  };
  QTimer::singleShot(0, [poll] { (*poll)(500); });
}

}  // namespace

// Compares every menu action with its item; stops the test at the first difference.
#define CHECK_MENUS()                       \
  do {                                      \
    ExpectMenusMirrorTheForm();             \
    if (QTest::currentTestFailed()) return; \
  } while (false)

// init builds a fresh session and temporary directory before each test slot, and cleanup destroys
// them after it, so no state carries between tests.
class DesktopWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<DesktopSession> session_;

  TForm1& Form() { return session_->Form(); }
  MainWindow& Window() { return session_->Window(); }
  ScreenView& View() { return Window().View(); }
  // The editor's layout gives the grid and preview positions in picture pixels.
  const Geometry& Geo() { return Form().Editor().Layout(); }

  // Widget position of the middle of grid cell (i, j), j counted from the top.
  QPoint CellPoint(int i, int j) {
    // The centre of the cell in picture pixels is mapped as a 1x1 rectangle and its centre is
    // taken. At scale 2 the point therefore lands inside the 2x2 block rather than on its corner.
    const QPoint picture(Geo().GridLeft + i * Geo().CellSize + Geo().CellSize / 2,
                         Geo().GridTop + j * Geo().CellSize + Geo().CellSize / 2);
    return View().Geometry().ToWidget(QRect(picture, QSize(1, 1))).center();
  }
  // What the window shows at a picture pixel.
  QColor Shown(QPoint picture) {
    // Grabs the whole view and reads the top-left widget pixel of the picture pixel's scaled
    // block.
    const QImage image = View().grab().toImage();
    const ViewGeometry& g = View().Geometry();
    return image.pixelColor(g.origin + picture * g.scale);
  }
  // The preview shows one pixel per glyph pixel, while the grid uses CellSize pixels per cell.
  QPoint PreviewPixel(int i, int j) { return {Geo().PreviewLeft + i, Geo().PreviewTop + j}; }
  QPoint CellInterior(int i, int j) {
    // One pixel in from the cell's top-left corner.
    return {Geo().GridLeft + i * Geo().CellSize + 1, Geo().GridTop + j * Geo().CellSize + 1};
  }

  // The bottom `rows` rows of the first `columns` columns of the preview as pixel art.
  QString PreviewArt(int columns, int rows) {
    // Reads the session's surface, not the widget. PreviewArt(3, 1) thus gives only the bottom
    // row, e.g. "##.\n".
    QString art;
    for (int j = Geo().GridRows - rows; j < Geo().GridRows; ++j) {
      for (int i = 0; i < columns; ++i) {
        const QPoint p = PreviewPixel(i, j);
        art +=
            session_->Surface().PixelAt(p.x(), p.y()) == PaletteColor(InkColor).rgb() ? '#' : '.';
      }
      art += '\n';
    }
    return art;
  }

  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&View(), button, Qt::NoModifier, at);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
  }
  QAction* ActionOf(const std::string& name) { return Window().Menus().ActionFor(name); }

  // The form's shortcut, or the one the desktop adds (Ctrl+Q for Exit).
  static QKeySequence ExpectedShortcut(const MenuItem& item) {
    // Exit1 carries no form shortcut to compare, so the desktop's Ctrl+Q is expected instead.
    if (item.Name == "Exit1") return QKeySequence("Ctrl+Q");
    return KeySequenceFromShortCut(item.Shortcut);
  }

  void ExpectMenusMirrorTheForm() {
    // QVERIFY2 returns only from this helper, which is why CHECK_MENUS tests currentTestFailed
    // afterwards. Separators are compared only by enabled and visible state.
    for (MenuItem* item : Form().AllItems()) {
      QAction* action = ActionOf(item->Name);
      QVERIFY2(action != nullptr, item->Name.c_str());
      // A hidden action counts as disabled in Qt; the form ignores hidden items too.
      const bool same = action->isEnabled() == (item->Enabled && item->Visible) &&
                        action->isVisible() == item->Visible &&
                        (item->IsSeparator() ||
                         (action->text() == QString::fromStdString(item->Caption) &&
                          action->shortcut() == ExpectedShortcut(*item) &&
                          (!action->isCheckable() || action->isChecked() == item->Checked)));
      QVERIFY2(same, (item->Name + " differs from its menu action").c_str());
    }
  }

  std::string WriteFont(const QString& name) {
    const std::string path = dir_->filePath(name).toStdString();
    FileFacts facts;
    // qFatal aborts the whole run, since later steps depend on the file existing.
    if (!WriteFontFile(path, Form().Document().font, facts)) qFatal("cannot write the test font");
    return path;
  }

 private slots:
  void init() {
    // The settings file lives inside the temporary directory, so each test starts from its own
    // empty settings.
    dir_ = std::make_unique<QTemporaryDir>();
    DesktopOptions options;
    options.windowed = true;
    options.settingsFile = dir_->filePath("settings.ini").toStdString();
    session_ = std::make_unique<DesktopSession>(options);
    session_->Start();
    Window().activateWindow();
    // Keys sent by QTest reach the view only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    // Clearing the clipboard stops one test's copy being pasted in a later test.
    QApplication::clipboard()->clear();
  }

  void cleanup() {
    // The session goes before the directory that holds its settings and fonts.
    session_.reset();
    dir_.reset();
  }

  void menuBarMirrorsTheForm() {
    QStringList titles;
    for (QAction* top : Window().menuBar()->actions()) titles << top->text();
    QCOMPARE(titles,
             QStringList({"&File", "&Edit", "&Options", "&Display", "&View", "&Tools", "&Help"}));
    QCOMPARE(ActionOf("New1")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(ActionOf("Left2")->shortcut(), QKeySequence("Shift+F5"));
    // The '&' in "1&280x1024" marks the menu accelerator.
    QCOMPARE(ActionOf("Res1280x1024")->text(), QString("1&280x1024"));
    QVERIFY(!ActionOf("Save1")->isEnabled());
    QVERIFY(!ActionOf("RecentFile1")->isVisible());
    QVERIFY(ActionOf("ASCIIinfo1")->isCheckable() && ActionOf("ASCIIinfo1")->isChecked());
    CHECK_MENUS();

    // One click in the bottom-left cell makes an undo step, which must enable Undo in the menu.
    Click(CellPoint(0, Geo().GridRows - 1));  // an undo step
    QVERIFY(ActionOf("Undo1")->isEnabled());
    CHECK_MENUS();

    // Triggering a checkable action flips it inside Qt. After the form's handler runs, the form's
    // item and the action must agree.
    ActionOf("Grid1")->trigger();  // the menu's own toggle must not run ahead of the form
    QVERIFY(!Form().Grid1.Checked);
    CHECK_MENUS();

    // End goes to the last glyph, where Next is disabled.
    Key(Qt::Key_End);
    QVERIFY(!ActionOf("Next1")->isEnabled());
    CHECK_MENUS();

    const std::string font = WriteFont("menus.zvk");
    // RunHandler runs form code the way the window runs its own handlers. Opening a file enables
    // Save.
    Window().RunHandler([&] { Form().OpenFromCommandLine(font); });
    QVERIFY(ActionOf("Save1")->isEnabled());
    CHECK_MENUS();
  }

  void shortcutsRunOnceAndNotAtAllWhenDisabled() {
    const int bottom = Geo().GridRows - 1;
    Click(CellPoint(0, bottom));
    Click(CellPoint(1, bottom));
    QCOMPARE(PreviewArt(3, 1), QString("##.\n"));
    // If the shortcut fired twice, both pixels would be undone.
    Key(Qt::Key_Z, Qt::ControlModifier);  // one undo, not two
    QCOMPARE(PreviewArt(3, 1), QString("#..\n"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(PreviewArt(3, 1), QString("##.\n"));

    // Armed before Ctrl+N, because New asks about saving the modified font; Y answers yes.
    OnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Y); });
    Key(Qt::Key_N, Qt::ControlModifier);  // New asks first: the font is modified
    QTRY_VERIFY(!Form().Undo1.Enabled);
    QCOMPARE(PreviewArt(3, 1), QString("...\n"));
    const QImage before = View().grab().toImage();
    // With Undo disabled, Ctrl+Z must leave the picture as it was.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(View().grab().toImage(), before);

    Key(Qt::Key_End);
    QCOMPARE(Form().Editor().CurrentGlyph(), Form().Document().font.LastChar);
    Key(Qt::Key_F4);  // Next is disabled at the last glyph
    QCOMPARE(Form().Editor().CurrentGlyph(), Form().Document().font.LastChar);
    Key(Qt::Key_F3);
    QCOMPARE(Form().Editor().CurrentGlyph(), Form().Document().font.LastChar - 1);
  }

  void viewShowsThePictureThePixelsOfTheSurface() {
    Click(CellPoint(2, Geo().GridRows - 1));
    Key(Qt::Key_F4);
    QImage shown(View().size(), QImage::Format_RGB32);
    // Rendering with only DrawWindowBackground leaves out the child panels and draws just the
    // view's picture.
    View().render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);  // no panels
    const ViewGeometry& g = View().Geometry();
    const ImageSurface& surface = session_->Surface();
    QVERIFY(surface.Width() > 0 && surface.Height() > 0);
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        // The baseline marks are the view's own, drawn over the picture.
        if (View().BaselineMarkLeft().contains(x, y) || View().BaselineMarkRight().contains(x, y))
          continue;
        // Compares each surface pixel with the top-left widget pixel of its block.
        const QPoint at = g.origin + QPoint(x, y) * g.scale;
        if (shown.pixel(at) != surface.PixelAt(x, y)) {
          QFAIL(qPrintable(QString("the view differs from the surface at %1, %2").arg(x).arg(y)));
        }
      }
    }
  }

  void mouseChangesThePictureAtTheCellAndThePreviewPixel() {
    // j is the row above the bottom row, so PreviewArt(4, 2) shows it first, then the bottom row.
    const int j = Geo().GridRows - 2;
    const QColor ink = PaletteColor(InkColor), paper = PaletteColor(PaperColor);
    QCOMPARE(Shown(CellInterior(3, j)), paper);
    QCOMPARE(Shown(PreviewPixel(3, j)), paper);

    Click(CellPoint(3, j));
    const QPoint interior = CellInterior(3, j);
    QCOMPARE(Shown(interior), ink);
    // The opposite inner corner is checked too: the whole inside of the cell takes the ink.
    QCOMPARE(Shown(interior + QPoint(Geo().CellSize - 2, Geo().CellSize - 2)), ink);
    QCOMPARE(Shown(PreviewPixel(3, j)), ink);
    QCOMPARE(Shown(CellInterior(4, j)), paper);
    QCOMPARE(Shown(PreviewPixel(4, j)), paper);

    // The right button clears the cell and its preview pixel.
    Click(CellPoint(3, j), Qt::RightButton);
    QCOMPARE(Shown(interior), paper);
    QCOMPARE(Shown(PreviewPixel(3, j)), paper);

    // A drag paints every cell between two moves, however far apart.
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(0, j));
    // The only move jumps from cell 0 to cell 2, yet cell 1 must be painted too.
    QTest::mouseMove(&View(), CellPoint(2, j));
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, CellPoint(2, j));
    QCOMPARE(PreviewArt(4, 2), QString("###.\n....\n"));
    // The status reports the last cell, with y counted from the bottom row as 0.
    QCOMPARE(QString::fromStdString(Form().Panel2.Caption), QString("x = 2, y = 1"));

    // Magnified twice, positions still land on their cells.
    Window().SetZoom(2);
    // QTRY waits until the view has been laid out again at 2x.
    QTRY_COMPARE(View().Geometry().scale, 2);
    Click(CellPoint(5, j));
    QCOMPARE(PreviewArt(6, 2), QString("###..#\n......\n"));
    QCOMPARE(Shown(CellInterior(5, j)), ink);
  }

  // The title is the form's caption with the desktop's modified mark ("[*]").
  void titleFollowsTheFont() {
    // Qt replaces the "[*]" in the title with its mark only while the window is modified.
    QCOMPARE(Window().windowTitle(), QString("VUZeviv - new font[*]"));
    const std::string font = WriteFont("title.zvk");
    Window().RunHandler([&] { Form().OpenFromCommandLine(font); });
    QCOMPARE(Window().windowTitle(), QString("VUZeviv - title.zvk[*]"));
    QCOMPARE(Window().windowTitle(), QString::fromStdString(Form().Caption) + "[*]");
    QVERIFY(!Window().isWindowModified());
    Click(CellPoint(0, Geo().GridRows - 1));
    QVERIFY(Window().isWindowModified());
    // Ctrl+S saves to the opened file, which clears the modified state.
    Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Window().isWindowModified());
  }

  void copyThenPasteThroughTheSystemClipboard() {
    const int bottom = Geo().GridRows - 1;
    Click(CellPoint(0, bottom));
    Click(CellPoint(2, bottom));
    Click(CellPoint(1, bottom - 1));
    const QString glyph = PreviewArt(4, 3);
    // These are three bottom rows, top first: cells 0 and 2 of the bottom row, and cell 1 of the
    // row above.
    QCOMPARE(glyph, QString("....\n.#..\n#.#.\n"));

    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Copying offers a BMP, the picture as a PNG at full grid size, and a PNG of the glyph's box
    // alone.
    QVERIFY(data->hasFormat("image/bmp"));
    QCOMPARE(QImage::fromData(data->data("image/x-vuzeviv-picture+png"), "PNG").size(),
             QSize(Geo().GridColumns, Geo().GridRows));
    // The glyph alone as the PNG other programs paste: its box, black ink on
    // white, one pixel a glyph pixel.
    const GlyphRecord copied = Form().Editor().GlyphNow(65);
    const QImage alone = QImage::fromData(data->data("image/png"), "PNG");
    QCOMPARE(alone.size(), QSize(copied.width, copied.height));
    int ink = 0;
    for (int y = 0; y < alone.height(); ++y) {
      for (int x = 0; x < alone.width(); ++x) {
        // The glyph bitmap is packed MSB first, so x = 3 tests byte 0 under mask 0x10.
        const bool set = copied.bitmap[y * copied.RowBytes() + x / 8] & (0x80 >> (x % 8));
        QCOMPARE(alone.pixel(x, y), set ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        ink += set;
      }
    }
    QCOMPARE(ink, 3);

    // Clear1 empties the glyph, and the paste must restore exactly the copied shape.
    ActionOf("Clear1")->trigger();
    QCOMPARE(PreviewArt(4, 3), QString("....\n....\n....\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PreviewArt(4, 3), glyph);

    // The clipboard is left as it was: a second paste gives the glyph again.
    ActionOf("Clear1")->trigger();
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PreviewArt(4, 3), glyph);
  }

  void pictureOfAnotherProgramPastesItsShapeTwice() {
    const int bottom = Geo().GridRows - 1;
    // Two clicks set a glyph box of 3 x 2 pixels.
    Click(CellPoint(0, bottom));  // the glyph box grows to 3 x 2
    Click(CellPoint(2, bottom - 1));
    // An RGB PNG as another program offers it: dark strokes on white.
    QImage photo(Geo().GridColumns, Geo().GridRows, QImage::Format_RGB32);
    photo.fill(Qt::white);
    // The strokes are placed in grid coordinates, so the pasted shape mirrors where they sit in
    // the photo.
    for (const QPoint p : {QPoint(1, bottom), QPoint(0, bottom - 1), QPoint(2, bottom - 1)}) {
      photo.setPixel(p, qRgb(30, 30, 60));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&buffer, "PNG"));
    auto* data = new QMimeData;
    data->setData("image/png", png);
    QApplication::clipboard()->setMimeData(data);
    const QString shape("....\n#.#.\n.#..\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PreviewArt(4, 3), shape);
    ActionOf("Clear1")->trigger();
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PreviewArt(4, 3), shape);
    // Pasting does not take the PNG off the clipboard.
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("image/png"));

    // Text, or a damaged BMP, is no picture: one message, the glyph unchanged.
    auto* damaged = new QMimeData;
    // A file header followed by an info header filled with 0x01 bytes.
    damaged->setData("image/bmp",
                     QByteArray("BM\x40\0\0\0\0\0\0\0\x36\0\0\0", 14) + QByteArray(40, '\x01'));
    QApplication::clipboard()->setMimeData(damaged);
    // Round 0 pastes the damaged BMP. Round 1 pastes the text set at the end of round 0. Each must
    // show exactly one message and leave the glyph alone.
    for (int round = 0; round < 2; ++round) {
      QString said;
      OnNextModal([&](QWidget* box) {
        said = qobject_cast<QMessageBox*>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
      });
      Key(Qt::Key_V, Qt::ControlModifier);
      QTRY_COMPARE(said, QString("The clipboard holds no picture that can be pasted."));
      QCOMPARE(PreviewArt(4, 3), shape);
      QApplication::clipboard()->setText("not a picture");
    }
  }

  void pickCharacterDialogRunsTheFormsHandlers() {
    bool checked = false;
    OnNextModal([&](QWidget* modal) {
      auto* pick = qobject_cast<PickCharacterDialog*>(modal);
      QVERIFY(pick != nullptr);
      checked = true;
      QCOMPARE(pick->windowTitle(), QString("Pick Character"));
      // The dialog keeps its fixed size of 265 x 178.
      QCOMPARE(pick->size(), QSize(265, 178));
      QVERIFY(pick->findChild<QLabel*>() != nullptr);
      QCOMPARE(pick->findChild<QLabel*>()->text(), QString("Character or ASCII value:"));
      QCOMPARE(pick->Edit()->text(), QString("A"));
      QTRY_VERIFY(pick->Edit()->hasFocus());

      QList<QWidget*> order;
      QWidget* next = pick->Edit();
      // Walks the focus chain from the edit, skipping widgets that take no focus. It collects the
      // tab order: edit, three radio buttons, OK, Cancel.
      for (int i = 0; i < 6; ++i, next = next->nextInFocusChain()) {
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        order << next;
      }
      const auto buttons = pick->findChildren<QPushButton*>();
      QCOMPARE(order, (QList<QWidget*>{pick->Edit(), pick->Radio(0), pick->Radio(1), pick->Radio(2),
                                       buttons[0], buttons[1]}));
      QCOMPARE(buttons[0]->text(), QString("OK"));
      QVERIFY(buttons[0]->isDefault());
      QCOMPARE(buttons[1]->text(), QString("Cancel"));

      // The radio buttons show the current glyph as a character, in decimal (65) or in hex (41).
      QTest::mouseClick(pick->Radio(1), Qt::LeftButton);
      QCOMPARE(pick->Edit()->text(), QString("65"));
      QTest::mouseClick(pick->Radio(2), Qt::LeftButton);
      QCOMPARE(pick->Edit()->text(), QString("41"));
      QTest::mouseClick(pick->Radio(0), Qt::LeftButton);
      QCOMPARE(pick->Edit()->text(), QString("A"));
      QTest::mouseClick(pick->Radio(2), Qt::LeftButton);
      pick->Edit()->setText("42");
      // Return triggers the default OK button, so hex 42 picks glyph 0x42.
      QTest::keyClick(pick->Edit(), Qt::Key_Return);
    });
    Key(Qt::Key_F2);
    QVERIFY(checked);
    QCOMPARE(Form().Editor().CurrentGlyph(), 0x42);

    // A second opening keeps hex, and Escape cancels without changing the glyph.
    OnNextModal([](QWidget* modal) {
      auto* pick = qobject_cast<PickCharacterDialog*>(modal);
      QCOMPARE(pick->Edit()->text(), QString("42"));  // hex is still chosen
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    Key(Qt::Key_F2);
    QCOMPARE(Form().Editor().CurrentGlyph(), 0x42);
    QVERIFY(!Form().Redo1.Enabled);
  }

  void messageBoxesShowTheFormsTextsAndAnswers() {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // answer is captured by value because the capture call returns before the dialog appears.
    // Everything else is captured by reference to fill the test's variables.
    auto capture = [&](QMessageBox::StandardButton answer) {
      OnNextModal([&, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(answer)->click();
      });
    };
    capture(QMessageBox::Ok);
    ActionOf("Res640x480")->trigger();
    QCOMPARE(text, QString("The resolution change to 640x480 will be in effect the next time you "
                           "start VUZeviv."));
    QCOMPARE(title, QString("VUZeviv"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The chosen resolution is checked in the menu even though it applies only at the next start.
    QVERIFY(ActionOf("Res640x480")->isChecked());

    // Carriage returns break the lines of a message.
    const std::string font = WriteFont("status.zvk");
    Window().RunHandler([&] { Form().OpenFromCommandLine(font); });
    capture(QMessageBox::Ok);
    ActionOf("Status1")->trigger();
    QVERIFY(text.startsWith(QString::fromStdString(Form().Document().FontFileName) +
                            "\n\nFile size is "));
    // The form's carriage returns must be gone, leaving only line feeds.
    QVERIFY(!text.contains('\r'));

    // Closing a modified font asks; No closes without saving.
    Click(CellPoint(0, Geo().GridRows - 1));
    capture(QMessageBox::No);
    // Answering No lets close() succeed without saving and asks the session to exit.
    QVERIFY(Window().close());
    QCOMPARE(text, QString("Font has been modified. Save changes?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(session_->ExitRequested());
  }

  void exitEndsTheRunWithoutTheCloseQuestion() {
    // Exit skips the close question, so no modal dialog may remain.
    ActionOf("Exit1")->trigger();
    QVERIFY(session_->ExitRequested());
    QVERIFY(Form().Terminated);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void saveAsDialogIsPreparedFromTheForm() {
    OnNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
      QCOMPARE(dialog->nameFilters(), QStringList({"Font files (*.zvk)", "All files (*)"}));
      QCOMPARE(dialog->defaultSuffix(), QString("zvk"));
      // Overwrite confirmation must stay on.
      QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
      dialog->selectFile(dir_->filePath("mine"));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name first
    });
    ActionOf("SaveAs1")->trigger();
    // The default suffix turns "mine" into mine.zvk.
    QVERIFY(QFileInfo::exists(dir_->filePath("mine.zvk")));
    QCOMPARE(Window().windowTitle(), QString("VUZeviv - mine.zvk[*]"));
  }

  void importTakesTheFontChosenInTheFontDialog() {
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFontDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shown = true;
      // Only scalable fonts are offered.
      QVERIFY(dialog->testOption(QFontDialog::ScalableFonts));
      QFont chosen("DejaVu Sans");
      chosen.setPointSize(12);
      chosen.setBold(true);
      chosen.setUnderline(true);
      dialog->setCurrentFont(chosen);
      dialog->accept();
    });
    Key(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(shown);
    // The chosen face, size and styles are kept in the form's dialog state for the next opening.
    QCOMPARE(Form().FontDialog1.initial.face, std::string("DejaVu Sans"));
    QCOMPARE(Form().FontDialog1.initial.pointSize, 12);
    QVERIFY(Form().FontDialog1.initial.bold && Form().FontDialog1.initial.underline);
    QVERIFY(!Form().FontDialog1.initial.italic && !Form().FontDialog1.initial.strikeout);
    QVERIFY(Window().windowTitle().startsWith("VUZeviv - imported DejaVu Sans 12pt bold"));
    // The override cursor must be restored after the import.
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the hourglass is gone again
  }

  void exportDialogChoosesTheFormatByItsFilter() {
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shown = true;
      QCOMPARE(dialog->nameFilters().size(), 9);  // every format the format table writes but ZVK
      QCOMPARE(dialog->nameFilters().at(1), QString("PSF console font (*.psf)"));
      dialog->selectNameFilter(dialog->nameFilters().at(1));
      // The signal is emitted as a user's choice would emit it, so the window's handler sets the
      // "psf" suffix.
      emit dialog->filterSelected(dialog->nameFilters().at(1));
      QCOMPARE(dialog->defaultSuffix(), QString("psf"));
      dialog->selectFile(dir_->filePath("console"));
      static_cast<QDialog*>(dialog)->accept();
    });
    ActionOf("Export1")->trigger();
    QVERIFY(shown);
    QFile psf(dir_->filePath("console.psf"));
    QVERIFY(psf.open(QIODevice::ReadOnly));
    // The file must start with the expected four-byte header signature.
    QCOMPARE(psf.read(4), QByteArray("\x72\xb5\x4a\x86", 4));
    // Exporting does not save the font, so neither the modified state nor the title changes.
    QVERIFY(!Form().Document().FontModified);
    QCOMPARE(Window().windowTitle(), QString("VUZeviv - new font[*]"));
  }

  void propertiesDialogSetsTheBaselineShownBesideTheGrid() {
    // The window picture keeps what the editor drew; the marks are the view's own.
    const QRect before = View().BaselineMarkLeft();
    // The marks straddle the line between two rows; baseline 0 is below the grid's last row.
    QCOMPARE(before.top() + 1, Geo().GridBottom + 1);
    QVERIFY(before.right() < Geo().GridLeft && View().BaselineMarkRight().left() > Geo().GridRight);
    QCOMPARE(Shown(before.topLeft()), ScreenView::BaselineMarkColor());
    // The surface at the mark's spot holds the editor's own pixel, so the mark exists only in the
    // view.
    QVERIFY(QColor(session_->Surface().PixelAt(before.x(), before.y())) !=
            ScreenView::BaselineMarkColor());

    Key(Qt::Key_F12);  // a taller glyph gives the baseline room: cell of 2 rows
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<PropertiesDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shown = true;
      // The spin box maximum follows the glyph height, here 2.
      QCOMPARE(dialog->BaselineBox()->maximum(), 2);
      dialog->FamilyEdit()->setText("Pixel Family");
      dialog->BaselineBox()->setValue(1);
      dialog->accept();
    });
    ActionOf("Properties1")->trigger();
    QVERIFY(shown);
    QCOMPARE(Form().Document().properties.family, std::string("Pixel Family"));
    QCOMPARE(Form().Document().properties.baseline, 1);
    QVERIFY(Form().Document().FontModified);
    const QRect after = View().BaselineMarkLeft();
    // Baseline 1 moves the marks up by one cell.
    QCOMPARE(after.top() + 1, Geo().GridBottom + 1 - Geo().CellSize);
    QCOMPARE(Shown(after.topLeft()), ScreenView::BaselineMarkColor());
    // The old position no longer shows the mark.
    QVERIFY(Shown(before.topLeft()) != ScreenView::BaselineMarkColor());
  }

  void transformFontDialogRunsTheChosenTransform() {
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<TransformDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shown = true;
      // If a QVERIFY returns early the dialog is rejected, so the modal loop ends and the test
      // does not hang.
      const auto closeOnFailure = qScopeGuard([&] {
        if (dialog->isVisible()) dialog->reject();
      });
      QComboBox* box = dialog->TransformBox();
      // The combo box lists exactly the transforms the transform table holds.
      QCOMPARE(box->count(), static_cast<int>(FontTransforms().size()));
      box->setCurrentIndex(box->findData(QString("slant")));
      QVERIFY(dialog->ParameterEdit()->isEnabled());
      box->setCurrentIndex(box->findData(QString("embolden")));
      QVERIFY(!dialog->ParameterEdit()->isEnabled());
      QVERIFY(dialog->AllButton()->isChecked());
      // Typing a range selects the range button. The scope is then switched to the current glyph,
      // and only glyph 65 changes.
      QTest::keyClicks(dialog->RangeEdit(), "65");  // typing a range chooses it
      QVERIFY(dialog->RangeButton()->isChecked());
      dialog->CurrentButton()->setChecked(true);
      dialog->accept();
    });
    ActionOf("TransformFont1")->trigger();
    QVERIFY(shown);
    QCOMPARE(Form().Document().font.GlyphTable[65].width, 3);  // the new font's 2 x 1, emboldened
    QCOMPARE(Form().Document().font.GlyphTable[66].width, 2);
    QVERIFY(Form().Document().FontModified);
    // Scope and range are kept as the dialog's state for next time.
    QCOMPARE(Form().TransformDialog1.initial.scope, TransformScope::CurrentGlyph);
    QCOMPARE(Form().TransformDialog1.initial.range, std::string("65"));
    QVERIFY(ActionOf("Undo1")->isEnabled());
  }

  void transformFontOffersTheGlyphsSelectedInTheFontPanel() {
    // Selecting 66 to 67 in the font panel makes the dialog offer that selection, preselected.
    Window().Overview().Overview().Select(66, 67);
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<TransformDialog*>(modal);
      QVERIFY(dialog != nullptr);
      shown = true;
      const auto closeOnFailure = qScopeGuard([&] {
        if (dialog->isVisible()) dialog->reject();
      });
      QVERIFY(dialog->SelectedButton() != nullptr);
      QVERIFY(dialog->SelectedButton()->isChecked());
      QVERIFY(dialog->SelectedButton()->text().contains("66-67"));
      dialog->TransformBox()->setCurrentIndex(
          dialog->TransformBox()->findData(QString("embolden")));
      dialog->accept();
    });
    ActionOf("TransformFont1")->trigger();
    QVERIFY(shown);
    const GlyphRecords& glyphs = Form().Document().font.GlyphTable;
    // Only the selected glyphs widen from 2 to 3; their neighbours 65 and 68 stay at 2.
    QCOMPARE(glyphs[65].width, 2);
    QCOMPARE(glyphs[66].width, 3);
    QCOMPARE(glyphs[67].width, 3);
    QCOMPARE(glyphs[68].width, 2);
    QCOMPARE(Form().TransformDialog1.initial.range, std::string("66-67"));
  }

  void helpAndAboutBox() {
    Key(Qt::Key_F1);
    HelpWindow* help = session_->UiService().Help();
    QVERIFY(help != nullptr && help->isVisible());
    // The contents fragment is only checked when a help document exists to show.
    if (!FindHelpDocument(HelpFolders()).isEmpty()) {
      QCOMPARE(help->Browser()->source().fragment(), QString("contents"));
    }
    help->SearchField()->setText("leftover");
    // Topic search clears the old search text and shows the index.
    ActionOf("TopicSearch1")->trigger();
    QVERIFY(help->SearchField()->text().isEmpty());
    QVERIFY(help->Index()->isVisible());

    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      shown = true;
      QCOMPARE(modal->windowTitle(), QString("About VUZEVIV"));
      // The labels are found by object name.
      QCOMPARE(modal->findChild<QLabel*>("ProductName")->text(), QString("VUZEVIV"));
      QCOMPARE(modal->findChild<QLabel*>("Version")->text(), QString("Version 6.00"));
      QVERIFY(!modal->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
      QTest::keyClick(modal, Qt::Key_Return);
    });
    ActionOf("About1")->trigger();
    QVERIFY(shown);
  }
};

// QTEST_MAIN creates the QApplication and runs each private slot between init and cleanup. The moc
// include below is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(DesktopWindowTest)
#include "qt_window_test.moc"
