/*
 * Implements ScriptedUi, the Ui the form talks to in both the headless driver and unit tests. Each
 * show is first recorded in the public vectors, then echoed when an output stream was given. Each
 * question or dialog then pops the oldest answer from its own queue through Take. Whether a stream
 * was given decides what an empty queue means: the driver throws ScriptError, while tests get the
 * fallback, Yes for confirmations and Cancel for dialogs. Pick and font-Properties answers are
 * stored as functions that act on the dialog or sheet itself.
 */
#include "headless/scripted_ui.h"

#include <QList>
#include <QString>
#include <algorithm>

#include "app/controls.h"
#include "app/pick_dialog.h"
#include "headless/printable_text.h"
#include "headless/script_line.h"
#include "headless/state_json.h"
#include "model/cp1252.h"

namespace vz {

namespace {

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Confirm:
      return "confirm";
    case MessageKind::Error:
      return "error";
    case MessageKind::Info:
      return "info";
  }
  return "info";
}

// The script's UTF-8 text as the desktop's field reads typed text: one code of
// the Windows code page a character, '?' for a character it lacks.
std::string FieldCodes(const std::string& utf8) {
  std::string codes;
  // QString decodes the UTF-8 into code points, so a two-byte é becomes the single code 0xE9
  // rather than two field codes.
  for (const char32_t ch : QString::fromUtf8(utf8).toUcs4()) {
    const int code = UnicodeToCp1252(ch);
    codes += static_cast<char>(code < 0 ? '?' : code);
  }
  return codes;
}

}  // namespace

