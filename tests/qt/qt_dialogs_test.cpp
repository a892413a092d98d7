// The desktop's dialogs and questions as a user works them with the keyboard:
// the Pick Character dialog, the questions that guard the font, the font dialog,
// the progress of a long command.
#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "qt/desktop_session.h"
#include "qt/format_dialogs.h"
#include "qt/glyph_dialogs.h"
#include "qt/main_window.h"
#include "qt/menu_mirror.h"
#include "qt/pick_character_dialog.h"
#include "qt/qt_ui.h"
#include "qt/screen_view.h"

using namespace vz;

namespace {

// Runs `act` on the next modal dialog once it is shown.
void OnNextModal(std::function<void(QWidget*)> act) {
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

void Press(int key) {
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
}

// The list view of a font dialog that offers `item`.
QListView* ListOffering(QWidget* dialog, const QString& item) {
  for (QListView* list : dialog->findChildren<QListView*>()) {
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       item, 1, Qt::MatchExactly);
    if (!found.isEmpty()) return list;
  }
  return nullptr;
}

}  // namespace

class DesktopDialogsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<DesktopSession> session_;

  TForm1& Form() { return session_->Form(); }
  MainWindow& Window() { return session_->Window(); }
  ScreenView& View() { return Window().View(); }
  QAction* ActionOf(const std::string& name) { return Window().Menus().ActionFor(name); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&View(), static_cast<Qt::Key>(key), modifiers);
  }
  // Paints the bottom-left cell of the grid.
  void Paint() {
    const Geometry& g = Form().Editor().Layout();
    const QPoint picture(g.GridLeft + g.CellSize / 2,
                         g.GridTop + (g.GridRows - 1) * g.CellSize + g.CellSize / 2);
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier,
                      View().Geometry().ToWidget(QRect(picture, QSize(1, 1))).center());
  }
  // Runs the Pick dialog from F2 with `act` playing the user.
  void Pick(const std::function<void(PickCharacterDialog*)>& act) {
    bool shown = false;
    OnNextModal([&](QWidget* modal) {
      shown = true;
      auto* pick = qobject_cast<PickCharacterDialog*>(modal);
      QVERIFY(pick != nullptr);
      QTRY_VERIFY(pick->Edit()->hasFocus());
      act(pick);
    });
    Key(Qt::Key_F2);
    QVERIFY(shown);
  }
  // Answers the next message box with `act` and returns its text and buttons.
  void OnNextBox(QString& text, QMessageBox::StandardButtons& buttons,
                 std::function<void(QMessageBox*)> act) {
    OnNextModal([&text, &buttons, act](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      text = box->text();
      buttons = box->standardButtons();
      act(box);
    });
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    DesktopOptions options;
    options.windowed = true;
    options.settingsFile = dir_->filePath("settings.ini").toStdString();
    session_ = std::make_unique<DesktopSession>(options);
    session_->Start();
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
  }

  void cleanup() {
    session_.reset();
    dir_.reset();
  }

  // A long command's progress: Stop ends it, and the last step closes the dialog.
  void progressStopsWhenTheUserPressesStop() {
    QtUi& ui = session_->UiService();
    const auto progressDialog = [this] { return Window().findChild<QProgressDialog*>(); };
    QVERIFY(ui.ShowProgress("Transforming the font", 1, 10));
    QProgressDialog* dialog = progressDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(ui.ShowProgress("Transforming the font", 2, 10));
    dialog->cancel();
    QVERIFY(!ui.ShowProgress("Transforming the font", 3, 10));
    QVERIFY(progressDialog() == nullptr);

    QVERIFY(ui.ShowProgress("Transforming the font", 1, 10));
    QVERIFY(progressDialog() != nullptr);
    QVERIFY(ui.ShowProgress("Transforming the font", 10, 10));
    QVERIFY(progressDialog() == nullptr);
  }

  // Add Glyph from the Edit menu: the code typed reaches the form, which
  // answers for a ZVK font with its range.
  void addGlyphTakesTheTypedCodeFromTheMenu() {
    QVERIFY(ActionOf("AddGlyph1")->isEnabled());
    QVERIFY(!ActionOf("RemoveGlyph1")->isEnabled());
    QVERIFY(!ActionOf("GlyphMetrics1")->isEnabled());
    QString text;
    QMessageBox::StandardButtons buttons;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<AddGlyphDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QTest::keyClicks(dialog->CodeEdit(), "U+0100");
      OnNextBox(text, buttons, [](QMessageBox* box) { box->accept(); });
      dialog->accept();
    });
    ActionOf("AddGlyph1")->trigger();
    QVERIFY(text.contains("32 to 127"));
    QVERIFY(text.contains("U+0100"));
  }

  // The metrics and properties dialogs give back what the user left in them,
  // and what the user did not touch as it was shown.
  void glyphAndFontDialogsGiveBackTheirFields() {
    GlyphMetricsDialog metrics(&Window(), {"U+0041 A", {5, 1, -2}, 12});
    QCOMPARE(metrics.AdvanceBox()->maximum(), 12);
    metrics.LeftBearingBox()->setValue(-1);
    QCOMPARE(metrics.Choice(), (GlyphMetrics{5, -1, -2}));

    FontPropertiesSheet sheet;
    sheet.ascent = 6;
    sheet.descent = 2;
    sheet.family = "Tiny";
    sheet.defaultChar = -1;
    sheet.otherProperties = "NOTE \"kept\"\n";
    FontPropertiesDialog properties(&Window(), sheet);
    QCOMPARE(properties.NumberBox("AscentBox")->value(), 6);
    QCOMPARE(properties.NumberBox("DefaultCharBox")->value(), -1);
    QCOMPARE(properties.Sheet(), sheet);
    properties.NumberBox("DescentBox")->setValue(3);
    properties.TextEdit("FamilyEdit")->setText("Tiny Two");
    properties.OtherPropertiesEdit()->setPlainText("EXTRA 4\n");
    FontPropertiesSheet expected = sheet;
    expected.descent = 3;
    expected.family = "Tiny Two";
    expected.otherProperties = "EXTRA 4\n";
    QCOMPARE(properties.Sheet(), expected);
  }

  // Arrow keys check the next radio button before the focus comes to it: the
  // field's notation must follow the checked button all the same.
  void pickArrowKeysConvertFromTheCheckedNotation() {
    const QList<QList<int>> cases = {{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down},
                                     {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
                                     {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up}};
    const QStringList shown = {"41", "65", "A"};
    for (int i = 0; i < cases.size(); ++i) {
      Form().PickDlg.RadioButtonASCII.Checked = true;
      Form().PickDlg.RadioButtonDecimal.Checked = false;
      Form().PickDlg.RadioButtonHex.Checked = false;
      Pick([&](PickCharacterDialog* pick) {
        for (const int key : cases[i]) Press(key);
        QCOMPARE(pick->Edit()->text(), shown[i]);
        Press(Qt::Key_Return);
      });
      QCOMPARE(Form().Editor().CurrentGlyph(), 65);
    }
  }

  // The field shows and reads Windows-1252 characters, as every text of the editor.
  void pickShowsAndReadsWindows1252() {
    ActionOf("N256CharacterFont1")->trigger();
    Pick([](PickCharacterDialog* pick) {
      QCOMPARE(pick->Edit()->text(), QString("A"));
      pick->Edit()->clear();
      // Typed as a keyboard layout with the euro sign types it.
      QTest::sendKeyEvent(QTest::Click, pick->Edit(), Qt::Key_unknown, QString::fromUtf8("\u20AC"),
                          Qt::NoModifier);
      Press(Qt::Key_Return);
    });
    QCOMPARE(Form().Editor().CurrentGlyph(), 128);
    Pick([](PickCharacterDialog* pick) {
      QCOMPARE(pick->Edit()->text(), QString::fromUtf8("\u20AC"));
      pick->Edit()->setText(QString::fromUtf8("\u0160"));
      Press(Qt::Key_Return);
    });
    QCOMPARE(Form().Editor().CurrentGlyph(), 138);
    Pick([](PickCharacterDialog* pick) {
      QCOMPARE(pick->Edit()->text(), QString::fromUtf8("\u0160"));
      QTest::mouseClick(pick->Radio(1), Qt::LeftButton);
      QCOMPARE(pick->Edit()->text(), QString("138"));
      Press(Qt::Key_Escape);
    });
  }

  // Escape and the box's close button cancel the close; No closes unsaved.
  void closeQuestionOffersCancel() {
    Paint();
    QVERIFY(Form().Document().FontModified);
    QString text;
    QMessageBox::StandardButtons buttons;
    const std::function<void(QMessageBox*)> ways[] = {
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QMessageBox* box) { box->close(); },
        [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); },
    };
    for (const auto& way : ways) {
      OnNextBox(text, buttons, way);
      QVERIFY(!Window().close());
      QCOMPARE(text, QString("Font has been modified. Save changes?"));
      QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QVERIFY(Window().isVisible());
      QVERIFY(!session_->ExitRequested());
      QVERIFY(Form().Document().FontModified);
    }
    OnNextBox(text, buttons, [](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    QVERIFY(Window().close());
    QVERIFY(session_->ExitRequested());
  }

  // Escape and Enter on a Yes/No question give the answer that keeps the font;
  // the question and its answers are as they were.
  void escapeOrEnterOnAYesNoQuestionKeepsTheFont() {
    Paint();
    QString text;
    QMessageBox::StandardButtons buttons;
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      for (const char* item : {"New1", "Exit1"}) {
        bool noIsDefault = false;
        OnNextBox(text, buttons, [&](QMessageBox* box) {
          noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
          QTest::keyClick(box, key);
        });
        ActionOf(item)->trigger();
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(noIsDefault);
        QVERIFY(Form().Document().FontModified);
        QVERIFY(!Form().Terminated);
      }
    }
    QCOMPARE(text, QString("Font has been modified. Exit?"));
    // Ctrl+Q is Exit: the same question.
    QCOMPARE(ActionOf("Exit1")->shortcut(), QKeySequence("Ctrl+Q"));
    text.clear();
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    OnNextBox(text, buttons, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    Key(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(text, QString("Font has been modified. Exit?"));
    QVERIFY(!Form().Terminated);
    ActionOf("N256CharacterFont1")->trigger();
    Pick([](PickCharacterDialog* pick) {
      pick->Edit()->setText(QString::fromUtf8("\u00E9"));
      Press(Qt::Key_Return);
    });
    Paint();
    OnNextBox(text, buttons, [](QMessageBox* box) { box->close(); });
    ActionOf("N256CharacterFont1")->trigger();
    QVERIFY(text.startsWith("1 glyph outside codes 32 to 127 has pixels set."));
    QVERIFY(Form().N256CharacterFont1.Checked);
    QCOMPARE(Form().Editor().CurrentGlyph(), 233);
  }

  // Typing a family keeps the style: Regular at first, then the one picked.
  void fontDialogKeepsTheStyleWhileTypingAFamily() {
    QString family;
    bool italic = true;
    int weight = 0;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFontDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QListView* families = ListOffering(dialog, "DejaVu Sans Mono");
      QVERIFY(families != nullptr);
      families->setFocus();
      families->keyboardSearch(QString());
      QTest::keyClicks(families, "DejaVu Sans Mono");
      QCOMPARE(dialog->currentFont().family(), QString("DejaVu Sans Mono"));
      QVERIFY(!dialog->currentFont().italic());
      QCOMPARE(dialog->currentFont().weight(), QFont::Normal);

      // A style the user picks is kept in the next family typed.
      QListView* styles = ListOffering(dialog, "Bold Oblique");
      QVERIFY(styles != nullptr);
      const QModelIndexList boldOblique = styles->model()->match(
          styles->model()->index(0, 0), Qt::DisplayRole, "Bold Oblique", 1, Qt::MatchExactly);
      styles->setCurrentIndex(boldOblique.first());
      families->setFocus();
      families->keyboardSearch(QString());
      QTest::keyClicks(families, "DejaVu Serif");
      family = dialog->currentFont().family();
      italic = dialog->currentFont().italic();
      weight = dialog->currentFont().weight();
      dialog->reject();
    });
    Key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(family, QString("DejaVu Serif"));
    QVERIFY(italic);
    QCOMPARE(weight, QFont::Bold);
  }
};

QTEST_MAIN(DesktopDialogsTest)
#include "qt_dialogs_test.moc"
