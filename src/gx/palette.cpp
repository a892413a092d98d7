// The colour model: display depth, the LayerPalette and its colour table,
// palette realisation and animation.
#include <new>

#include "gx/default_palette.h"
#include "gx/gx_state.h"
#include "platform/display.h"
#include "platform/window_surface.h"

using gx::LayerState;
using gx::State;

namespace {

// Depth reported when no display is attached; 32 takes the last branch of GxCreatePalette, so
// every entry comes from the default table.
constexpr int kNoDisplayDepth = 32;

// Inclusive range: CopyFromTable(s, 10, 245) writes 236 entries, each flagged kPcReserved.
void CopyFromTable(State& s, int first, int last) {
  const auto& table = gx::DefaultPaletteTable();
  for (int i = first; i <= last; ++i) {
    s.layerPalette.entries[i] = {table[i].red, table[i].green, table[i].blue, vz::kPcReserved};
  }
}

// Copies `count` system colours starting at systemFirst into the layer palette starting at
// layerFirst, so the two indices can differ.
void CopyFromSystem(State& s, int systemFirst, int count, int layerFirst) {
  s.platform.display->ReadSystemColors(systemFirst, count,
                                       s.layerPalette.entries.data() + layerFirst);
}

}  // namespace

int32_t GxGetColorDepth() {
  vz::Display* display = LayerState().platform.display;
  if (!display) return kNoDisplayDepth;
  const int depth = display->BitsPerPixel();
  // A 15-bit display is reported as 16.
  return depth == 15 ? 16 : depth;
}

GxPaletteHandle GxCreatePalette() {
  State& s = LayerState();
  const int depth = GxGetColorDepth();
  // At 8 bits the display's first and last ten colours keep their places (0..9 and 246..255), and
  // the 236 entries between come from the table.
  if (depth == 8) {
    CopyFromSystem(s, 0, 10, 0);
    CopyFromSystem(s, 246, 10, 246);
    CopyFromTable(s, 10, 245);
  } else if (depth < 8) {
    // Below 8 bits, system colours 0..7 stay at 0..7 and 8..15 move to 248..255; the table fills
    // 8..247.
    CopyFromSystem(s, 0, 8, 0);
    CopyFromSystem(s, 8, 8, 248);
    CopyFromTable(s, 8, 247);
  } else {
    CopyFromTable(s, 0, 255);
  }
  // The whole colour table is rebuilt, since all 256 entries may have changed.
  gx::RebuildColorTable(s, 0, 256);
  return new (std::nothrow) vz::LogicalPalette(s.layerPalette);
}

void GxDeletePalette(GxPaletteHandle palette) {
  delete palette;
}

int32_t GxRealizePalette(GxPaletteHandle palette) {
  State& s = LayerState();
  s.currentPalette = palette;
  if (!s.windowDC) return 0;
  const vz::LogicalPalette* displaced = s.windowDC->SelectPalette(palette);
  // Only the palette displaced by the first selection is kept; later realisations must not
  // overwrite it with the layer's own palette.
  if (!s.displacedRemembered) {
    s.displacedRemembered = true;
    s.displacedPalette = displaced;
  }
  return 0;
}

int32_t GxSetPalettes(int32_t first, int32_t count, const uint8_t* rgb) {
  State& s = LayerState();
  if (!s.open || count == 0) return 0;
  // Entries outside the palette would be written past its end.
  if (first < 0 || count < 0 || count > 256 - first || !rgb) return 0;
  // With first 250 and count 10 the check above refuses the call (10 > 6), so first + i stays
  // below 256.
  for (int i = 0; i < count; ++i) {
    s.layerPalette.entries[first + i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2],
                                         vz::kPcReserved};
  }
  gx::RebuildColorTable(s, first, count);
  // The open slot's header gets the new table only when the DIB colour use is the RGB table.
  if (s.dibColorUse == gx::kRgbColorTable) {
    gx::WriteColorTable(s, s.open->header.get(), gx::kRgbColorTable);
  }
  // The window only gets the changed colours once a palette has been realised into it.
  if (s.windowDC && s.currentPalette) {
    s.windowDC->ChangePaletteColors(s.currentPalette, first, count,
                                    s.layerPalette.entries.data() + first);
  }
  return 0;
}

const vz::LogicalPalette& GxGetLayerPalette() {
  return LayerState().layerPalette;
}
const uint8_t* GxGetLayerColorTable() {
  return LayerState().layerColorTable.data();
}
int32_t GxGetDibColorUse() {
  return LayerState().dibColorUse;
}
