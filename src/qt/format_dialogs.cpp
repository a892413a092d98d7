#include "qt/format_dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

#include "app/export_choice.h"
#include "qt/file_dialogs.h"

namespace vz {

std::optional<ExportChoice> RunExportFileDialog(QWidget* parent,
                                                const ExportDialogOptions& options) {
  QFileDialog dialog(parent, QStringLiteral("Export"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFiltersFromFilter(options.file.filter);
  dialog.setNameFilters(filters);
  dialog.setDirectory(
      QDir::current().absoluteFilePath(QString::fromStdString(options.file.initialDir)));
  if (!options.file.fileName.empty())
    dialog.selectFile(QString::fromStdString(options.file.fileName));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.file.overwritePrompt);
  // The chosen format's extension goes on a name typed without one.
  const auto suffixFor = [&options, &filters](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    return index >= 0 && static_cast<size_t>(index) < options.extensions.size()
               ? QString::fromStdString(options.extensions[static_cast<size_t>(index)])
               : QString();
  };
  dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog,
      [&dialog, &suffixFor](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ExportChoice choice;
    choice.path = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath().toStdString();
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0 && static_cast<size_t>(index) < options.formats.size())
      choice.format = options.formats[static_cast<size_t>(index)];
    // The dialog asked about the name as typed; an extension added after it is asked about here.
    const ExportChoice target = ResolveExportChoice(options, choice);
    const QString written = QString::fromStdString(target.path);
    if (target.path == choice.path || !options.file.overwritePrompt || !QFileInfo::exists(written))
      return target;
    const auto answer =
        QMessageBox::question(parent, QStringLiteral("Export"),
                              QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(written).fileName()),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) return target;
  }
}

PropertiesDialog::PropertiesDialog(QWidget* parent, const PropertiesDialogOptions& options)
    : QDialog(parent), family_(new QLineEdit(this)), baseline_(new QSpinBox(this)) {
  setWindowTitle(QStringLiteral("Font Properties"));
  family_->setObjectName(QStringLiteral("FamilyEdit"));
  family_->setText(QString::fromStdString(options.family));
  family_->setMaxLength(255);
  baseline_->setObjectName(QStringLiteral("BaselineBox"));
  baseline_->setRange(0, std::max(options.maxBaseline, 0));
  baseline_->setValue(options.baseline);
  baseline_->setSuffix(QStringLiteral(" rows"));
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("&Family name:"), family_);
  form->addRow(QStringLiteral("&Baseline (rows of the cell below it):"), baseline_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

PropertiesChoice PropertiesDialog::Choice() const {
  return {family_->text().toStdString(), baseline_->value()};
}

}  // namespace vz
