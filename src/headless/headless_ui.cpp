#include "headless/headless_ui.h"

#include <QList>
#include <QString>

#include "app/pick_dialog.h"
#include "headless/script_line.h"
#include "headless/state_json.h"
#include "model/cp1252.h"

namespace vz {

namespace {

template <typename T>
T TakeQueued(std::deque<T>& queue, const char* what) {
  if (queue.empty()) throw ScriptError(std::string(what) + " with no queued answer");
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Confirm: return "confirm";
    case MessageKind::Error: return "error";
    case MessageKind::Info: return "info";
  }
  return "info";
}

// The script's UTF-8 text as the desktop's field reads typed text: one code of
// the Windows code page a character, '?' for a character it lacks.
std::string FieldCodes(const std::string& utf8) {
  std::string codes;
  for (const char32_t ch : QString::fromUtf8(utf8).toUcs4()) {
    const int code = UnicodeToCp1252(ch);
    codes += static_cast<char>(code < 0 ? '?' : code);
  }
  return codes;
}

}  // namespace

MessageAnswer HeadlessUi::MessageBox(MessageKind kind, const std::string& text) {
  out_ << "message " << KindName(kind) << ": " << JsonString(text) << "\n";
  if (kind != MessageKind::Confirm) return MessageAnswer::Ok;
  const MessageAnswer answer = TakeQueued(answers_, "a confirmation box");
  // Escape on a Yes/No box answers No.
  return answer == MessageAnswer::Cancel ? MessageAnswer::No : answer;
}

MessageAnswer HeadlessUi::AskYesNoCancel(const std::string& text) {
  out_ << "message confirm: " << JsonString(text) << "\n";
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

bool HeadlessUi::ShowPickDialog(TPickDlg& dialog) {
  const PickAnswer pick = TakeQueued(picks_, "the Pick Character dialog");
  dialog.DialogActivate();
  RadioButton& radio = pick.radio == "decimal" ? dialog.RadioButtonDecimal
                       : pick.radio == "hex"   ? dialog.RadioButtonHex
                                               : dialog.RadioButtonASCII;
  dialog.ClickRadio(radio);
  if (pick.text) dialog.Edit1 = FieldCodes(*pick.text);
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
