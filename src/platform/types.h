#pragma once
// Plain value types shared by the raster layer and the platform services.
#include <array>
#include <cstdint>
#include <string>

namespace vz {

// One palette entry: its colour and its flags.
struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// The entry's colour may change while the palette is shown (ChangePaletteColors).
constexpr uint8_t kPcReserved = 1;

// The 256-entry palette the raster layer creates and selects into the window.
struct LogicalPalette {
  std::array<PaletteEntry, 256> entries{};
};

// What the font dialog returns and what the font engine is asked to create.
struct FontRequest {
  std::string face;
  int pointSize = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const FontRequest&) const = default;
};

}  // namespace vz
