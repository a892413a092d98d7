#include "qt/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vz {

namespace {

QString PatternsForQt(const QString& patterns) {
  QStringList converted;
  for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    converted << (trimmed == "*.*" ? QStringLiteral("*") : trimmed);
  }
  return converted.join(' ');
}

}  // namespace

QStringList NameFiltersFromFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // Qt reads the patterns from the last parenthesis of the text, so the
    // description's own list (which may say "*.*") is replaced by the real one.
    if (description.endsWith(')')) {
      const qsizetype open = description.lastIndexOf('(');
      if (open >= 0) description = description.left(open).trimmed();
    }
    filters << QStringLiteral("%1 (%2)").arg(description, PatternsForQt(parts[i + 1]));
  }
  if (filters.isEmpty()) filters << QStringLiteral("All files (*)");
  return filters;
}

std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogOptions& options,
                                         FileDialogMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave
                                                    : QFileDialog::AcceptOpen);
  // Open does not insist that the typed file exists: the reader reports a missing file.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(NameFiltersFromFilter(options.filter));
  dialog.setDefaultSuffix(QString::fromStdString(options.defaultExt));
  dialog.setDirectory(QDir::current().absoluteFilePath(QString::fromStdString(options.initialDir)));
  if (!options.fileName.empty()) dialog.selectFile(QString::fromStdString(options.fileName));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
  // There is no read-only check box to hide: Qt's dialogs never show one.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    const QFileInfo info(chosen.first());
    if (options.pathMustExist && !info.absoluteDir().exists()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("The folder %1 does not exist.")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
      continue;
    }
    return info.absoluteFilePath().toStdString();
  }
}

}  // namespace vz
