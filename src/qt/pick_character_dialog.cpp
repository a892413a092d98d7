#include "qt/pick_character_dialog.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>

#include "app/pick_dialog.h"
#include "model/cp1252.h"

namespace vz {

namespace {

// The form's field holds 8-bit codes of the Windows code page, as every text
// of the editor does; a character the code page lacks becomes '?'.
QString FieldText(const std::string& text) {
  QString field;
  for (const char c : text) {
    const char32_t ch = Cp1252ToUnicode(static_cast<uint8_t>(c));
    field += QString::fromUcs4(&ch, 1);
  }
  return field;
}

std::string StateText(const QString& text) {
  std::string state;
  for (const char32_t ch : text.toUcs4()) {
    const int code = UnicodeToCp1252(ch);
    state += static_cast<char>(code < 0 ? '?' : code);
  }
  return state;
}

}  // namespace

PickCharacterDialog::PickCharacterDialog(TPickDlg& state, QWidget* parent)
    : QDialog(parent), state_(state) {
  setWindowTitle(QString::fromStdString(state_.Caption));
  setFixedSize(265, 178);
  QFont dialogFont = font();
  dialogFont.setPointSize(8);
  dialogFont.setBold(true);
  setFont(dialogFont);

  auto* bevel = new QFrame(this);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(8, 8, 249, 121);

  auto* label = new QLabel(QString::fromStdString(state_.Label1), this);
  label->setGeometry(24, 22, 155, 17);

  edit_ = new QLineEdit(this);
  edit_->setGeometry(181, 18, 52, 21);
  label->setBuddy(edit_);

  static const int kRadioTop[3] = {48, 72, 96};
  for (int mode = 0; mode < 3; ++mode) {
    radios_[mode] = new QRadioButton(QString::fromStdString(StateRadio(mode).Caption), this);
    radios_[mode]->setGeometry(32, kRadioTop[mode], 80, 17);
    radios_[mode]->installEventFilter(this);
    // Arrow keys check the next button by a click too, but take the focus to
    // it afterwards; any way a button becomes checked converts the field.
    connect(radios_[mode], &QRadioButton::toggled, this, [this, mode](bool checked) {
      if (checked && !settingUp_) RadioClicked(mode);
    });
  }

  auto* ok = new QPushButton(QString::fromStdString(state_.OKBtn), this);
  ok->setGeometry(48, 140, 77, 27);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Esc rejects a QDialog already, as it does through the Cancel button.
  auto* cancel = new QPushButton(QString::fromStdString(state_.CancelBtn), this);
  cancel->setGeometry(140, 140, 77, 27);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(edit_, radios_[0]);
  setTabOrder(radios_[0], radios_[1]);
  setTabOrder(radios_[1], radios_[2]);
  setTabOrder(radios_[2], ok);
  setTabOrder(ok, cancel);

  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showingText_) state_.Edit1 = StateText(text);
  });

  settingUp_ = true;
  for (int mode = 0; mode < 3; ++mode) radios_[mode]->setChecked(StateRadio(mode).Checked);
  settingUp_ = false;
  ShowEditText();
}

RadioButton& PickCharacterDialog::StateRadio(int mode) const {
  switch (mode) {
    case 0:
      return state_.RadioButtonASCII;
    case 1:
      return state_.RadioButtonDecimal;
    default:
      return state_.RadioButtonHex;
  }
}

void PickCharacterDialog::ShowEditText() {
  showingText_ = true;
  edit_->setText(FieldText(state_.Edit1));
  showingText_ = false;
}

void PickCharacterDialog::RadioClicked(int mode) {
  // A radio button that was checked already does not click again.
  if (StateRadio(mode).Checked) return;
  // The field is now in the button's notation, whatever takes the focus next.
  state_.ClickRadio(StateRadio(mode));
  ShowEditText();
  edit_->setFocus(Qt::OtherFocusReason);
}

bool PickCharacterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window taking the focus is no exit from the control.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == radios_[0]) state_.RadioButtonASCIIExit();
      if (watched == radios_[1]) state_.RadioButtonDecimalExit();
      if (watched == radios_[2]) state_.RadioButtonHexExit();
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool PickCharacterDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    state_.DialogActivate();
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
  }
  return QDialog::event(event);
}

}  // namespace vz
