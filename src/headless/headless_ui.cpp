/*
 * Implements HeadlessUi's Ui methods. Message boxes, title changes, help and About are printed to
 * the output stream. Each question or dialog pops the front of its own FIFO queue, which the Queue
 * calls fill. Answers must therefore be queued before the form action that asks, in the order the
 * form will ask. An empty queue throws ScriptError naming the question, and info and error boxes
 * consume nothing.
 */
#include "headless/headless_ui.h"

#include <algorithm>

#include "app/pick_dialog.h"
#include "headless/script_line.h"
#include "headless/state_json.h"

namespace vz {

namespace {

// Pops the oldest queued answer, so answers are used in the order they were queued; an empty queue
// ends the script line with a ScriptError naming the question.
template <typename T>
T TakeQueued(std::deque<T>& queue, const char* what) {
  if (queue.empty()) throw ScriptError(std::string(what) + " with no queued answer");
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

// The return after the switch covers a kind value outside the three listed.
const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Confirm: return "confirm";
    case MessageKind::Error: return "error";
    case MessageKind::Info: return "info";
  }
  return "info";
}

}  // namespace

MessageAnswer HeadlessUi::MessageBox(MessageKind kind, const std::string& text) {
  // Every box is printed before any answer is taken, so the output shows a confirmation even when
  // the script then fails for want of an answer.
  out_ << "message " << KindName(kind) << ": " << JsonString(text) << "\n";
  if (kind != MessageKind::Confirm) return MessageAnswer::Ok;
  return TakeQueued(answers_, "a confirmation box");
}

std::optional<std::string> HeadlessUi::RunOpenDialog(const FileDialogOptions&) {
  return TakeQueued(openResults_, "the Open dialog");
}

std::optional<std::string> HeadlessUi::RunSaveDialog(const FileDialogOptions&) {
  return TakeQueued(saveResults_, "the Save As dialog");
}

std::optional<FontRequest> HeadlessUi::RunFontDialog(const FontDialogOptions&) {
  return TakeQueued(fontResults_, "the font dialog");
}

std::optional<ExportChoice> HeadlessUi::RunExportDialog(const ExportDialogOptions& options) {
  std::optional<ExportChoice> choice = TakeQueued(exportResults_, "the Export dialog");
  // A Cancel (empty optional) or an empty format word skips the check; otherwise the word must
  // equal one of the formats the form offered in `options`.
  if (choice && !choice->format.empty() &&
      std::find(options.formats.begin(), options.formats.end(), choice->format) ==
          options.formats.end()) {
    throw ScriptError("the Export dialog has no format \"" + choice->format + "\"");
  }
  return choice;
}

std::optional<PropertiesChoice> HeadlessUi::RunPropertiesDialog(const PropertiesDialogOptions&) {
  return TakeQueued(propertiesResults_, "the Properties dialog");
}

bool HeadlessUi::ShowPickDialog(TPickDlg& dialog) {
  const PickAnswer pick = TakeQueued(picks_, "the Pick Character dialog");
  // Activation runs first, as when the dialog shows, and the scripted radio click and text come
  // after it, so activation cannot undo them.
  dialog.DialogActivate();
  // Any radio word other than "decimal" or "hex" selects the ASCII button.
  RadioButton& radio = pick.radio == "decimal" ? dialog.RadioButtonDecimal
                       : pick.radio == "hex"   ? dialog.RadioButtonHex
                                               : dialog.RadioButtonASCII;
  dialog.ClickRadio(radio);
  // Without text the field keeps what activation left there; given text is assigned as it stands.
  if (pick.text) dialog.Edit1 = *pick.text;
  // The result is the queued OK or Cancel choice, not anything read back from the dialog.
  return pick.ok;
}

void HeadlessUi::ShowAboutBox(TAboutBox&) { out_ << "about\n"; }

void HeadlessUi::HelpContext(const std::string& topic) { out_ << "help " << topic << "\n"; }

void HeadlessUi::HelpSearch(const std::string& text) {
  out_ << "help search " << JsonString(text) << "\n";
}

void HeadlessUi::CaptionChanged(const std::string& caption) {
  out_ << "title: " << caption << "\n";
}

}  // namespace vz
