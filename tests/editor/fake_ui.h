#pragma once
// A scripted Ui for editor tests: queued answers to questions, a scripted
// Pick dialog, and a record of every message, pointer change and panel repaint.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/pick_dialog.h"
#include "platform/ui.h"

namespace vz::test {

class FakeUi : public Ui {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
  };

  // Answers for the next confirmation boxes, in order; Yes once the queue is empty.
  std::deque<MessageAnswer> answers;
  std::vector<Message> messages;
  std::vector<CursorShape> cursors;
  std::vector<std::string> repaintedPanels;  // the panel's caption at each repaint
  // Plays the user in the Pick dialog; returns true for OK. Unset: Cancel.
  std::function<bool(TPickDlg&)> pick;
  int pickShown = 0;

  MessageAnswer MessageBox(MessageKind kind, const std::string& text) override {
    messages.push_back({kind, text});
    if (kind != MessageKind::Confirm) return MessageAnswer::Ok;
    if (answers.empty()) return MessageAnswer::Yes;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> RunOpenDialog(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> RunSaveDialog(const FileDialogOptions&) override { return {}; }
  std::optional<FontRequest> RunFontDialog(const FontDialogOptions&) override { return {}; }
  bool ShowPickDialog(TPickDlg& dialog) override {
    ++pickShown;
    dialog.DialogActivate();
    return pick ? pick(dialog) : false;
  }
  void ShowAboutBox(TAboutBox&) override {}
  void HelpContext(const std::string&) override {}
  void HelpSearch(const std::string&) override {}
  void SetCursor(CursorShape shape) override { cursors.push_back(shape); }
  void CaptionChanged(const std::string&) override {}
  void RepaintPanel(const Panel& panel) override { repaintedPanels.push_back(panel.Caption); }
  void Terminate() override {}
  void Minimize() override {}
};

}  // namespace vz::test
