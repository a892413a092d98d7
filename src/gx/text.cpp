// Text: the TextDC, the text font and its metrics, and GxDrawText.
#include <algorithm>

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
  s.textInk = {};
  if (count > 0 && s.textDC.memory && s.open) {
    const gx::Slot& slot = *s.open;
    const vz::PixelTarget target{slot.pixels.get(), slot.stride, slot.width, slot.height};
    font->DrawText(target, s.cursorX, s.cursorY, text, count, s.color);
    const vz::PixelBox ink = font->TextInkBox(s.cursorX, s.cursorY, text, count)
                                 .value_or(vz::PixelBox{0, 0, slot.width - 1, slot.height - 1});
    s.textInk = {std::max(ink.left, 0), std::max(ink.top, 0), std::min(ink.right, slot.width - 1),
                 std::min(ink.bottom, slot.height - 1)};
  }
  const auto x = static_cast<uint32_t>(int64_t{s.cursorX} + extent);
  const int32_t width = s.lastOpenedWidth;
  s.cursorX = x > static_cast<uint32_t>(width) ? width : static_cast<int32_t>(x);
  return 0;
}

int32_t GxGetTextInkBox(int32_t* minx, int32_t* maxx, int32_t* miny, int32_t* maxy) {
  const vz::PixelBox& ink = LayerState().textInk;
  if (ink.right < ink.left || ink.bottom < ink.top) return -1;
  if (minx) *minx = ink.left;
  if (maxx) *maxx = ink.right;
  if (miny) *miny = ink.top;
  if (maxy) *maxy = ink.bottom;
  return 0;
}

int32_t GxGetTextLineHeight() {
  return LayerState().textLineHeight;
}
