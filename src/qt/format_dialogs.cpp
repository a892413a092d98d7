/*
 * Builds the export save dialog and two property dialogs. The export dialog pairs the i-th name
 * filter with the i-th extension and the i-th format from the options. It lets ResolveExportChoice
 * adjust the path, asks about replacing a changed path itself, and reopens until it has a path or
 * is cancelled. FontPropertiesDialog builds its form from two tables of member pointers, and Sheet
 * reads each table row's widget back by object name over a copy of the sheet it showed.
 */
#include "qt/format_dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "app/export_choice.h"
#include "qt/file_dialogs.h"

namespace vz {

// Returns nothing on cancel or an empty selection. A filter with no matching extension gets no
// default suffix, and one with no matching format leaves choice.format as ExportChoice's default.
std::optional<ExportChoice> RunExportFileDialog(QWidget* parent,
                                                const ExportDialogOptions& options) {
  QFileDialog dialog(parent, QStringLiteral("Export"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFiltersFromFilter(options.file.filter);
  dialog.setNameFilters(filters);
  // A relative initialDir is resolved against the process's current directory.
  dialog.setDirectory(
      QDir::current().absoluteFilePath(QString::fromStdString(options.file.initialDir)));
  if (!options.file.fileName.empty())
    dialog.selectFile(QString::fromStdString(options.file.fileName));
  // Qt's own prompt is turned off when overwritePrompt is false.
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
  // A No to the replace question reopens the same dialog, with the name and filter still chosen.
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
    // No extra question when the path is unchanged, because the dialog already asked, when
    // prompting is off, or when nothing is there yet.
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
  // A negative maxBaseline still gives the range 0..0, and an initial baseline outside the range
  // is clamped by the spin box.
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
  // Reads the widgets at the time of the call; nothing is stored when OK is pressed.
  return {family_->text().toStdString(), baseline_->value()};
}

namespace {

struct NumberRow {
  const char* name;
  const char* label;
  // The field in the sheet that this box reads and writes.
  int32_t FontPropertiesSheet::*member;
  // The box's lower bound; -1 lets the default character be set to none.
  int low;
};

// Rows appear in the form in this order, each with an upper bound of 1000000.
const NumberRow kNumberRows[] = {
    {"AscentBox", "&Ascent (rows above the baseline):", &FontPropertiesSheet::ascent, 0},
    {"DescentBox", "&Descent (rows below it):", &FontPropertiesSheet::descent, 0},
    {"PixelSizeBox", "&Pixel size:", &FontPropertiesSheet::pixelSize, 0},
    {"PointSizeBox", "Point si&ze (tenths of a point):", &FontPropertiesSheet::pointSize, 0},
    {"ResolutionXBox", "Horizontal &resolution (dpi):", &FontPropertiesSheet::resolutionX, 0},
    {"ResolutionYBox", "&Vertical resolution (dpi):", &FontPropertiesSheet::resolutionY, 0},
    {"DefaultCharBox", "Default &character (-1: none):", &FontPropertiesSheet::defaultChar, -1},
};

struct TextRow {
  const char* name;
  const char* label;
  std::string FontPropertiesSheet::*member;
};

const TextRow kTextRows[] = {
    {"FamilyEdit", "&Family name:", &FontPropertiesSheet::family},
    {"FoundryEdit", "F&oundry:", &FontPropertiesSheet::foundry},
    {"WeightEdit", "&Weight (Medium, Bold...):", &FontPropertiesSheet::weight},
    {"SlantEdit", "S&lant (R, I, O...):", &FontPropertiesSheet::slant},
    {"SetWidthEdit", "Set wid&th (Normal...):", &FontPropertiesSheet::setWidth},
    {"SpacingEdit", "&Spacing (P, M or C):", &FontPropertiesSheet::spacing},
    {"CopyrightEdit", "Cop&yright:", &FontPropertiesSheet::copyright},
};

}  // namespace

FontPropertiesDialog::FontPropertiesDialog(QWidget* parent, const FontPropertiesSheet& sheet)
    : QDialog(parent), shown_(sheet), others_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Font Properties"));
  auto* form = new QFormLayout(this);
  for (const NumberRow& row : kNumberRows) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QString::fromLatin1(row.name));
    box->setRange(row.low, 1000000);
    // A value outside low..1000000 is clamped by the box and comes back clamped from Sheet even
    // when left untouched, so a point size of 2000000 returns as 1000000.
    box->setValue(sheet.*row.member);
    form->addRow(QString::fromLatin1(row.label), box);
  }
  for (const TextRow& row : kTextRows) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(row.name));
    edit->setText(QString::fromStdString(sheet.*row.member));
    form->addRow(QString::fromLatin1(row.label), edit);
  }
  others_->setObjectName(QStringLiteral("OtherPropertiesEdit"));
  others_->setPlainText(QString::fromStdString(sheet.otherProperties));
  // No wrapping, so each property line stays one visual line.
  others_->setLineWrapMode(QPlainTextEdit::NoWrap);
  form->addRow(new QLabel(
      QStringLiteral("Other &properties, one a line: NAME VALUE (a string in double quotes):"),
      this));
  form->addRow(others_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

QSpinBox* FontPropertiesDialog::NumberBox(const char* name) const {
  // Looks the child up by object name, so each row name must be unique in the dialog; an unknown
  // name gives nullptr.
  return findChild<QSpinBox*>(QString::fromLatin1(name));
}

QLineEdit* FontPropertiesDialog::TextEdit(const char* name) const {
  return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Starts from the shown sheet and overwrites each table field from its widget. The
// other-properties text is returned as typed, with no parsing here.
FontPropertiesSheet FontPropertiesDialog::Sheet() const {
  FontPropertiesSheet sheet = shown_;
  for (const NumberRow& row : kNumberRows) sheet.*row.member = NumberBox(row.name)->value();
  for (const TextRow& row : kTextRows) sheet.*row.member = TextEdit(row.name)->text().toStdString();
  sheet.otherProperties = others_->toPlainText().toStdString();
  return sheet;
}

}  // namespace vz
