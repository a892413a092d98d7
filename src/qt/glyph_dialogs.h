#pragma once
// The dialogs of the glyph commands: Edit > Add Glyph (a text field for the
// character or code) and Edit > Glyph Metrics (the advance, left bearing and
// vertical offset of the current glyph).
#include <QDialog>

#include "app/ui.h"

class QLineEdit;
class QSpinBox;
class QWidget;

namespace vz {

class AddGlyphDialog : public QDialog {
 public:
  AddGlyphDialog(QWidget* parent, const AddGlyphDialogOptions& options);
  std::string Text() const;
  QLineEdit* CodeEdit() const { return code_; }

 private:
  QLineEdit* code_;
};

class GlyphMetricsDialog : public QDialog {
 public:
  GlyphMetricsDialog(QWidget* parent, const GlyphMetricsDialogOptions& options);
  GlyphMetrics Choice() const;
  QSpinBox* AdvanceBox() const { return advance_; }
  QSpinBox* LeftBearingBox() const { return left_; }
  QSpinBox* VerticalOffsetBox() const { return vertical_; }

 private:
  QSpinBox* advance_;
  QSpinBox* left_;
  QSpinBox* vertical_;
};

}  // namespace vz
