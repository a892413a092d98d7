#pragma once
// A main form on the in-memory platform, laid out and holding a new font, as
// start-up leaves it; plus pixel-art helpers for the preview and the records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/form_access.h"
#include "app/form_session.h"
#include "headless/scripted_ui.h"
#include "platform/builtin_font.h"
#include "platform/headless_display.h"
#include "platform/image_surface.h"
#include "platform/memory_clipboard.h"

namespace vz::test {

struct EditorOptions {
  int width = 640;
  int height = 480;
  bool normalSpacing = true;
  bool font256 = false;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(EditorOptions{}); }
  void TearDown() override { Stop(); }

  // Lays the screen out again from scratch with other options.
  void Restart(const EditorOptions& options) {
    Stop();
    Start(options);
  }

  TForm1& F() { return session_->Form(); }
  const Geometry& G() { return F().Editor().Layout(); }
  const GlyphRecord& Glyph(int code) { return F().Document().font.GlyphTable[code]; }
  // The record of `code` for set-up to change before the form shows it.
  GlyphRecord& EditGlyph(int code) { return FormAccess::Document(F()).font.GlyphTable[code]; }

  // Draws pixel art into the preview, its last row on the preview's bottom row
  // and its first column on the left edge: '#' ink, '.' paper, a digit that colour.
  void DrawPreview(const std::vector<std::string>& rows);
  // The bottom-left width x height block of the preview as pixel art ('?' for
  // any colour but ink and paper), rows top first, each row after a newline.
  std::string PreviewArt(int width, int height);
  // A record decoded with its own width and height.
  std::string GlyphArt(int code);
  // Joins art rows the way PreviewArt and GlyphArt print them.
  static std::string Art(const std::vector<std::string>& rows);
  // Stores art as the record of `code` with the art's size.
  void SetGlyph(int code, const std::vector<std::string>& rows);

  // Client coordinates of the centre of the grid cell `column` from the left,
  // `row` from the bottom.
  int CellX(int column) { return G().GridLeft + column * G().CellSize + 2; }
  int CellY(int row) { return G().GridTop + (G().GridRows - 1 - row) * G().CellSize + 2; }
  void Click(MouseButton button, int x, int y);
  // True when every grid cell has the colour of its preview pixel.
  bool GridMirrorsPreview();
  // The colour the window shows at (x, y), and the one the buffer's palette gives there.
  uint32_t WindowColor(int x, int y) { return surface_->PixelAt(x, y); }
  uint32_t PaletteColor(int colorIndex);

  HeadlessDisplay display_{640, 480};
  MemoryClipboard clipboard_;
  BuiltinFontEngine fonts_;
  std::unique_ptr<ImageSurface> surface_;
  ScriptedUi ui_;
  std::unique_ptr<FormSession> session_;

 private:
  void Start(const EditorOptions& options);
  void Stop();
};

}  // namespace vz::test
