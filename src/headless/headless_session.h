#pragma once
// The editor run without a window: the real main form on a virtual display,
// an in-memory clipboard, an image as the window, the installed fonts and the
// per-user settings file, driven one script line at a time.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/form_session.h"
#include "app/keys.h"
#include "headless/script_line.h"
#include "headless/scripted_ui.h"
#include "platform/font_engine.h"
#include "platform/headless_display.h"
#include "platform/image_surface.h"
#include "platform/memory_clipboard.h"
#include "platform/settings_store.h"

namespace vz {

class HeadlessSession {
 public:
  // `screenWidth` x `screenHeight` is the display the editor finds at start-up.
  // Without a `settings` store the per-user settings file is used.
  HeadlessSession(int screenWidth, int screenHeight, std::ostream& out,
                  std::unique_ptr<SettingsStore> settings = nullptr);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Start-up, then the font named on the command line (if any) as Open would.
  void Start(const std::string& fontPath);
  // Runs one script line. Throws ScriptError when it cannot. An
  // `expect-error` line says the next command shows an error box: it throws
  // when that command shows none.
  void Execute(const std::string& line);
  // The end of the script: the window is closed as the close box does,
  // answering nothing. Throws ScriptError when the window stays open.
  void Finish();
  // The texts of the error boxes no `expect-error` announced (at start-up
  // too), shown since the last call.
  std::vector<std::string> TakeUnexpectedErrors();
  // How many such error boxes the run has shown.
  size_t UnexpectedErrorCount() const { return unexpectedErrorCount_; }
  // True once shutdown has run (Exit, or a close that went through).
  bool Ended() const { return ended_; }

  TForm1& Form() { return form_->Form(); }
  ScriptedUi& Ui() { return ui_; }
  MemoryClipboard& Clipboard() { return clipboard_; }
  HeadlessDisplay& Display() { return display_; }
  SettingsStore& Settings() { return *settings_; }
  ImageSurface& Window() { return surface_; }

 private:
  void RunCommand(const std::vector<ScriptWord>& words);
  void Mouse(const std::vector<ScriptWord>& words);
  // The table code a `glyph` line names: a code (a character of a font with
  // characters), U+XXXX, #N (the Nth glyph of the table) or a glyph name.
  int GlyphOfWord(const ScriptWord& word);
  // The answer to the next Transform Font dialog.
  void TransformDialog(const std::vector<ScriptWord>& words);
  void PrintGlyph(int code);
  void Screenshot(const std::string& path);
  void ClipboardPut(const std::string& path);
  void ClipboardGet(const std::string& path);
  void Quit();
  void Shutdown();
  // Sorts the error boxes shown from message `shownBefore` on; throws when an
  // expected error box did not show.
  void SortErrors(size_t shownBefore, bool expected);

  std::ostream& out_;
  HeadlessDisplay display_;
  MemoryClipboard clipboard_;
  ImageSurface surface_;
  std::unique_ptr<FontEngine> fonts_;
  std::unique_ptr<SettingsStore> settings_;
  ScriptedUi ui_;
  std::unique_ptr<FormSession> form_;  // made at Start
  Modifiers heldButtons_;
  bool ended_ = false;
  bool errorExpected_ = false;  // an expect-error line waits for its command
  std::vector<std::string> unexpectedErrors_;
  size_t unexpectedErrorCount_ = 0;
};

}  // namespace vz
