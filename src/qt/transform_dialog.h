#pragma once
// Edit > Transform Font's dialog: the transform, listed by what it does, its
// parameter when it takes one, and which glyphs it changes (all of them, a
// range of codes, or the current glyph).
#include <QDialog>

#include "app/ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vz {

class TransformDialog : public QDialog {
 public:
  TransformDialog(QWidget* parent, const TransformDialogOptions& options);
  TransformChoice Choice() const;

  QComboBox* TransformBox() const { return transform_; }
  QLineEdit* ParameterEdit() const { return parameter_; }
  QRadioButton* AllButton() const { return all_; }
  QRadioButton* RangeButton() const { return range_; }
  QRadioButton* CurrentButton() const { return current_; }
  QLineEdit* RangeEdit() const { return rangeText_; }

 private:
  // The parameter field follows the transform chosen.
  void FollowChoices();

  TransformDialogOptions options_;
  QComboBox* transform_;
  QLabel* parameterLabel_;
  QLineEdit* parameter_;
  QRadioButton* all_;
  QRadioButton* range_;
  QRadioButton* current_;
  QLineEdit* rangeText_;
};

}  // namespace vz
