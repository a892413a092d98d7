#pragma once
// The Pick Character dialog as a Qt dialog over the form's TPickDlg state:
// the widgets show that state, and the user's actions run its handlers.
#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace vz {

class TPickDlg;
struct RadioButton;

class PickCharacterDialog : public QDialog {
  Q_OBJECT
 public:
  PickCharacterDialog(TPickDlg& state, QWidget* parent);

  QLineEdit* Edit() const { return edit_; }
  QRadioButton* Radio(int mode) const { return radios_[mode]; }  // 0 ASCII, 1 decimal, 2 hex

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RadioClicked(int mode);
  void ShowEditText();
  RadioButton& StateRadio(int mode) const;

  TPickDlg& state_;
  QLineEdit* edit_ = nullptr;
  QRadioButton* radios_[3] = {};
  bool showingText_ = false;
  bool settingUp_ = false;  // the widgets take the form's state, no click
};

}  // namespace vz
