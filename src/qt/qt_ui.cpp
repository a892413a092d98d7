/*
 * Carries out the form's windowing services with Qt. Each dialog is modal and parented to the main
 * window, or has no parent before SetMainWindow. It runs through exec, and AfterDialog then
 * refreshes the window before the caller gets the result. The property, glyph, transform and font
 * dialogs give nullopt unless accepted. Three pieces of state last across calls: the progress
 * dialog, the hourglass override cursor and the help window.
 */
#include "qt/qt_ui.h"

#include <QApplication>
#include <QFontDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>

#include "app/about_box.h"
#include "app/pick_dialog.h"
#include "qt/about_dialog.h"
#include "qt/file_dialogs.h"
#include "qt/font_dialog_style.h"
#include "qt/format_dialogs.h"
#include "qt/glyph_dialogs.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "qt/pick_character_dialog.h"
#include "qt/transform_dialog.h"

namespace vz {

namespace {

// The title shared by the message boxes and the progress dialog.
const QString kTitle = QStringLiteral("VUZeviv");

// Message texts break lines with carriage returns.
QString MessageText(const std::string& text) {
  QString message = QString::fromStdString(text);
  // Order matters: CR LF pairs become one newline first, then any lone CR does, so "a\r\nb" gives
  // "a\nb" rather than two breaks.
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  message.replace('\r', '\n');
  return message;
}

}  // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() {
  // An override cursor is restored only when SetCursor left one pushed, so each setOverrideCursor
  // is matched by one restore.
  if (hourglass_) QApplication::restoreOverrideCursor();
}

void QtUi::SetMainWindow(MainWindow* window) {
  window_ = window;
  // The help window was created as a child of the previous parent. Forgetting the pointer makes
  // the next EnsureHelp build a new one under this window.
  help_ = nullptr;
}

QWidget* QtUi::Parent() const {
  // Null before SetMainWindow, which makes every dialog top-level.
  return window_;
}

void QtUi::AfterDialog() {
  // Runs after each box and dialog returns from its modal loop, so the window repaints from the
  // form's state. It does nothing without a main window.
  if (window_ != nullptr) window_->Refresh();
}

