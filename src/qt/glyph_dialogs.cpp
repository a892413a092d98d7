/*
 * Builds the two glyph dialogs as form layouts over an options struct: Add Glyph shows one line
 * edit seeded with the given text under the given hint, and Glyph Metrics shows three pixel spin
 * boxes seeded from the glyph's current metrics. Both end with the same OK/Cancel row, and the
 * caller reads Text() or Choice() afterwards, which reads the widgets as they stand.
 */
#include "qt/glyph_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

namespace vz {

namespace {

// The OK/Cancel row shared by both dialogs; its buttons end the dialog through accept and reject,
// so exec returns Accepted or Rejected.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// The model keeps offsets within its largest glyph side either way; the
// form checks the cell against the grid.
constexpr int kOffsetLimit = 1024;

// The range is set before the value because QSpinBox clamps to its range, and its default range is
// 0..99: an advance of 150 set first would become 99.
QSpinBox* PixelBox(QDialog* dialog, const char* name, int low, int high, int value) {
  auto* box = new QSpinBox(dialog);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(low, high);
  box->setValue(value);
  box->setSuffix(QStringLiteral(" px"));
  return box;
}

}  // namespace

AddGlyphDialog::AddGlyphDialog(QWidget* parent, const AddGlyphDialogOptions& options)
    : QDialog(parent), code_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Add Glyph"));
  code_->setObjectName(QStringLiteral("CodeEdit"));
  code_->setText(QString::fromStdString(options.text));
  code_->setMaxLength(32);
  auto* form = new QFormLayout(this);
  form->addRow(QString::fromStdString(options.hint), code_);
  form->addRow(OkCancel(this));
}

std::string AddGlyphDialog::Text() const {
  return code_->text().toStdString();
}

// std::max keeps the advance range from inverting when maxAdvance is negative; the range is then
// 0..0 and the box shows 0.
GlyphMetricsDialog::GlyphMetricsDialog(QWidget* parent, const GlyphMetricsDialogOptions& options)
    : QDialog(parent),
      advance_(PixelBox(this, "AdvanceBox", 0, std::max(options.maxAdvance, 0),
                        options.metrics.advance)),
      left_(PixelBox(this, "LeftBearingBox", -kOffsetLimit, kOffsetLimit, options.metrics.xOffset)),
      vertical_(PixelBox(this, "VerticalOffsetBox", -kOffsetLimit, kOffsetLimit,
                         options.metrics.yOffset)) {
  setWindowTitle(QStringLiteral("Glyph Metrics"));
  auto* form = new QFormLayout(this);
  form->addRow(
      new QLabel(QStringLiteral("Glyph %1").arg(QString::fromStdString(options.glyph)), this));
  form->addRow(QStringLiteral("&Advance:"), advance_);
  form->addRow(QStringLiteral("&Left bearing (box from the origin):"), left_);
  form->addRow(QStringLiteral("&Vertical offset (box bottom from the baseline):"), vertical_);
  form->addRow(OkCancel(this));
}

GlyphMetrics GlyphMetricsDialog::Choice() const {
  return {advance_->value(), left_->value(), vertical_->value()};
}

}  // namespace vz
