// Showing a full 240 x 240 glyph on the largest grid (1280 x 1024, Compressed):
// every cell, the grid lines and bounds, and the window copies, against a
// plain memcpy of the grid region's bytes. And Global Move of the largest font
// (256 such glyphs) against a plain loop shifting the same records one pixel.
#include <cstring>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "form_access.h"
#include "gx/gx.h"
#include "headless/scripted_ui.h"
#include "platform/builtin_font.h"
#include "platform/headless_display.h"
#include "platform/image_surface.h"
#include "platform/memory_clipboard.h"
#include "ratio.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

struct Editor {
  vz::HeadlessDisplay display{kWidth, kHeight};
  vz::MemoryClipboard clipboard;
  vz::BuiltinFontEngine fonts;
  vz::ImageSurface surface{kWidth, kHeight};
  vz::ScriptedUi ui;
  std::unique_ptr<vz::TForm1> form;

  Editor() {
    GxSetPlatform(GxPlatform{&display, &clipboard, &fonts});
    vz::Platform platform;
    platform.surface = &surface;
    platform.display = &display;
    platform.clipboard = &clipboard;
    platform.fonts = &fonts;
    form = std::make_unique<vz::TForm1>(platform, ui);
    form->Normal1.Checked = false;
    form->Compressed1.Checked = true;
    form->FormCreate();  // Match Display: the display is kWidth x kHeight

    vz::FontModel& model = vz::test::FormAccess::Document(*form).font;
    model.SetRange(256);
    for (vz::GlyphRecord& glyph : model.GlyphTable) glyph = LargeRing();
  }

  // A thick ring filling the whole 240 x 240 glyph box, like a large letter O.
  static vz::GlyphRecord LargeRing() {
    vz::GlyphRecord glyph;
    glyph.width = 240;
    glyph.height = 240;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 240; ++x) {
        const int dx = x - 120, dy = y - 120;
        const int r2 = dx * dx + dy * dy;
        if (r2 >= 70 * 70 && r2 < 120 * 120) {
          glyph.bitmap[y * 30 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
      }
    }
    return glyph;
  }
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

void BM_ShowGlyph(benchmark::State& state) {
  Editor& editor = TheEditor();
  for (auto _ : state) {
    editor.form->ShowGlyph(65);
    benchmark::ClobberMemory();
  }
}

void BM_MemcpyGridRegion(benchmark::State& state) {
  const vz::Geometry& g = TheEditor().form->Editor().Layout();
  const size_t bytes = static_cast<size_t>(g.ScreenWidth - g.GridLeft) *
                       static_cast<size_t>(g.ScreenHeight - g.GridTop);
  std::vector<uint8_t> source(bytes, 7);
  std::vector<uint8_t> target(bytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}

// Global Move right of all 256 glyphs: the records, the current glyph shown at
// the end. The records lose a column each time; the work does not depend on it.
void BM_GlobalMoveLargest(benchmark::State& state) {
  Editor& editor = TheEditor();
  vz::GlyphRecords& table = vz::test::FormAccess::Document(*editor.form).font.GlyphTable;
  const vz::GlyphRecords saved = table;
  for (auto _ : state) {
    editor.form->Click(editor.form->Right2);
    benchmark::ClobberMemory();
  }
  table = saved;
  editor.form->ShowGlyph(65);
}

// The same 256 records, each row shifted right by one pixel in a plain loop.
void BM_PlainShiftRecords(benchmark::State& state) {
  std::vector<vz::GlyphRecord> records(256, Editor::LargeRing());
  for (auto _ : state) {
    for (vz::GlyphRecord& glyph : records) {
      for (int y = 0; y < 240; ++y) {
        uint8_t* row = glyph.bitmap.data() + y * 30;
        uint8_t carry = 0;
        for (int b = 0; b < 30; ++b) {
          const uint8_t byte = row[b];
          row[b] = static_cast<uint8_t>((byte >> 1) | carry);
          carry = static_cast<uint8_t>(byte << 7);
        }
      }
    }
    benchmark::DoNotOptimize(records.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_ShowGlyph);
BENCHMARK(BM_MemcpyGridRegion);
BENCHMARK(BM_GlobalMoveLargest);
BENCHMARK(BM_PlainShiftRecords);

}  // namespace

VZ_RATIO_MAIN({"editor_show_glyph", "BM_ShowGlyph", "BM_MemcpyGridRegion", 8.0},
              {"global_move_largest", "BM_GlobalMoveLargest", "BM_PlainShiftRecords", 20.0})
