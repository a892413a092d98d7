// Text: the TextDC, the text font and its metrics, and GxDrawText.
#include "gx/gx_state.h"
#include "platform/font_engine.h"

using gx::LayerState;
using gx::State;

namespace {

// Like selecting a font handle: a missing font leaves the current one
// selected, and the metrics are read again from whatever is selected.
void SelectAndMeasure(State& s, const vz::Font* font) {
  if (font) s.textFont = font;
  const vz::Font* selected = s.textFont ? s.textFont : gx::FallbackFont(s);
  const vz::TextMetric metric = selected->Metrics();
  s.textLineHeight = metric.height + metric.externalLeading;
  s.externalLeading = metric.externalLeading;
}

}  // namespace

int32_t GxSelectTextDC(GxDC dc) {
  LayerState().textDC = dc;  // the text font is layer-wide and goes with it
  return 0;
}

int32_t GxSelectFont(const vz::Font* font) {
  SelectAndMeasure(LayerState(), font);
  return 0;
}

int32_t GxSelectStockFont(int32_t index) {
  State& s = LayerState();
  const vz::Font* font = s.platform.fonts ? s.platform.fonts->StockFont(index) : nullptr;
  if (!font) font = s.builtinFonts.StockFont(index);
  SelectAndMeasure(s, font);
  return 0;
}

int32_t GxDrawText(const uint8_t* text, int32_t count) {
  State& s = LayerState();
  if (!text || count < 0) count = 0;
  const vz::Font* font = s.textFont ? s.textFont : gx::FallbackFont(s);
  const int extent = count > 0 ? font->TextExtent(text, count) : 0;
  s.cursorY = static_cast<int32_t>(int64_t{s.cursorY} - s.textLineHeight);
  // Only the memory context has pixels to draw on; the window shows buffers only.
  // The font writes the colour index itself, so no colour matching can blend it.
  if (count > 0 && s.textDC.memory && s.open) {
    const gx::Slot& slot = *s.open;
    const vz::PixelTarget target{slot.pixels.get(), slot.stride, slot.width, slot.height};
    font->DrawText(target, s.cursorX, s.cursorY, text, count, s.color);
  }
  const auto x = static_cast<uint32_t>(int64_t{s.cursorX} + extent);
  const int32_t width = s.lastOpenedWidth;
  s.cursorX = x > static_cast<uint32_t>(width) ? width : static_cast<int32_t>(x);
  return 0;
}

int32_t GxGetTextLineHeight() {
  return LayerState().textLineHeight;
}