MessageAnswer QtUi::MessageBox(MessageKind kind, const std::string& text) {
  // The window behind the box shows what the message is about (a font just read, say).
  if (window_ != nullptr) window_->Refresh();
  QMessageBox box(Parent());
  box.setWindowTitle(kTitle);
  box.setText(MessageText(text));
  switch (kind) {
    case MessageKind::Confirm:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // Every Yes/No question's Yes is the one that gives something up (the
      // font's changes, the undo history, glyphs): Enter and Escape keep it.
      box.setDefaultButton(QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageKind::Info:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  const int answer = box.exec();
  AfterDialog();
  // Error and Info boxes have only OK, so any way of closing them, Escape included, answers Ok.
  if (kind != MessageKind::Confirm) return MessageAnswer::Ok;
  // Escape or the close button on a Confirm box yields No, its escape button.
  return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageAnswer QtUi::AskYesNoCancel(const std::string& text) {
  QMessageBox box(Parent());
  box.setWindowTitle(kTitle);
  box.setText(MessageText(text));
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);  // also what the title bar's close button gives
  const int answer = box.exec();
  AfterDialog();
  if (answer == QMessageBox::Yes) return MessageAnswer::Yes;
  // Any answer other than Yes or No, such as Escape or closing the box, is Cancel.
  return answer == QMessageBox::No ? MessageAnswer::No : MessageAnswer::Cancel;
}

std::optional<std::string> QtUi::RunOpenDialog(const FileDialogOptions& options) {
  auto chosen = RunFileDialog(Parent(), options, FileDialogMode::Open);
  AfterDialog();
  return chosen;
}

std::optional<std::string> QtUi::RunSaveDialog(const FileDialogOptions& options) {
  auto chosen = RunFileDialog(Parent(), options, FileDialogMode::Save);
  AfterDialog();
  return chosen;
}

std::optional<ExportChoice> QtUi::RunExportDialog(const ExportDialogOptions& options) {
  auto chosen = RunExportFileDialog(Parent(), options);
  AfterDialog();
  return chosen;
}

std::optional<PropertiesChoice> QtUi::RunPropertiesDialog(const PropertiesDialogOptions& options) {
  PropertiesDialog dialog(Parent(), options);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  AfterDialog();
  if (!accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<std::string> QtUi::RunAddGlyphDialog(const AddGlyphDialogOptions& options) {
  AddGlyphDialog dialog(Parent(), options);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  AfterDialog();
  if (!accepted) return std::nullopt;
  return dialog.Text();
}

std::optional<GlyphMetrics> QtUi::RunGlyphMetricsDialog(const GlyphMetricsDialogOptions& options) {
  GlyphMetricsDialog dialog(Parent(), options);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  AfterDialog();
  if (!accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<FontPropertiesSheet> QtUi::RunFontPropertiesDialog(const FontPropertiesSheet& sheet) {
  FontPropertiesDialog dialog(Parent(), sheet);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  AfterDialog();
  if (!accepted) return std::nullopt;
  return dialog.Sheet();
}

std::optional<TransformChoice> QtUi::RunTransformDialog(const TransformDialogOptions& options) {
  TransformDialog dialog(Parent(), options,
                         window_ != nullptr ? window_->OverviewSelection() : std::nullopt);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  AfterDialog();
  if (!accepted) return std::nullopt;
  return dialog.Choice();
}

bool QtUi::ShowProgress(const std::string& what, int done, int total) {
  // A call with done at or past total ends the run: the dialog is destroyed and true returned. A
  // run with total 0 never creates one.
  if (done >= total) {
    progress_.reset();
    return true;
  }
  if (progress_ == nullptr) {
    progress_ = std::make_unique<QProgressDialog>(QString::fromStdString(what),
                                                  QStringLiteral("Stop"), 0, total, Parent());
    progress_->setWindowTitle(kTitle);
    progress_->setWindowModality(Qt::WindowModal);
    // A quick run never shows it.
    progress_->setMinimumDuration(500);
    // With auto reset and close off, only the reset calls here end the dialog.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
  }
  progress_->setValue(done);  // a window-modal dialog lets the Stop button through here
  const bool stopped = progress_->wasCanceled();
  // After Stop the dialog is destroyed and false returned. The next unfinished step starts a fresh
  // dialog.
  if (stopped) progress_.reset();
  return !stopped;
}

std::optional<FontRequest> QtUi::RunFontDialog(const FontDialogOptions& options) {
  QFont initial(QString::fromStdString(options.initial.face));
  // A size of 0 or less keeps QFont's default point size.
  if (options.initial.pointSize > 0) initial.setPointSize(options.initial.pointSize);
  initial.setBold(options.initial.bold);
  initial.setItalic(options.initial.italic);
  initial.setUnderline(options.initial.underline);
  initial.setStrikeOut(options.initial.strikeout);
  QFontDialog dialog(initial, Parent());
  // Qt's dialog always offers underline and strike-out; "effects" needs no switch.
  if (options.trueTypeOnly) dialog.setOption(QFontDialog::ScalableFonts);
  KeepStyleAcrossFamilies(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  AfterDialog();
  if (!accepted) return std::nullopt;
  const QFont font = dialog.selectedFont();
  FontRequest request;
  request.face = font.family().toStdString();
  // A font chosen by pixel size has no point size; 96 pixels make 72 points here.
  request.pointSize = font.pointSize() > 0 ? font.pointSize() : (font.pixelSize() * 72 + 48) / 96;
  request.bold = font.bold();
  request.italic = font.italic();
  request.underline = font.underline();
  request.strikeout = font.strikeOut();
  return request;
}

bool QtUi::ShowPickDialog(TPickDlg& dialog) {
  PickCharacterDialog pick(dialog, Parent());
  const bool accepted = pick.exec() == QDialog::Accepted;
  AfterDialog();
  return accepted;
}

void QtUi::ShowAboutBox(TAboutBox& box) {
  AboutDialog about(box, Parent());
  about.exec();
  AfterDialog();
}

HelpWindow& QtUi::EnsureHelp() {
  if (help_ == nullptr) {
    // Built on first use by a topic or a search, as a child of the current parent.
    help_ = new HelpWindow(FindHelpDocument(HelpFolders()), Parent());
    // The help window gets the editor and the y of its menu bar's bottom edge.
    if (window_ != nullptr) help_->SetEditor(window_, window_->menuBar()->geometry().bottom());
  }
  return *help_;
}

void QtUi::HelpContext(const std::string& topic) {
  EnsureHelp().ShowTopic(QString::fromStdString(topic));
}

void QtUi::HelpSearch(const std::string& text) {
  EnsureHelp().ShowSearch(QString::fromStdString(text));
}

void QtUi::SetCursor(CursorShape shape) {
  const bool wanted = shape == CursorShape::Hourglass;
  // Repeating the current shape does nothing, so the wait cursor is pushed at most once and popped
  // once.
  if (wanted == hourglass_) return;
  hourglass_ = wanted;
  if (wanted) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtUi::CaptionChanged(const std::string& caption) {
  if (window_ != nullptr) window_->ShowCaption(QString::fromStdString(caption));
}

void QtUi::RepaintPanel(const Panel& panel) {
  if (window_ != nullptr) window_->RepaintNow(panel);
}

void QtUi::Terminate() {
  // Without a terminate callback this does nothing.
  if (terminate_) terminate_();
}

void QtUi::Minimize() {
  // Only a visible window is minimized; a hidden one stays hidden.
  if (window_ != nullptr && window_->isVisible()) window_->showMinimized();
}

}  // namespace vz