template <typename T>
T ScriptedUi::Take(std::deque<T>& queue, const char* what, T fallback) {
  if (queue.empty()) {
    // out_ is the mode switch: only the driver's constructor sets it, so a missing answer is a
    // script error there and falls back in tests.
    if (out_ != nullptr) throw ScriptError(std::string(what) + " with no queued answer");
    return fallback;
  }
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

void ScriptedUi::QueuePick(PickAnswer pick) {
  // The queued answer is captured by value in a PickMoves, so scripted picks run through the same
  // path as a test's own function.
  picks_.push_back([pick = std::move(pick)](TPickDlg& dialog) {
    RadioButton& radio = pick.radio == "decimal" ? dialog.RadioButtonDecimal
                         : pick.radio == "hex"   ? dialog.RadioButtonHex
                                                 : dialog.RadioButtonASCII;
    dialog.ClickRadio(radio);
    // The text goes through FieldCodes so the field holds code-page codes, as typed text would.
    if (pick.text) dialog.Edit1 = FieldCodes(*pick.text);
    return pick.ok;
  });
}

MessageAnswer ScriptedUi::MessageBox(MessageKind kind, const std::string& text) {
  // Recorded before the answer is taken, so the record holds the box even when the driver then
  // throws for a missing answer.
  messages.push_back({kind, text});
  if (out_ != nullptr) *out_ << "message " << KindName(kind) << ": " << JsonString(text) << "\n";
  if (kind != MessageKind::Confirm) return MessageAnswer::Ok;
  const MessageAnswer answer = Take(answers_, "a confirmation box", MessageAnswer::Yes);
  // Escape on a Yes/No box answers No.
  return answer == MessageAnswer::Cancel ? MessageAnswer::No : answer;
}

MessageAnswer ScriptedUi::AskYesNoCancel(const std::string& text) {
  messages.push_back({MessageKind::Confirm, text});
  if (out_ != nullptr) *out_ << "message confirm: " << JsonString(text) << "\n";
  // Unlike MessageBox, a queued Cancel comes back unchanged here.
  return Take(answers_, "a confirmation box", MessageAnswer::Yes);
}

std::optional<std::string> ScriptedUi::RunOpenDialog(const FileDialogOptions&) {
  return Take(openResults_, "the Open dialog", std::optional<std::string>());
}

std::optional<std::string> ScriptedUi::RunSaveDialog(const FileDialogOptions&) {
  return Take(saveResults_, "the Save As dialog", std::optional<std::string>());
}

std::optional<FontRequest> ScriptedUi::RunFontDialog(const FontDialogOptions& options) {
  // The options are recorded before the answer is taken, so tests can check what the form offered
  // even for a cancelled dialog.
  fontDialogsShown.push_back(options);
  return Take(fontResults_, "the font dialog", std::optional<FontRequest>());
}

std::optional<ExportChoice> ScriptedUi::RunExportDialog(const ExportDialogOptions& options) {
  std::optional<ExportChoice> choice =
      Take(exportResults_, "the Export dialog", std::optional<ExportChoice>());
  // A Cancel or an empty format word skips the check; otherwise the word must be one of the
  // formats in `options`.
  if (choice && !choice->format.empty() &&
      std::find(options.formats.begin(), options.formats.end(), choice->format) ==
          options.formats.end()) {
    throw ScriptError("the Export dialog has no format " + EchoedWord(choice->format));
  }
  return choice;
}

std::optional<PropertiesChoice> ScriptedUi::RunPropertiesDialog(const PropertiesDialogOptions&) {
  return Take(propertiesResults_, "the Properties dialog", std::optional<PropertiesChoice>());
}

std::optional<std::string> ScriptedUi::RunAddGlyphDialog(const AddGlyphDialogOptions&) {
  return Take(addGlyphResults_, "the Add Glyph dialog", std::optional<std::string>());
}

std::optional<GlyphMetrics> ScriptedUi::RunGlyphMetricsDialog(
    const GlyphMetricsDialogOptions& options) {
  metricsDialogsShown.push_back(options);
  return Take(metricsResults_, "the Glyph Metrics dialog", std::optional<GlyphMetrics>());
}

std::optional<FontPropertiesSheet> ScriptedUi::RunFontPropertiesDialog(
    const FontPropertiesSheet& sheet) {
  sheetsShown.push_back(sheet);
  const SheetMoves moves = Take(sheets_, "the font's Properties dialog", SheetMoves());
  // The moves edit a copy, so Cancel leaves the caller's sheet untouched and returns nothing,
  // while OK returns the edited copy.
  FontPropertiesSheet edited = sheet;
  if (!moves || !moves(edited)) return std::nullopt;  // nobody there: Cancel
  return edited;
}

std::optional<TransformChoice> ScriptedUi::RunTransformDialog(const TransformDialogOptions&) {
  return Take(transformResults_, "the Transform Font dialog", std::optional<TransformChoice>());
}

bool ScriptedUi::ShowPickDialog(TPickDlg& dialog) {
  const PickMoves moves = Take(picks_, "the Pick Character dialog", PickMoves());
  // Counted only after Take, so a driver with no queued answer throws before pickShown changes or
  // the dialog activates.
  ++pickShown;
  dialog.DialogActivate();
  return moves ? moves(dialog) : false;  // nobody there: Cancel
}

void ScriptedUi::ShowAboutBox(TAboutBox&) {
  if (out_ != nullptr) *out_ << "about\n";
}

void ScriptedUi::HelpContext(const std::string& topic) {
  // OneLineText keeps a topic containing a line break on one output line.
  if (out_ != nullptr) *out_ << "help " << OneLineText(topic) << "\n";
}

void ScriptedUi::HelpSearch(const std::string& text) {
  if (out_ != nullptr) *out_ << "help search " << JsonString(text) << "\n";
}

void ScriptedUi::SetCursor(CursorShape shape) {
  cursor_ = shape;
  cursors.push_back(shape);
}

void ScriptedUi::CaptionChanged(const std::string& caption) {
  captions.push_back(caption);
  // OneLineText keeps the echo on one line whatever bytes the caption holds, while `captions`
  // keeps the raw text.
  if (out_ != nullptr) *out_ << "title: " << OneLineText(caption) << "\n";
}

void ScriptedUi::RepaintPanel(const Panel& panel) {
  // Only the caption is kept, as it read at the moment of the repaint.
  repaintedPanels.push_back(panel.Caption);
}

}  // namespace vz
