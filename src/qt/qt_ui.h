#pragma once
// The windowing services the form calls, as Qt dialogs and window operations.
#include <functional>
#include <memory>

#include "app/ui.h"

class QProgressDialog;
class QWidget;

namespace vz {

class HelpWindow;
class MainWindow;

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;

  // The main window, once it exists: the dialogs' parent and the target of caption and panel
  // updates.
  void SetMainWindow(MainWindow* window);
  // Runs when the form ends the application's message loop.
  void OnTerminate(std::function<void()> terminate) { terminate_ = std::move(terminate); }

  MessageAnswer MessageBox(MessageKind kind, const std::string& text) override;
  std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) override;
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override;
  std::optional<FontRequest> RunFontDialog(const FontDialogOptions& options) override;
  std::optional<ExportChoice> RunExportDialog(const ExportDialogOptions& options) override;
  std::optional<PropertiesChoice> RunPropertiesDialog(
      const PropertiesDialogOptions& options) override;
  std::optional<TransformChoice> RunTransformDialog(const TransformDialogOptions& options) override;
  bool ShowProgress(const std::string& what, int done, int total) override;
  std::optional<std::string> RunAddGlyphDialog(const AddGlyphDialogOptions& options) override;
  std::optional<GlyphMetrics> RunGlyphMetricsDialog(
      const GlyphMetricsDialogOptions& options) override;
  std::optional<FontPropertiesSheet> RunFontPropertiesDialog(
      const FontPropertiesSheet& sheet) override;
  bool ShowPickDialog(TPickDlg& dialog) override;
  void ShowAboutBox(TAboutBox& box) override;
  void HelpContext(const std::string& topic) override;
  void HelpSearch(const std::string& text) override;
  void SetCursor(CursorShape shape) override;
  void CaptionChanged(const std::string& caption) override;
  void RepaintPanel(const Panel& panel) override;
  void Terminate() override;
  void Minimize() override;
  MessageAnswer AskYesNoCancel(const std::string& text) override;

  HelpWindow* Help() const { return help_; }

 private:
  QWidget* Parent() const;
  void AfterDialog();
  HelpWindow& EnsureHelp();

  MainWindow* window_ = nullptr;
  HelpWindow* help_ = nullptr;  // owned by the main window
  std::function<void()> terminate_;
  bool hourglass_ = false;
  std::unique_ptr<QProgressDialog> progress_;  // while a long command runs
};

}  // namespace vz
