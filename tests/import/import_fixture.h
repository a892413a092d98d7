#pragma once
// A main form on the headless layer for the import tests, a Ui whose font
// dialog answers from a queue, and glyphs as "#." pixel art.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "editor/geometry.h"
#include "gx/gx.h"
#include "platform/freetype_font_engine.h"
#include "platform/ui.h"
#include "../support/form_access.h"

namespace vz::test {

class ImportUi : public Ui {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
  };

  std::deque<std::optional<FontRequest>> fontAnswers;  // nothing: Cancel
  std::deque<MessageAnswer> confirmAnswers;           // Yes once empty
  std::vector<Message> messages;
  std::vector<FontDialogOptions> fontDialogsShown;
  std::vector<CursorShape> cursors;
  std::vector<std::string> captions;

  MessageAnswer MessageBox(MessageKind kind, const std::string& text) override {
    messages.push_back({kind, text});
    if (kind != MessageKind::Confirm) return MessageAnswer::Ok;
    if (confirmAnswers.empty()) return MessageAnswer::Yes;
    const MessageAnswer answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> RunOpenDialog(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> RunSaveDialog(const FileDialogOptions&) override { return {}; }
  std::optional<FontRequest> RunFontDialog(const FontDialogOptions& options) override {
    fontDialogsShown.push_back(options);
    if (fontAnswers.empty()) return std::nullopt;
    std::optional<FontRequest> answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
  }
  bool ShowPickDialog(TPickDlg&) override { return false; }
  void ShowAboutBox(TAboutBox&) override {}
  void HelpContext(const std::string&) override {}
  void HelpSearch(const std::string&) override {}
  void SetCursor(CursorShape shape) override { cursors.push_back(shape); }
  void CaptionChanged(const std::string& caption) override { captions.push_back(caption); }
  void RepaintPanel(const Panel&) override {}
  void Terminate() override {}
  void Minimize() override {}
};

// A glyph record as rows of '#' (set) and '.' (clear), top row first, spare bits left out.
inline std::vector<std::string> GlyphArt(const GlyphRecord& glyph) {
  std::vector<std::string> rows;
  const int rowBytes = glyph.RowBytes();
  for (int y = 0; y < glyph.height; ++y) {
    std::string row;
    for (int x = 0; x < glyph.width; ++x) {
      const uint8_t byte = glyph.bitmap[static_cast<size_t>(y) * rowBytes + x / 8];
      row += (byte & (0x80 >> (x % 8))) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

inline std::string Printed(const std::vector<std::string>& rows) {
  std::string text = "\n";
  for (const std::string& row : rows) text += "  " + row + "\n";
  return text;
}

// Whether glyph pixel (column, row counted upwards from the bottom row 0) is set.
inline bool PixelFromBottom(const GlyphRecord& glyph, int column, int rowFromBottom) {
  const int y = glyph.height - 1 - rowFromBottom;
  if (column < 0 || column >= glyph.width || y < 0 || y >= glyph.height) return false;
  return (glyph.bitmap[static_cast<size_t>(y) * glyph.RowBytes() + column / 8] &
          (0x80 >> (column % 8))) != 0;
}

// The form as the editor has it after start-up, on a layer with no window.
class ImportFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(640, 480, /*normal=*/true); }
  void TearDown() override { Stop(); }

  // Starts the form on a screen of that size and spacing, with a blank font.
  void Start(int screenWidth, int screenHeight, bool normal, FontEngine* engine = nullptr) {
    Stop();
    GxSetPlatform(GxPlatform{});
    Platform platform;
    platform.fonts = engine != nullptr ? engine : &fonts;
    platform.ui = &ui;
    form = std::make_unique<TForm1>(platform);
    // There is no display to match: the resolution is chosen as stored settings would.
    form->MatchDisplay1.Checked = false;
    const std::string resolution =
        "Res" + std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
    ASSERT_NE(form->FindItem(resolution), nullptr) << resolution;
    form->FindItem(resolution)->Checked = true;
    form->Normal1.Checked = normal;
    form->Compressed1.Checked = !normal;
    form->FormCreate();
  }

  void Stop() {
    if (form == nullptr) return;
    GxSelectStockFont(10);  // the form's imported font goes with it
    form->FormDestroy();
    form.reset();
  }

  // Runs Import with the font dialog answering `request`.
  void Import(const FontRequest& request) {
    ui.fontAnswers.push_back(request);
    form->Import1Click();
  }

  const GlyphRecord& Glyph(int code) const { return form->Document().Model.GlyphTable[code]; }

  FreeTypeFontEngine fonts;
  ImportUi ui;
  std::unique_ptr<TForm1> form;
};

}  // namespace vz::test
