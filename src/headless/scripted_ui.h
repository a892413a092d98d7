#pragma once
// The one scripted Ui: every question and dialog takes the next answer queued
// for it, and everything shown is recorded. The headless driver echoes what
// is shown to its output and treats a question with nothing queued as a
// script error; unit tests read the records, and an unqueued question there
// is answered Yes and an unqueued dialog cancelled.
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ui.h"

namespace vz {

// The user's moves in the next Pick Character dialog.
struct PickAnswer {
  std::string radio;                // "ascii", "decimal" or "hex"
  std::optional<std::string> text;  // typed into Edit1; nothing keeps the text
  bool ok = true;
};

class ScriptedUi : public Ui {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
  };
  // Plays the user in the Pick dialog, which has been activated; true for OK.
  using PickMoves = std::function<bool(TPickDlg&)>;
  // Plays the user in the Properties dialog of a font of another format:
  // changes the sheet shown, true for OK.
  using SheetMoves = std::function<bool(FontPropertiesSheet&)>;

  // For tests: nothing echoed, defaults for questions nobody queued an answer for.
  ScriptedUi() = default;
  // For the driver: each message, title, help and About is printed to `out`,
  // and a question with no queued answer throws ScriptError.
  explicit ScriptedUi(std::ostream& out) : out_(&out) {}

  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // A chosen full path, or nothing for Cancel.
  void QueueOpenDialog(std::optional<std::string> path) { openResults_.push_back(std::move(path)); }
  void QueueSaveDialog(std::optional<std::string> path) { saveResults_.push_back(std::move(path)); }
  void QueueFontDialog(std::optional<FontRequest> font) { fontResults_.push_back(std::move(font)); }
  void QueuePick(PickAnswer pick);
  void QueuePick(PickMoves moves) { picks_.push_back(std::move(moves)); }
  // Nothing for Cancel; a format word picks the dialog's filter of that name.
  void QueueExportDialog(std::optional<ExportChoice> choice) {
    exportResults_.push_back(std::move(choice));
  }
  void QueuePropertiesDialog(std::optional<PropertiesChoice> choice) {
    propertiesResults_.push_back(std::move(choice));
  }
  // Nothing for Cancel.
  void QueueTransformDialog(std::optional<TransformChoice> choice) {
    transformResults_.push_back(std::move(choice));
  }

  // The text typed into the next Add Glyph dialog, nothing for Cancel.
  void QueueAddGlyphDialog(std::optional<std::string> text) {
    addGlyphResults_.push_back(std::move(text));
  }
  void QueueGlyphMetricsDialog(std::optional<GlyphMetrics> metrics) {
    metricsResults_.push_back(metrics);
  }
  void QueueFontPropertiesDialog(SheetMoves moves) { sheets_.push_back(std::move(moves)); }

  CursorShape Cursor() const { return cursor_; }
  bool TerminateCalled() const { return terminated_; }

  // What the form showed, in order.
  std::vector<Message> messages;
  std::vector<CursorShape> cursors;
  std::vector<std::string> captions;
  std::vector<std::string> repaintedPanels;  // the panel's caption at each repaint
  std::vector<FontDialogOptions> fontDialogsShown;
  int pickShown = 0;
  std::vector<GlyphMetricsDialogOptions> metricsDialogsShown;
  std::vector<FontPropertiesSheet> sheetsShown;

  MessageAnswer MessageBox(MessageKind kind, const std::string& text) override;
  std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) override;
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override;
  std::optional<FontRequest> RunFontDialog(const FontDialogOptions& options) override;
  std::optional<ExportChoice> RunExportDialog(const ExportDialogOptions& options) override;
  std::optional<PropertiesChoice> RunPropertiesDialog(
      const PropertiesDialogOptions& options) override;
  std::optional<TransformChoice> RunTransformDialog(const TransformDialogOptions& options) override;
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
  void Terminate() override { terminated_ = true; }
  void Minimize() override {}
  MessageAnswer AskYesNoCancel(const std::string& text) override;

 private:
  // The next queued answer; without one, the driver's error or `fallback`.
  template <typename T>
  T Take(std::deque<T>& queue, const char* what, T fallback);

  std::ostream* out_ = nullptr;
  std::deque<MessageAnswer> answers_;
  std::deque<std::optional<std::string>> openResults_;
  std::deque<std::optional<std::string>> saveResults_;
  std::deque<std::optional<FontRequest>> fontResults_;
  std::deque<PickMoves> picks_;
  std::deque<std::optional<ExportChoice>> exportResults_;
  std::deque<std::optional<PropertiesChoice>> propertiesResults_;
  std::deque<std::optional<TransformChoice>> transformResults_;
  std::deque<std::optional<std::string>> addGlyphResults_;
  std::deque<std::optional<GlyphMetrics>> metricsResults_;
  std::deque<SheetMoves> sheets_;
  CursorShape cursor_ = CursorShape::Default;
  bool terminated_ = false;
};

}  // namespace vz
