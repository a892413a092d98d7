#pragma once
// Edit > Transform Font's dialog: the transform, listed by what it does, its
// parameter when it takes one, and which glyphs it changes (all of them, a
// range of codes, those selected in the Font panel, or the current glyph).
#include <QDialog>
#include <optional>
#include <utility>

#include "app/ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vz {

class TransformDialog : public QDialog {
 public:
  // `selected`: the first and last code selected in the Font panel, offered
  // (and chosen first) as a range of its own.
  TransformDialog(QWidget* parent, const TransformDialogOptions& options,
                  std::optional<std::pair<int, int>> selected = std::nullopt);
  TransformChoice Choice() const;

  QComboBox* TransformBox() const { return transform_; }
  QLineEdit* ParameterEdit() const { return parameter_; }
  QRadioButton* AllButton() const { return all_; }
  QRadioButton* RangeButton() const { return range_; }
  QRadioButton* CurrentButton() const { return current_; }
  // Null without a selection in the Font panel.
  QRadioButton* SelectedButton() const { return selectedButton_; }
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
  std::optional<std::pair<int, int>> selected_;
  QRadioButton* selectedButton_ = nullptr;
};

}  // namespace vz
