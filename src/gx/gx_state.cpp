/*
 * Helpers the layer's files share: they turn LayerPalette entries into the blue, green, red, zero
 * quads of the LayerColorTable and fill a header's colour table in either of its two forms.
 */
#include "gx/gx_state.h"

#include "platform/font_engine.h"

namespace gx {

void RebuildColorTable(State& s, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    const vz::PaletteEntry& e = s.layerPalette.entries[i];
    uint8_t* quad = s.layerColorTable.data() + 4 * i;
    quad[0] = e.blue;
    quad[1] = e.green;
    quad[2] = e.red;
    quad[3] = 0;
  }
}

void WriteColorTable(State& s, uint8_t* header, int32_t colorUse) {
  uint8_t* table = header + kInfoHeaderSize;
  // Index form: entry i holds the 16-bit little-endian index i, filling 512 bytes; the rest is
  // zeroed so the block keeps its fixed size.
  if (colorUse == kPaletteIndexTable) {
    for (int i = 0; i < 256; ++i) vz::StoreLe16(table + 2 * i, static_cast<uint16_t>(i));
    std::memset(table + 512, 0, kColorTableSize - 512);
  } else {
    std::memcpy(table, s.layerColorTable.data(), kColorTableSize);
  }
}

const vz::Font* FallbackFont(State& s) {
  return s.builtinFonts.StockFont(vz::BuiltinFontEngine::kOemFixedFont);
}

}  // namespace gx

void GxSetPlatform(const GxPlatform& platform) {
  gx::LayerState().platform = platform;
}
