#pragma once
// The windowing services of the headless driver: every message box and title
// change is printed, and every question and dialog takes the next answer the
// script queued for it. A question or dialog with nothing queued is a script
// error.
#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "platform/ui.h"

namespace vz {

// The user's moves in the next Pick Character dialog.
struct PickAnswer {
  std::string radio;                // "ascii", "decimal" or "hex"
  std::optional<std::string> text;  // typed into Edit1; nothing keeps the text
  bool ok = true;
};

class HeadlessUi : public Ui {
 public:
  explicit HeadlessUi(std::ostream& out) : out_(out) {}

  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // A chosen full path, or nothing for Cancel.
  void QueueOpenDialog(std::optional<std::string> path) { openResults_.push_back(std::move(path)); }
  void QueueSaveDialog(std::optional<std::string> path) { saveResults_.push_back(std::move(path)); }
  void QueueFontDialog(std::optional<FontRequest> font) { fontResults_.push_back(std::move(font)); }
  void QueuePick(PickAnswer pick) { picks_.push_back(std::move(pick)); }
  // Nothing for Cancel; a format word picks the dialog's filter of that name.
  void QueueExportDialog(std::optional<ExportChoice> choice) {
    exportResults_.push_back(std::move(choice));
  }
  void QueuePropertiesDialog(std::optional<PropertiesChoice> choice) {
    propertiesResults_.push_back(std::move(choice));
  }

  CursorShape Cursor() const { return cursor_; }
  bool TerminateCalled() const { return terminated_; }

  MessageAnswer MessageBox(MessageKind kind, const std::string& text) override;
  std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) override;
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override;
  std::optional<FontRequest> RunFontDialog(const FontDialogOptions& options) override;
  std::optional<ExportChoice> RunExportDialog(const ExportDialogOptions& options) override;
  std::optional<PropertiesChoice> RunPropertiesDialog(
      const PropertiesDialogOptions& options) override;
  bool ShowPickDialog(TPickDlg& dialog) override;
  void ShowAboutBox(TAboutBox& box) override;
  void HelpContext(const std::string& topic) override;
  void HelpSearch(const std::string& text) override;
  void SetCursor(CursorShape shape) override { cursor_ = shape; }
  void CaptionChanged(const std::string& caption) override;
  void RepaintPanel(const Panel& panel) override {}
  void Terminate() override { terminated_ = true; }
  void Minimize() override {}

 private:
  std::ostream& out_;
  std::deque<MessageAnswer> answers_;
  std::deque<std::optional<std::string>> openResults_;
  std::deque<std::optional<std::string>> saveResults_;
  std::deque<std::optional<FontRequest>> fontResults_;
  std::deque<PickAnswer> picks_;
  std::deque<std::optional<ExportChoice>> exportResults_;
  std::deque<std::optional<PropertiesChoice>> propertiesResults_;
  CursorShape cursor_ = CursorShape::Default;
  bool terminated_ = false;
};

}  // namespace vz
