#pragma once
// The dialogs of fonts in other formats: File > Export (a save dialog whose
// filter chooses the format) and File > Properties (family and baseline).
#include <QDialog>
#include <optional>
#include <string>

#include "app/ui.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace vz {

// Runs the Export dialog modally; the path (with the chosen filter's extension
// when the name has none) and the format word of the chosen filter.
std::optional<ExportChoice> RunExportFileDialog(QWidget* parent,
                                                const ExportDialogOptions& options);

// The Properties dialog: a line edit for the family and a spin box for the
// baseline, limited to 0..maxBaseline.
class PropertiesDialog : public QDialog {
 public:
  PropertiesDialog(QWidget* parent, const PropertiesDialogOptions& options);
  PropertiesChoice Choice() const;
  QLineEdit* FamilyEdit() const { return family_; }
  QSpinBox* BaselineBox() const { return baseline_; }

 private:
  QLineEdit* family_;
  QSpinBox* baseline_;
};

// The Properties dialog of a font of another format: every property the
// font holds, the line metrics and names as fields, the others as an
// editable list (one a line: NAME VALUE).
class FontPropertiesDialog : public QDialog {
 public:
  FontPropertiesDialog(QWidget* parent, const FontPropertiesSheet& sheet);
  FontPropertiesSheet Sheet() const;
  QPlainTextEdit* OtherPropertiesEdit() const { return others_; }
  // The field of that object name ("AscentBox", "FamilyEdit", ...).
  QSpinBox* NumberBox(const char* name) const;
  QLineEdit* TextEdit(const char* name) const;

 private:
  FontPropertiesSheet shown_;
  QPlainTextEdit* others_;
};

}  // namespace vz
