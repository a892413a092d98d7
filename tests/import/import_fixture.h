#pragma once
// A main form on the headless layer for the import tests, with a scripted
// Ui, and glyphs as "#." pixel art.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/form_access.h"
#include "app/form1.h"
#include "editor/geometry.h"
#include "gx/gx.h"
#include "headless/scripted_ui.h"
#include "platform/freetype_font_engine.h"

namespace vz::test {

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
    form = std::make_unique<TForm1>(platform, ui);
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
    ui.QueueFontDialog(request);
    form->Click(form->Import1);
  }

  const GlyphRecord& Glyph(int code) const { return form->Document().font.GlyphTable[code]; }

  FreeTypeFontEngine fonts;
  ScriptedUi ui;
  std::unique_ptr<TForm1> form;
};

}  // namespace vz::test
