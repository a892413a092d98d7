/*
 * Builds the transform dialog from its options: a combo box of transforms keyed by name, a
 * parameter field enabled only when the transform's row names a parameter form, and exclusive
 * scope buttons for all glyphs, a typed code range, an optional selection range and the current
 * glyph. The initial choice presets the transform, parameter, range text and scope, but an offered
 * selection is checked over it. Choice reads the controls back into a TransformChoice, turning the
 * selection into a code range.
 */
#include "qt/transform_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

namespace vz {

namespace {

// Code 65 gives "C&urrent glyph (65, 41 hex)"; %02X pads to at least two hex digits.
QString CurrentGlyphText(int32_t code) {
  char text[48];
  std::snprintf(text, sizeof text, "C&urrent glyph (%d, %02X hex)", static_cast<int>(code),
                static_cast<unsigned>(code));
  return QString::fromLatin1(text);
}

}  // namespace

TransformDialog::TransformDialog(QWidget* parent, const TransformDialogOptions& options,
                                 std::optional<std::pair<int, int>> selected)
    : QDialog(parent),
      options_(options),
      transform_(new QComboBox(this)),
      parameterLabel_(new QLabel(this)),
      parameter_(new QLineEdit(this)),
      all_(new QRadioButton(QStringLiteral("&All glyphs"), this)),
      range_(new QRadioButton(QStringLiteral("Code &range:"), this)),
      current_(new QRadioButton(CurrentGlyphText(options.currentGlyph), this)),
      rangeText_(new QLineEdit(this)),
      selected_(selected) {
  setWindowTitle(QStringLiteral("Transform Font"));
  transform_->setObjectName(QStringLiteral("TransformBox"));
  parameter_->setObjectName(QStringLiteral("ParameterEdit"));
  rangeText_->setObjectName(QStringLiteral("RangeEdit"));
  rangeText_->setPlaceholderText(QStringLiteral("65-90, 0x41, U+00C0-U+00FF"));
  for (const TransformDialogOptions::Row& row : options.transforms) {
    // The summary is shown and the name kept as item data, which findData and Choice go by.
    transform_->addItem(QString::fromStdString(row.summary), QString::fromStdString(row.name));
  }
  const TransformChoice& initial = options.initial;
  const int chosen = transform_->findData(QString::fromStdString(initial.name));
  // An initial name not in the list falls back to the first transform.
  transform_->setCurrentIndex(chosen >= 0 ? chosen : 0);
  parameter_->setText(QString::fromStdString(initial.parameter));
  rangeText_->setText(QString::fromStdString(initial.range));
  auto* scope = new QButtonGroup(this);
  // The group makes the scope buttons exclusive, the selection button added below included.
  for (QRadioButton* button : {all_, range_, current_}) scope->addButton(button);
  if (selected_) {
    selectedButton_ = new QRadioButton(QStringLiteral("Glyphs &selected in the Font panel (%1-%2)")
                                           .arg(selected_->first)
                                           .arg(selected_->second),
                                       this);
    scope->addButton(selectedButton_);
  }
  switch (initial.scope) {
    case TransformScope::AllGlyphs:
      all_->setChecked(true);
      break;
    case TransformScope::CodeRange:
      range_->setChecked(true);
      break;
    case TransformScope::CurrentGlyph:
      current_->setChecked(true);
      break;
  }
  // Glyphs selected in the panel were selected to be transformed.
  if (selectedButton_ != nullptr) selectedButton_->setChecked(true);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Transform:"), transform_);
  form->addRow(parameterLabel_, parameter_);
  parameterLabel_->setBuddy(parameter_);
  layout->addLayout(form);
  layout->addWidget(all_);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(range_);
  rangeRow->addWidget(rangeText_, 1);
  layout->addLayout(rangeRow);
  if (selectedButton_ != nullptr) layout->addWidget(selectedButton_);
  layout->addWidget(current_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(transform_, &QComboBox::currentIndexChanged, this, [this] { FollowChoices(); });
  // Typing a range chooses it.
  connect(rangeText_, &QLineEdit::textEdited, this, [this] { range_->setChecked(true); });
  // Run once so the parameter field and label match the initial transform before any change.
  FollowChoices();
}

void TransformDialog::FollowChoices() {
  const int index = transform_->currentIndex();
  const std::string form = index >= 0 && index < static_cast<int>(options_.transforms.size())
                               ? options_.transforms[static_cast<size_t>(index)].parameter
                               : std::string();
  parameter_->setEnabled(!form.empty());
  parameterLabel_->setEnabled(!form.empty());
  // The label shows the parameter's form, and its mnemonic moves the focus to the buddy field.
  parameterLabel_->setText(
      form.empty() ? QStringLiteral("&Parameter:")
                   : QStringLiteral("&Parameter (%1):").arg(QString::fromStdString(form)));
}

TransformChoice TransformDialog::Choice() const {
  TransformChoice choice;
  choice.name = transform_->currentData().toString().toStdString();
  // A disabled field's leftover text is dropped, so a transform without a parameter gets an empty
  // one.
  if (parameter_->isEnabled()) choice.parameter = parameter_->text().trimmed().toStdString();
  // Range wins over current; any other state, the selection button included, falls to all glyphs
  // before the override below.
  choice.scope = range_->isChecked()     ? TransformScope::CodeRange
                 : current_->isChecked() ? TransformScope::CurrentGlyph
                                         : TransformScope::AllGlyphs;
  // The range text is copied whatever scope is chosen.
  choice.range = rangeText_->text().trimmed().toStdString();
  if (selectedButton_ != nullptr && selectedButton_->isChecked()) {
    choice.scope = TransformScope::CodeRange;
    // The selection is written as a typed range would be: (65, 90) becomes "65-90".
    choice.range = std::to_string(selected_->first) + "-" + std::to_string(selected_->second);
  }
  return choice;
}

}  // namespace vz
